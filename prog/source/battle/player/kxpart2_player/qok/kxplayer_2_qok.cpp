#include "battle/player/kxpart2_player/qok/kxplayer_2_qok.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxpart2_player/qok/actioncommand/kxplact_2_qok_spm3.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxanimationid.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_2_QOK, "kxPlayer_2_QOK", kxPlayer_RippleStyle);

namespace {

kxGameObjectSkill* QokFindSkill(int32_t id) {
  const kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager;
  return objects != nullptr && id >= 0 ? objects->FindSkill(static_cast<uint32_t>(id)) : nullptr;
}

}  // namespace

kxPlayer_2_QOK::kxPlayer_2_QOK(kxCharacterManager& manager) : kxPlayer_RippleStyle(manager) {
  projectiles.reserve(kProjectileCapacity);
  // Medium, heavy, the first special move light, the first super.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 67, 5, 0);
  SetEasyBeatStep(3, 114, 7, 0);
}

kxPlayer_2_QOK::~kxPlayer_2_QOK() {
  EndProjectiles();
  projectiles.shrink_to_fit();
}

bool kxPlayer_2_QOK::IsOwnProjectile(int32_t objectId) const {
  for (int32_t id : projectiles)
    if (id == objectId) return true;
  return false;
}

void kxPlayer_2_QOK::CollectProjectiles(zokxVector<kxGameObjectSkill*>* out) const {
  out->clear();
  for (int32_t id : projectiles)
    if (kxGameObjectSkill* skill = QokFindSkill(id)) out->push_back(skill);
}

void kxPlayer_2_QOK::EndProjectiles() {
  zokxVector<kxGameObjectSkill*> live;
  CollectProjectiles(&live);
  for (kxGameObjectSkill* skill : live) skill->RequestEnd();
  projectiles.clear();
}

void kxPlayer_2_QOK::AddProjectile(int32_t objectId) {
  if (objectId >= 0) projectiles.push_back(objectId);
}

void kxPlayer_2_QOK::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  kxPlayer_RippleStyle::ExecMotionCommand(event, next);
  if (event == nullptr || !kxmotion::Field(event->text).Is("LENS_CLEANUP")) return;
  zokxVector<kxGameObjectSkill*> mine;
  CollectCharactersBySide(&mine, GetSide());
  for (kxGameObjectSkill* skill : mine) {
    const uint32_t key = skill->GetSkillIdHash();
    for (uint32_t cleared : kCleanupKeys) {
      if (key != cleared) continue;
      skill->FireEvent(0);
      break;
    }
  }
}

void kxPlayer_2_QOK::ResetMoveState() {
  kxPlayer_RippleStyle::ResetMoveState();
  // The objects are left to the skill system.
  projectiles.clear();
}

kxPlAct_SpecialMove* kxPlayer_2_QOK::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_RippleStyle::CreateSpecialMove(kind, name, priority)) return made;
  if (kind == "2qok_spmSboCut") return kxNew<kxPlAct_2_QOK_SPM3>(this, &GetActionManager(), name, priority);
  return nullptr;
}

void kxPlayer_2_QOK::ApplyCounteredResult(kxDamageInfo& hit) {
  if (GetSide() == 0 && GetCurrentAnmId() == kxGetAnimationIdOfName(kNoticeAnm)) {
    kxDuelManager* duel = kxGame::Get().owned.duelManager;
    if (duel != nullptr && duel->GetJudge().HasGoals()) duel->GetJudge().NotifyScm(kNoticeName, false);
  }
  kxPlayer_RippleStyle::ApplyCounteredResult(hit);
}

#include "battle/player/kxpart5_player/wiq/kxplayer_5_wiq.h"

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxpart5_player/wiq/actioncommand/kxplact_5_wiq_spm_destiny.h"
#include "battle/player/kxpart5_player/wiq/actioncommand/kxplact_5_wiq_supportentry.h"
#include "battle/player/kxpart5_player/wiq/actioncommand/kxplact_5_wiq_supportleave.h"
#include "battle/player/kxpart5_player/wiq/kxstand_5_qik.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_revive.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_5_WIQ, "kxPlayer_5_WIQ", kxPlayer_StandStyle);

namespace {

constexpr int32_t kActAtkL = 49;
constexpr int32_t kActAtkM = 50;
constexpr int32_t kActStepFront = 5;
constexpr int32_t kActRun = 3;
constexpr int32_t kActDmgNormal = 16;
constexpr int32_t kActDmgAir = 17;
constexpr int32_t kActDmgCollapse = 22;
constexpr int32_t kActDmgRise = 26;
constexpr int32_t kAnmWalkFront = 72;
constexpr int32_t kActSupportEntry = 157;
constexpr int32_t kActSupportLeave = 160;
constexpr int32_t kReviveCommand = 9;
constexpr int32_t kGaugeSpend = 6;
constexpr float kJumpAttackNear = 180.0f;
constexpr float kJumpAttackFar = 300.0f;

}  // namespace

kxPlayer_5_WIQ::kxPlayer_5_WIQ(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) { Construct(&manager); }

kxPlayer_5_WIQ::kxPlayer_5_WIQ() { Construct(nullptr); }

void kxPlayer_5_WIQ::Construct(kxCharacterManager* manager) {
  if (manager != nullptr) AdoptOwnStand(*manager, kxNew<kxStand_5_QIK>(*manager), kStandCharaId);
  m_crisisKind = 2;
  // The light and the medium attack stay open during stand rush.
  standRushBlockTable[kActAtkL] = 0;
  standRushBlockTable[kActAtkM] = 0;
  // Medium, heavy, the seventeenth special move light, the first super;
  // with the Stand on the second special move heavy in place of the third.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 83, 5, 0);
  SetEasyBeatStep(3, 114, 7, 0);
  standOnSpmEntries[0] = {50, 6, 0};
  standOnSpmEntries[1] = {51, 7, 0};
  standOnSpmEntries[2] = {68, 7, 0};
  standOnSpmEntries[3] = {114, 7, 0};
}

kxPlayer_5_WIQ::~kxPlayer_5_WIQ() { ReleaseOwnStand(); }

kxStand_5_QIK* kxPlayer_5_WIQ::GetQik() const { return IsKindOf<kxStand_5_QIK>(GetStandCharacter()); }

float kxPlayer_5_WIQ::SetReviveLife(float percent) {
  reviveLifePercent = percent;
  return GetReviveLife();
}

bool kxPlayer_5_WIQ::IsReviveRound() const {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr && duel->GetJudge().IsDecidingRoundFor(GetSide());
}

void kxPlayer_5_WIQ::GrantReviveRight() {
  if (IsReviveRound()) dyingWord = 1;
}

void kxPlayer_5_WIQ::ReleaseHeldSkill() {
  if (heldSkillObject == -1) return;
  kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager;
  kxGameObjectSkill* object = objects != nullptr ? objects->FindSkill(static_cast<uint32_t>(heldSkillObject)) : nullptr;
  if (object == nullptr) return;
  object->Vanish();
  heldSkillObject = -1;
}

int32_t kxPlayer_5_WIQ::ExecPositionedMotionEvent(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (kxPlayer_StandStyle::ExecPositionedMotionEvent(event, next) == 0) return 0;
  if (FindNameIndex(kxmotion::Field(event->text).c_str()) == kHeldSkillSlot) heldSkillObject = GetLastSkillObjectId();
  return 1;
}

void kxPlayer_5_WIQ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event != nullptr && event->a0 == 0) ReleaseHeldSkill();
  kxPlayer_StandStyle::ExecMotionCommand(event, next);
}

void kxPlayer_5_WIQ::ResetStatusForRound() {
  kxPlayer_StandStyle::ResetStatusForRound();
  if (IsDead()) return;
  revived = 0;
  GrantReviveRight();
}

void kxPlayer_5_WIQ::OnActionChanged(const kxPlayerActionRequest& previous, const kxPlayerActionRequest& current) {
  ReleaseHeldSkill();
  kxPlayer_StandStyle::OnActionChanged(previous, current);
}

bool kxPlayer_5_WIQ::IsDying() const {
  if (dyingWord == 0) return false;
  const kxHealthManager* health = GetHealthManager();
  if (health != nullptr && health->IsActionSealedCore()) return false;
  return HasGauge(reviveGaugeCost);
}

void kxPlayer_5_WIQ::Revive() {
  kxPlayer_StandStyle::Revive();
  revived = 0;
  GrantReviveRight();
}

void kxPlayer_5_WIQ::OnReviveStep() {
  kxPlayer_StandStyle::OnReviveStep();
  SetLifeAndRecovery(GetReviveLife());
  revived = 1;
  kxPlayerActionManager::NotifyHud(this, kReviveCommand);
  ChangeGauge(-reviveGaugeCost, kGaugeSpend);
}

void kxPlayer_5_WIQ::RegisterActions(kxPlayer* opponent) {
  if (IsSupportFighter()) {
    AddAction<kxPlAct_5_WIQ_SupportEntry>(kActSupportEntry, "SupportEntry", 6);
    AddAction<kxPlAct_5_WIQ_SupportLeave>(kActSupportLeave, "SupportLeave", 6);
  }
  kxPlayer_StandStyle::RegisterActions(opponent);
  AddAction<kxPlAct_Dmg_Revive>(kPlActRevive, "Revive", 8);
}

kxPlAct_SpecialMove* kxPlayer_5_WIQ::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kind == "5wiq_destiny")
    return kxMakeSpmMove<kxPlAct_5_WIQ_SPM_destiny>(this, &GetActionManager(), name, priority);
  return kxPlayer_StandStyle::CreateSpecialMove(kind, name, priority);
}

void kxPlayer_5_WIQ::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys == nullptr) return;
  static const kxHashedName runFront("EC_EN_ACT_RUN_FRONT"), dmgOn("EC_EN_ACT_DMG_ON"), airDmgOn("EC_EN_ACT_AIRDMG_ON"),
      dmg("EC_ACT_DMG"), jumpAtk("EC_ACT_JUMP_ATK");
  if (const kxPlayer* enemy = GetEnemy()) {
    const int32_t act = enemy->GetActionManager().GetCurrentId();
    if (act == kActStepFront || (act == kActRun && enemy->GetCurrentAnmId() == kAnmWalkFront))
      keys->push_back(runFront.hash);
    if (act == kActDmgNormal || act == kActDmgCollapse) keys->push_back(dmgOn.hash);
    if (act == kActDmgAir || act == kActDmgRise) keys->push_back(airDmgOn.hash);
  }
  if (IsKindOf<const kxPlAct_Damage>(GetActionManager().GetCurrentAction()) != nullptr) keys->push_back(dmg.hash);
  const float distance = GetEnemyDistance();
  if (distance >= kJumpAttackNear && distance <= kJumpAttackFar) keys->push_back(jumpAtk.hash);
  kxPlayer_StandStyle::EvalCpuCondition(keys);
}

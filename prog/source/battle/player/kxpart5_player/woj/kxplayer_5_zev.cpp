#include "battle/player/kxpart5_player/woj/kxplayer_5_zev.h"

#include <cstdio>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_5_ZEV, "kxPlayer_5_ZEV", kxCharacter_Member);

namespace {

constexpr float kZevOffset[3] = {-100.0f, 80.0f, 0.0f};
// The bone each landed hit of the line skill names: the foot, the hips,
// then the chest.
constexpr const char* kLineBones[3] = {"l foot", "t0", "spine1"};

}  // namespace

kxPlayer_5_ZEV::kxPlayer_5_ZEV(kxCharacterManager& manager) : kxCharacter_Member(manager) { PlaceBesideOwner(); }

void kxPlayer_5_ZEV::PlaceBesideOwner() {
  float scale = 1.0f;
  GetConstParam().Find("drawScale", scale);
  const zokxVector3 at(kZevOffset[0], kZevOffset[1], kZevOffset[2]);
  standOffsetDefault = kxStandOffset::Make(at, scale);
  noStandOffsetDefault = kxStandOffset::Make(at, scale);
  standOffset = standOffsetDefault;
  noStandOffset = noStandOffsetDefault;
}

kxPlayer_5_WOJ* kxPlayer_5_ZEV::GetWojOwner() const { return IsKindOf<kxPlayer_5_WOJ>(GetOwner()); }

void kxPlayer_5_ZEV::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  // The member's model and motions come with its owner's files.
  if (m_charaFiles == nullptr && owner != nullptr) m_charaFiles = owner->GetCharaFileSet();
  kxCharacter_Member::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  PlaceBesideOwner();
}

void kxPlayer_5_ZEV::SetMoveAnimations(const int32_t (&ids)[11]) {
  for (int32_t i = 0; i < 11; ++i) trapHoldMoves[i] = ids[i];
}

int32_t kxPlayer_5_ZEV::RemapAnimation(int32_t anmId) const {
  const kxPlayer_5_WOJ* woj = GetWojOwner();
  if (woj != nullptr && woj->IsTrapActive()) {
    for (int32_t i = 0; i < 11; ++i)
      if (kTrapHoldAnimations[i] == anmId) return trapHoldMoves[i] != 0 ? trapHoldMoves[i] : anmId;
    return anmId;
  }
  return MapAnimationId(anmId);
}

void kxPlayer_5_ZEV::SetAnmInternal(int32_t anmId, float speed, int32_t blendFrames, int32_t start,
                                    uint32_t conditionFlags, int32_t privateRow) {
  kxCharacter_Member::SetAnmInternal(RemapAnimation(anmId), speed, blendFrames, start, conditionFlags, privateRow);
}

bool kxPlayer_5_ZEV::SetAnm(int32_t anmId, float speed, int32_t blendFrames, int32_t start, int32_t flag,
                            uint32_t conditionFlags, int32_t privateRow) {
  return kxCharacter_Member::SetAnm(RemapAnimation(anmId), speed, blendFrames, start, flag, conditionFlags,
                                    privateRow);
}

void kxPlayer_5_ZEV::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event != nullptr) {
    const kxmotion::Field command(event->text);
    if (command.Is("ATTACH_HOOK_TO_ENEMY_ON")) hookOnEnemy = 1;
    if (command.Is("ATTACH_HOOK_TO_ENEMY_OFF")) hookOnEnemy = 0;
    if (command.Is("HOOK_IN_GROUND_ON")) hookInGround = 1;
    if (command.Is("HOOK_IN_GROUND_OFF") || command.Is("TRAP_EFF_OFF")) hookInGround = 0;
  }
  kxCharacter_Member::ExecMotionCommand(event, next);
}

void kxPlayer_5_ZEV::ResetMoveState() {
  kxCharacter_Member::ResetMoveState();
  hookOnEnemy = 0;
  hookInGround = 0;
}

void kxPlayer_5_ZEV::Ctrl() {
  kxCharacter_Member::Ctrl();
  // A hit on the member lets the hook go.
  if (hookOnEnemy != 0 && IsStandState("Dmg")) hookOnEnemy = 0;
}

void kxPlayer_5_ZEV::ModifySkillDamage(kxDamageInfo* hit, kxGameObjectSkill* skill) {
  kxCharacter_Member::ModifySkillDamage(hit, skill);
  if (hit == nullptr || skill == nullptr || skill->GetSkillIdHash() != kLineSkillKey) return;
  if (hit->extraNameCount < 0 || hit->extraNameCount >= kxDamageInfo::kExtraNameCount) return;
  int32_t landed = skill->hitCounter;
  landed = landed < 0 ? 0 : (landed > 2 ? 2 : landed);
  std::snprintf(hit->extraNames[hit->extraNameCount], kxDamageInfo::kExtraNameSize, "%s", kLineBones[landed]);
  ++hit->extraNameCount;
}

bool kxPlayer_5_ZEV::ReportTrapCatch(const kxDamageInfo& hit) {
  kxPlayer_5_WOJ* woj = GetWojOwner();
  if (woj == nullptr || woj->GetTrapSkillId() < 0 || hit.senderObjectId != woj->GetTrapSkillId()) return false;
  woj->MarkTrapPulled();
  return true;
}

void kxPlayer_5_ZEV::OnSkillHit(const kxDamageInfo& hit, kxPlayer* defender) {
  kxCharacter_Member::OnSkillHit(hit, defender);
  ReportTrapCatch(hit);
}

void kxPlayer_5_ZEV::OnSkillGuarded(const kxDamageInfo& hit, kxPlayer* defender) {
  kxCharacter_Member::OnSkillGuarded(hit, defender);
  ReportTrapCatch(hit);
}

void kxPlayer_5_ZEV::OnSkillResult10(const kxDamageInfo& hit, kxPlayer* defender) {
  kxCharacter_Member::OnSkillResult10(hit, defender);
  const int32_t trap = hit.senderObjectId;
  if (!ReportTrapCatch(hit)) return;
  // A result 10 ends the trap object at once.
  if (kxGameObjectSkill* object = FindSkillObject(trap)) {
    for (kxSkillCollision& c : object->collisions) c.Reset();
    object->active = 0;
    object->RequestRemoval(0.0f);
  }
}

int32_t kxPlayer_5_ZEV::IsSwitchingOut() const {
  const kxPlayer_5_WOJ* woj = GetWojOwner();
  return woj != nullptr && woj->GetPartnerMode() == 1 ? 1 : 0;
}

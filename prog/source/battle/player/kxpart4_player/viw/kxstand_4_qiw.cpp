#include "battle/player/kxpart4_player/viw/kxstand_4_qiw.h"

#include "battle/player/kxpart4_player/viw/kxplayer_4_viw.h"
#include "battle/player/kxplayer/action/kxactioncomboweight.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"

KX_IMPLEMENT_TYPEINFO(kxStand_4_QIW, "kxStand_4_QIW", kxCharacter_Stand);

kxStand_4_QIW::kxStand_4_QIW(kxCharacterManager& manager) : kxCharacter_Stand(manager) {
  // 20 ahead instead of 60, taken as the current place too.
  standOffsetDefault = kxStandOffset::Make(zokxVector3(20.0f, 50.0f, 10.0f), 1.1f);
  standOffset = standOffsetDefault;
}

kxStand_4_QIW::~kxStand_4_QIW() = default;

void kxStand_4_QIW::RegisterActions(kxPlayer* opponent) {
  (void)opponent;
  RegisterIdleActions();
  if (kxActionComboWeight* weights = GetActionManager().GetComboWeight()) weights->SetWeight(73, 2, 2.0f);
}

void kxStand_4_QIW::SetOwner(kxPlayer* player) {
  kxCharacter_Stand::SetOwner(player);
  if (player != nullptr) viwOwner = IsKindOf<kxPlayer_4_VIW>(player);
}

void kxStand_4_QIW::AdjustAttackRecord(kxDamageInfo* record) {
  kxCharacter_Stand::AdjustAttackRecord(record);
  if (viwOwner != nullptr) viwOwner->ApplyAttackPosture(record);
}

void kxStand_4_QIW::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  kxCharacter_Stand::ExecMotionCommand(event, next);
  if (event == nullptr) return;
  const kxmotion::Field name(event->text);
  int32_t* id = name.Is("BREAK_POINT_SET") ? &breakPointId : name.Is("SHIELD_SET") ? &shieldId : nullptr;
  if (id == nullptr) return;
  const int32_t made = GetLastSkillObjectId();
  if (*id != -1 && *id != made)
    if (kxGameObjectSkill* old = FindSkillObject(*id)) old->FireEvent(2);
  *id = made;
}

bool kxStand_4_QIW::GetBreakPointPosition(zokxVector3* out) const {
  if (breakPointId == -1) return false;
  const kxGameObjectSkill* point = FindSkillObject(breakPointId);
  if (point == nullptr) return false;
  if (out != nullptr) *out = point->GetPositionRef();
  return true;
}

void kxStand_4_QIW::TriggerBreakPoint() {
  if (kxGameObjectSkill* point = breakPointId != -1 ? FindSkillObject(breakPointId) : nullptr) point->FireEvent(3);
}

void kxStand_4_QIW::RemoveBreakPoint() {
  if (kxGameObjectSkill* point = breakPointId != -1 ? FindSkillObject(breakPointId) : nullptr) point->FireEvent(2);
  breakPointId = -1;
}

void kxStand_4_QIW::SyncIdleAnimation(int32_t useSetAnm) {
  if (viwOwner == nullptr || viwOwner->fury == 0) {
    kxCharacter_Stand::SyncIdleAnimation(useSetAnm);
    return;
  }
  const int32_t ownerAction = viwOwner->GetActionManager().GetCurrentId();
  for (int32_t id : {3, 5, 6, 7, 9, 10, 12, 40})
    if (ownerAction == id) return;
  const int32_t anmId = viwOwner->IsOnGround() != 0 ? kFuryIdleAnm : kFallAnm;
  if (useSetAnm != 0)
    SetAnm(anmId, 1.0f, -1, 0, 0, 0, 0);
  else
    SetAnmInternal(anmId, 1.0f, -1, 0, 0, 0);
}

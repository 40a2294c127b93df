#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_zev_spmd_hitderived.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "battle/player/stand/kxstanddecorator.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_ZEV_SPMD_HitDerived, "kxPlAct_5_ZEV_SPMD_HitDerived", kxPlAct_SPMD_HitDerived_Stand);

namespace {

constexpr int32_t kEndRequestKind = 1;

}  // namespace

kxPlAct_5_ZEV_SPMD_HitDerived::kxPlAct_5_ZEV_SPMD_HitDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                             kxPlayerActionManager* manager, const char* name,
                                                             int32_t priority)
    : kxPlAct_SPMD_HitDerived_Stand(inner, owner, manager, name, priority) {}

bool kxPlAct_5_ZEV_SPMD_HitDerived::ReadParameters(const cmnXmlElement* element) {
  const bool result = kxPlAct_SPMD_HitDerived_Stand::ReadParameters(element);
  kxSpmData::ReadBool(element, "endChangeOwner", &endChangeOwner);
  kxSpmData::ReadActionId(element, "endActID", &endActId);
  kxSpmData::ReadActionId(element, "endOwnerActID", &endOwnerActId);
  kxSpmData::ReadBool(element, "endChangeOwnerForcedPosPlayer", &endChangeOwnerForcedPosPlayer);
  kxSpmData::ReadBool(element, "ignoreSupportGuard", &ignoreSupportGuard);
  return result;
}

bool kxPlAct_5_ZEV_SPMD_HitDerived::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (!IsHitEvent(kind)) return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
  bool ok = true;
  kxPlayerActionManager* ownerManager = kxStandDecorator::OwnerManager(stand);
  if (ownerManager == nullptr || !ownerManager->HasCancelFlag(kCancelBit)) {
    if (waitCancelFlag != 0) {
      ok = false;
      waiting = 1;
    }
    if (checkFlg != 0) ok = false;
  }
  if (ignoreSupportGuard != 0 && hitType == 1 && (parameter & kSupportGuardBit) != 0) ok = false;
  if (!ok) return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
  derived = 1;
  if (changeOwner != 0) {
    kxStandDecorator::PrepareOwnerChange(stand, changeOwnerForcedPosPlayer);
    RequestFollowUp(ownerManager, hitOwnerActID != 0 ? hitOwnerActID : hitDrvID, kRequestKind);
  }
  RequestFollowUp(manager, hitDrvID, kRequestKind);
  return true;
}

bool kxPlAct_5_ZEV_SPMD_HitDerived::Ctrl() {
  if (owner == nullptr || !owner->IsAnmEnd()) return kxPlAct_SPMD_HitDerived_Stand::Ctrl();
  int32_t id = endActId;
  const int32_t button = GetMoveButton();
  const int32_t frame = GetStartFrame();
  if (endChangeOwner != 0) {
    id = endOwnerActId;
    kxStandDecorator::PrepareOwnerChange(stand, endChangeOwnerForcedPosPlayer);
    kxPlayerActionManager* ownerManager = kxStandDecorator::OwnerManager(stand);
    bool accepted = false;
    if (ownerManager != nullptr) {
      if (id != 0) {
        accepted = ownerManager->RequestActionEx(id, button, true, false, kEndRequestKind, frame);
      } else {
        const bool ownerFalls = ownerManager->RequestFallOrFallback();
        const bool memberFalls = manager->RequestFallOrFallback();
        accepted = ownerFalls && memberFalls;
      }
    }
    if (accepted) return true;
  }
  if (id != 0)
    manager->RequestActionEx(id, button, true, false, kEndRequestKind, frame);
  else
    manager->RequestFallOrFallback();
  return true;
}

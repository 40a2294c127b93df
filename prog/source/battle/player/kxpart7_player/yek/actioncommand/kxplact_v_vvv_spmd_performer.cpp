#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_v_vvv_spmd_performer.h"

#include "battle/player/kxpart7_player/yek/kxstand_v_vvv.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_V_VVV_SPMD_Performer, "kxPlAct_V_VVV_SPMD_Performer", kxPlAct_SpecialMove_Decorator);

namespace {
constexpr int32_t kVvvLandingEvent = 9;
constexpr int32_t kVvvActNut = 1;

bool VvvIsSpecialMoveId(const kxPlayerActionManager* manager, int32_t id) {
  return manager != nullptr && IsKindOf<kxPlAct_SpecialMove>(manager->GetAction(id)) != nullptr;
}
}  // namespace

kxPlAct_V_VVV_SPMD_Performer::kxPlAct_V_VVV_SPMD_Performer(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                           kxPlayerActionManager* manager, const char* name,
                                                           int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), companion(IsKindOf<kxStand_V_VVV>(owner)) {}

void kxPlAct_V_VVV_SPMD_Performer::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (companion != nullptr && !VvvIsSpecialMoveId(manager, previousId)) companion->EnterSpecialMove();
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
}

void kxPlAct_V_VVV_SPMD_Performer::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (companion != nullptr && !VvvIsSpecialMoveId(manager, nextId)) companion->LeaveSpecialMove(0);
  kxPlAct_SpecialMove_Decorator::End(nextId, next);
}

bool kxPlAct_V_VVV_SPMD_Performer::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind == kVvvLandingEvent && precedenceLand != 0) manager->RequestAction(kVvvActNut, 0);
  return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
}

bool kxPlAct_V_VVV_SPMD_Performer::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadBool(element, "precedenceLand", &precedenceLand);
  return true;
}

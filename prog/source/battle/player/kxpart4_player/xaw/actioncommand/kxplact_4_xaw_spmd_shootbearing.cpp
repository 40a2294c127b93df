#include "battle/player/kxpart4_player/xaw/actioncommand/kxplact_4_xaw_spmd_shootbearing.h"

#include "battle/player/kxpart4_player/xaw/kxplayer_4_xaw.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_4_XAW_SPMD_ShootBearing, "kxPlAct_4_XAW_SPMD_ShootBearing",
                      kxPlAct_SpecialMove_Decorator);

namespace {
// A skill object was fired (its id is the event's value).
constexpr int32_t kSkillFired = 18;
}  // namespace

kxPlAct_4_XAW_SPMD_ShootBearing::kxPlAct_4_XAW_SPMD_ShootBearing(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                 kxPlayerActionManager* manager, const char* name,
                                                                 int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

bool kxPlAct_4_XAW_SPMD_ShootBearing::ReadParameters(const cmnXmlElement* element) {
  (void)element;
  return true;
}

bool kxPlAct_4_XAW_SPMD_ShootBearing::IsExecutable(int32_t button) {
  const auto* xaw = IsKindOf<kxPlayer_4_XAW>(owner);
  if (xaw != nullptr && !xaw->CanShootBearing()) return false;
  return kxPlAct_SpecialMove_Decorator::IsExecutable(button);
}

bool kxPlAct_4_XAW_SPMD_ShootBearing::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind == kSkillFired)
    if (auto* xaw = IsKindOf<kxPlayer_4_XAW>(owner)) xaw->FreezeBearing(parameter);
  return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
}

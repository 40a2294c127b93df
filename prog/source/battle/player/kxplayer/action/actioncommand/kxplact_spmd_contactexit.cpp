#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_contactexit.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_ContactExit, "kxPlAct_SPMD_ContactExit", kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_ContactExit::kxPlAct_SPMD_ContactExit(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                   kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

namespace {

constexpr int32_t kEventContact = 8;

}  // namespace

bool kxPlAct_SPMD_ContactExit::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind != kEventContact || owner == nullptr) return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
  owner->GetActionManager().RequestFallOrFallback();
  if (resetVelocity != 0) owner->ClearVelocity();
  if (resetGravity != 0) owner->ResetHeight();
  return true;
}

bool kxPlAct_SPMD_ContactExit::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadBool(element, "resetVelocity", &resetVelocity);
  kxSpmData::ReadBool(element, "resetGravity", &resetGravity);
  return true;
}

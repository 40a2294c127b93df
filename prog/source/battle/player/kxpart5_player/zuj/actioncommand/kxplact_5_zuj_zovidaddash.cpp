#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_zuj_zovidaddash.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_ZUJ_ZovidadFrontDash, "kxPlAct_5_ZUJ_ZovidadFrontDash", kxPlAct_FrontStepDash);
KX_IMPLEMENT_TYPEINFO(kxPlAct_5_ZUJ_ZovidadBackDash, "kxPlAct_5_ZUJ_ZovidadBackDash", kxPlAct_BackStepDash);

kxPlAct_5_ZUJ_ZovidadFrontDash::kxPlAct_5_ZUJ_ZovidadFrontDash(kxPlayer* owner, kxPlayerActionManager* manager,
                                                               const char* name, int32_t priority)
    : kxPlAct_FrontStepDash(owner, manager, name, priority) {
  maxDashFrames = kKeepDashCount;
}

void kxPlAct_5_ZUJ_ZovidadFrontDash::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  ChangeState(kxActStateStart);
}

kxPlAct_5_ZUJ_ZovidadBackDash::kxPlAct_5_ZUJ_ZovidadBackDash(kxPlayer* owner, kxPlayerActionManager* manager,
                                                             const char* name, int32_t priority)
    : kxPlAct_BackStepDash(owner, manager, name, priority) {
  maxDashFrames = kxPlAct_5_ZUJ_ZovidadFrontDash::kKeepDashCount;
}

void kxPlAct_5_ZUJ_ZovidadBackDash::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  ChangeState(kxActStateStart);
}

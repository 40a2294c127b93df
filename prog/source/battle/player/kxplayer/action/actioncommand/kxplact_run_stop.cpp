#include "battle/player/kxplayer/action/actioncommand/kxplact_run_stop.h"

#include <cmath>

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Run_Stop, "kxPlAct_Run_Stop", kxPlAct_Run);

kxPlAct_Run_Stop::kxPlAct_Run_Stop(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_Run(owner, manager, name, priority) {}

void kxPlAct_Run_Stop::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  PlayAnm(41);
}

bool kxPlAct_Run_Stop::Ctrl() {
  if (owner == nullptr) return true;
  if (owner->GetGroundState() == kxCharacterBase::kInAir) {
    manager->RequestAction(kPlActFall, 0);
  } else if (!(std::fabs(owner->GetForwardSpeed()) >= 1.0f) || owner->IsAnmEnd()) {
    manager->RequestFallOrFallback();
  }
  return true;
}

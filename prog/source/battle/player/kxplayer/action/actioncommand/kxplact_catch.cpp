#include "battle/player/kxplayer/action/actioncommand/kxplact_catch.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Catch, "kxPlAct_Catch", kxPlayerActionCommand);

kxPlAct_Catch::kxPlAct_Catch(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

void kxPlAct_Catch::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  PlayAnm(anmId);
}

void kxPlAct_Catch::PostBegin(int32_t, kxPlayerActionCommand*) { manager->LoadCommandList(anmId); }

bool kxPlAct_Catch::Ctrl() {
  if (owner != nullptr && owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return true;
}

bool kxPlAct_Catch::OnMotionEvent(int32_t kind, int32_t) {
  // Motion event 17 while the catch still plays.
  if (kind == 17 && owner != nullptr && !owner->IsAnmEnd()) manager->RequestAction(14, 0);
  return true;
}

#include "battle/player/kxplayer/action/actioncommand/kxplact_catchnext.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_CatchNext, "kxPlAct_CatchNext", kxPlayerActionCommand);

kxPlAct_CatchNext::kxPlAct_CatchNext(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                     int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

void kxPlAct_CatchNext::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  PlayAnm(anmId);
}

void kxPlAct_CatchNext::PostBegin(int32_t, kxPlayerActionCommand*) { manager->LoadCommandList(anmId); }

bool kxPlAct_CatchNext::Ctrl() {
  if (owner != nullptr && owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return true;
}

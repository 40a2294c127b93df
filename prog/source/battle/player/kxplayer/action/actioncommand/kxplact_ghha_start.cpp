#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_start.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_GHHA_Start, "kxPlAct_GHHA_Start", kxPlAct_SpecialMove);

kxPlAct_GHHA_Start::kxPlAct_GHHA_Start(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_GHHA_Start::Ctrl() {
  CtrlStateManager();
  return true;
}

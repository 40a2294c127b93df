#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_leader.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_GHHA_Leader, "kxPlAct_GHHA_Leader", kxPlAct_Attack);

kxPlAct_GHHA_Leader::kxPlAct_GHHA_Leader(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_Attack(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_GHHA_Leader::Ctrl() {
  CtrlStateManager();
  return true;
}

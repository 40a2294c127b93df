#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_follower.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_GHHA_Follower, "kxPlAct_GHHA_Follower", kxPlAct_Damage);

kxPlAct_GHHA_Follower::kxPlAct_GHHA_Follower(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                             int32_t priority)
    : kxPlAct_Damage(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_GHHA_Follower::Ctrl() {
  CtrlStateManager();
  return true;
}

#include "battle/player/kxplayer/action/actioncommand/kxplact_unableattack.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_UnableAttack, "kxPlAct_UnableAttack", kxPlayerActionCommand);

kxPlAct_UnableAttack::kxPlAct_UnableAttack(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_UnableAttack::Ctrl() {
  CtrlStateManager();
  return true;
}

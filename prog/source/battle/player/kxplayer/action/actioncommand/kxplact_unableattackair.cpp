#include "battle/player/kxplayer/action/actioncommand/kxplact_unableattackair.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_UnableAttackAir, "kxPlAct_UnableAttackAir", kxPlayerActionCommand);

kxPlAct_UnableAttackAir::kxPlAct_UnableAttackAir(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_UnableAttackAir::Ctrl() {
  CtrlStateManager();
  return true;
}

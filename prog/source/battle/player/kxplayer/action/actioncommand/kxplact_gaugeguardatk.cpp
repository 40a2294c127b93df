#include "battle/player/kxplayer/action/actioncommand/kxplact_gaugeguardatk.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_GaugeGuardAtk, "kxPlAct_GaugeGuardAtk", kxPlAct_Attack);

kxPlAct_GaugeGuardAtk::kxPlAct_GaugeGuardAtk(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                             int32_t priority)
    : kxPlAct_Attack(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_GaugeGuardAtk::Ctrl() {
  CtrlStateManager();
  return true;
}

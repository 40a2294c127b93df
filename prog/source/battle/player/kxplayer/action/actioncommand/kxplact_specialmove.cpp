#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SpecialMove, "kxPlAct_SpecialMove", kxPlAct_Attack);

kxPlAct_SpecialMove::kxPlAct_SpecialMove(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_Attack(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_SpecialMove::Ctrl() {
  CtrlStateManager();
  return true;
}

bool kxPlAct_SpecialMove::IsExecutable(int32_t) { return true; }
bool kxPlAct_SpecialMove::KeepsRequestButton() const { return false; }
void kxPlAct_SpecialMove::SetButton(int32_t value) { button = value; }
bool kxPlAct_SpecialMove::ConsumesGauge(int32_t) const { return false; }

#include "network/kxnetbattlescenectrl.h"

namespace {
kxNetBattleSceneCtrl* g_ctrl = nullptr;
}

kxNetBattleSceneCtrl* kxNetBattleSceneCtrl::GetInstance() { return g_ctrl; }
void kxNetBattleSceneCtrl::SetInstance(kxNetBattleSceneCtrl* ctrl) { g_ctrl = ctrl; }

bool kxNetBattleSceneCtrl::IsHolding() { return g_ctrl != nullptr && g_ctrl->Holds(); }

void kxNetBattleSceneCtrl::PermitStep() {
  if (g_ctrl != nullptr) g_ctrl->OnStepPermitted();
}

#include "battle/player/kxpart6_player/qaw/actioncommand/kxplact_6_qaw_spmd_commandderived.h"

#include "battle/player/kxpart6_player/qaw/kxplayer_6_qaw.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_6_QAW_SPMD_CommandDerived, "kxPlAct_6_QAW_SPMD_CommandDerived",
                      kxPlAct_SPMD_CommandDerived);

kxPlAct_6_QAW_SPMD_CommandDerived::kxPlAct_6_QAW_SPMD_CommandDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                     kxPlayerActionManager* manager, const char* name,
                                                                     int32_t priority)
    : kxPlAct_SPMD_CommandDerived(inner, owner, manager, name, priority), qaw(IsKindOf<kxPlayer_6_QAW>(owner)) {}

kxPlAct_6_QAW_SPMD_CommandDerived::~kxPlAct_6_QAW_SPMD_CommandDerived() = default;

bool kxPlAct_6_QAW_SPMD_CommandDerived::MagazineEmpty() const { return qaw != nullptr && qaw->GetBulletCount() <= 0; }

// Empty: only the wrapped move runs, so no derived input is scanned.
bool kxPlAct_6_QAW_SPMD_CommandDerived::Ctrl() {
  if (MagazineEmpty()) return kxPlAct_SpecialMove_Decorator::Ctrl();
  return kxPlAct_SPMD_CommandDerived::Ctrl();
}

bool kxPlAct_6_QAW_SPMD_CommandDerived::CtrlInput() {
  if (MagazineEmpty()) return kxPlAct_SpecialMove_Decorator::CtrlInput();
  return kxPlAct_SPMD_CommandDerived::CtrlInput();
}

void kxPlAct_6_QAW_SPMD_CommandDerived::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (qaw != nullptr && lastDerived.actionId != 0 && nextId == lastDerived.actionId) {
    qaw->ConsumeBullet();
    qaw->PlaySpendEffect();
  }
  kxPlAct_SPMD_CommandDerived::End(nextId, next);
}

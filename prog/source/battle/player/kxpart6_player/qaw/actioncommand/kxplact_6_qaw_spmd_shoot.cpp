#include "battle/player/kxpart6_player/qaw/actioncommand/kxplact_6_qaw_spmd_shoot.h"

#include "battle/player/kxpart6_player/qaw/kxplayer_6_qaw.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_6_QAW_SPMD_Shoot, "kxPlAct_6_QAW_SPMD_Shoot", kxPlAct_SpecialMove_Decorator);

namespace {
// A skill object of the move's motion was made (value: its object id).
constexpr int32_t kQawSkillCreatedEvent = 18;
}  // namespace

kxPlAct_6_QAW_SPMD_Shoot::kxPlAct_6_QAW_SPMD_Shoot(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                   kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), qaw(IsKindOf<kxPlayer_6_QAW>(owner)) {}

kxPlAct_6_QAW_SPMD_Shoot::~kxPlAct_6_QAW_SPMD_Shoot() = default;

void kxPlAct_6_QAW_SPMD_Shoot::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
  if (qaw != nullptr) qaw->BeginShooting();
}

void kxPlAct_6_QAW_SPMD_Shoot::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (qaw != nullptr) qaw->EndShooting();
  kxPlAct_SpecialMove_Decorator::End(nextId, next);
}

bool kxPlAct_6_QAW_SPMD_Shoot::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind == kQawSkillCreatedEvent && qaw != nullptr) qaw->FireShot();
  return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
}

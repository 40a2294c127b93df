#include "battle/player/kxpart5_player/joq/actioncommand/kxplact_5_joq_spmd_shoot.h"

#include "battle/player/kxpart5_player/joq/kxplayer_5_joq.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_JOQ_SPMD_Shoot, "kxPlAct_5_JOQ_SPMD_Shoot", kxPlAct_SpecialMove_Decorator);

kxPlAct_5_JOQ_SPMD_Shoot::kxPlAct_5_JOQ_SPMD_Shoot(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                   kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), joq(IsKindOf<kxPlayer_5_JOQ>(owner)) {}

kxPlAct_5_JOQ_SPMD_Shoot::~kxPlAct_5_JOQ_SPMD_Shoot() = default;

bool kxPlAct_5_JOQ_SPMD_Shoot::IsExecutable(int32_t button) {
  if (joq == nullptr || !joq->CanShoot(bulletType)) return false;
  return CallInnerIsExecutable(button);
}

bool kxPlAct_5_JOQ_SPMD_Shoot::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind == kSkillCreatedEvent && joq != nullptr) joq->OnBulletFired(bulletType, parameter);
  return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
}

bool kxPlAct_5_JOQ_SPMD_Shoot::ReadParameters(const cmnXmlElement* element) {
  kxPlAct_SpecialMove::ReadParameters(element);
  kxSpmData::ReadInt(element, "bulletType", &bulletType);
  return true;
}

#include "battle/player/kxplayer/action/actioncommand/kxplact_attack_l.h"
#include "battle/player/kxpart3_player/qaz/actioncommand/kxplact_3_qaz_attack.h"

#include "battle/player/kxpart3_player/qaz/kxplayer_3_qaz.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_normalattack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_normalmove.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/kxplayerinput.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_QAZ_Attack, "kxPlAct_3_QAZ_Attack", kxPlAct_Attack);

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_QAZ_NormalAttack, "kxPlAct_3_QAZ_NormalAttack", kxPlAct_3_QAZ_Attack);
KX_IMPLEMENT_TYPEINFO(kxPlAct_3_QAZ_Attack_L, "kxPlAct_3_QAZ_Attack_L", kxPlAct_3_QAZ_NormalAttack);
KX_IMPLEMENT_TYPEINFO(kxPlAct_3_QAZ_Attack_M, "kxPlAct_3_QAZ_Attack_M", kxPlAct_3_QAZ_NormalAttack);
KX_IMPLEMENT_TYPEINFO(kxPlAct_3_QAZ_Attack_H, "kxPlAct_3_QAZ_Attack_H", kxPlAct_3_QAZ_NormalAttack);

kxPlAct_3_QAZ_Attack::kxPlAct_3_QAZ_Attack(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_Attack(owner, manager, name, priority), fighter(IsKindOf<kxPlayer_3_QAZ>(owner)) {}

void kxPlAct_3_QAZ_Attack::UpdateAirState(int32_t previousId, kxPlayerActionCommand* previous) {
  (void)previousId, (void)previous;
  posture = owner != nullptr && owner->GetGroundState() != 0 ? kStanding : kAir;
}

kxPlAct_3_QAZ_NormalAttack::kxPlAct_3_QAZ_NormalAttack(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_3_QAZ_Attack(owner, manager, name, priority) {}

void kxPlAct_3_QAZ_NormalAttack::SetAnimationIdFor(int32_t postureIndex, int32_t animationId) {
  if (postureIndex >= 0 && postureIndex < 3) animationIds[postureIndex] = animationId;
}

void kxPlAct_3_QAZ_NormalAttack::SetAnimationIds(int32_t air, int32_t standing, int32_t crouching) {
  animationIds[kAir] = air;
  animationIds[kStanding] = standing;
  animationIds[kCrouching] = crouching;
}

bool kxPlAct_3_QAZ_NormalAttack::CanStart(int32_t currentId) {
  if (owner == nullptr || manager == nullptr) return false;
  if (owner->GetGroundState() == 0 || owner->GetInput().IsLowDirection()) return false;
  const kxPlayerActionCommand* current = manager->GetAction(currentId);
  return IsKindOf<const kxPlAct_NormalAttack>(current) == nullptr &&
         IsKindOf<const kxPlAct_NormalMove>(current) == nullptr;
}

void kxPlAct_3_QAZ_NormalAttack::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Attack::Begin(previousId, previous);
  if (owner == nullptr) return;
  if (owner->IsEasyBeatActive()) posture = kStanding;
  if (!PlayAnm(animationIds[posture], -1, attackFlags)) {
    manager->RequestFallOrFallback();
    return;
  }
  if (posture != kAir) owner->ResetMove();
}

void kxPlAct_3_QAZ_NormalAttack::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_Attack::End(nextId, next);
  if (owner != nullptr) {
    owner->SetAnmSpeedRate(1.0f);
    owner->SetAnmSecondSpeedRate(1.0f);
  }
}

void kxPlAct_3_QAZ_NormalAttack::PostBegin(int32_t, kxPlayerActionCommand*) {
  manager->LoadCommandList(owner != nullptr && owner->GetModel() != nullptr ? owner->GetCurrentAnmId() : 1);
}

bool kxPlAct_3_QAZ_NormalAttack::Ctrl() {
  if (owner != nullptr && owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return true;
}

kxPlAct_3_QAZ_Attack_L::kxPlAct_3_QAZ_Attack_L(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                               int32_t priority)
    : kxPlAct_3_QAZ_NormalAttack(owner, manager, name, priority) {
  SetAnimationIds(261, 255, 258);
}

void kxPlAct_3_QAZ_Attack_L::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  chainWindow = 0;
  kxPlAct_3_QAZ_NormalAttack::Begin(previousId, previous);
}

bool kxPlAct_3_QAZ_Attack_L::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind == 0 || kind == 1) chainWindow = 1;
  return kxPlAct_3_QAZ_NormalAttack::OnMotionEvent(kind, parameter);
}

bool kxPlAct_3_QAZ_Attack_L::TryChain() { return chainWindow != 0 && kxStepLightEasyBeatChain(owner); }

bool kxPlAct_3_QAZ_Attack_L::Ctrl() {
  if (TryChain()) return true;
  return kxPlAct_3_QAZ_NormalAttack::Ctrl();
}

bool kxPlAct_3_QAZ_Attack_L::CtrlInput() {
  TryChain();
  return true;
}

kxPlAct_3_QAZ_Attack_M::kxPlAct_3_QAZ_Attack_M(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                               int32_t priority)
    : kxPlAct_3_QAZ_NormalAttack(owner, manager, name, priority) {
  SetAnimationIds(262, 256, 259);
}

kxPlAct_3_QAZ_Attack_H::kxPlAct_3_QAZ_Attack_H(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                               int32_t priority)
    : kxPlAct_3_QAZ_NormalAttack(owner, manager, name, priority) {
  SetAnimationIds(263, 257, 260);
}

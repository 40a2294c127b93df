#include "battle/player/kxplayer/action/actioncommand/kxplact_attack_l.h"
#include "battle/player/kxpart4_player/viw/actioncommand/kxplact_4_viw_attack.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_4_VIW_Attack, "kxPlAct_4_VIW_Attack", kxPlAct_Attack);
KX_IMPLEMENT_TYPEINFO(kxPlAct_4_VIW_NormalAttack, "kxPlAct_4_VIW_NormalAttack", kxPlAct_4_VIW_Attack);
KX_IMPLEMENT_TYPEINFO(kxPlAct_4_VIW_Attack_L, "kxPlAct_4_VIW_Attack_L", kxPlAct_4_VIW_NormalAttack);
KX_IMPLEMENT_TYPEINFO(kxPlAct_4_VIW_Attack_M, "kxPlAct_4_VIW_Attack_M", kxPlAct_4_VIW_NormalAttack);
KX_IMPLEMENT_TYPEINFO(kxPlAct_4_VIW_Attack_H, "kxPlAct_4_VIW_Attack_H", kxPlAct_4_VIW_NormalAttack);

kxPlAct_4_VIW_Attack::kxPlAct_4_VIW_Attack(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_Attack(owner, manager, name, priority) {}

void kxPlAct_4_VIW_Attack::UpdateAirState(int32_t, kxPlayerActionCommand*) {
  if (owner == nullptr) return;
  posture = owner->GetGroundState() != kxCharacterBase::kInAir ? kStanding : kAir;
}

kxPlAct_4_VIW_NormalAttack::kxPlAct_4_VIW_NormalAttack(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_4_VIW_Attack(owner, manager, name, priority) {}

void kxPlAct_4_VIW_NormalAttack::SetAnimationIds(int32_t air, int32_t standing, int32_t crouching) {
  animationIds[kAir] = air;
  animationIds[kStanding] = standing;
  animationIds[kCrouching] = crouching;
}

void kxPlAct_4_VIW_NormalAttack::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Attack::Begin(previousId, previous);
  if (owner == nullptr) return;
  if (owner->IsEasyBeatActive()) posture = kStanding;
  if (!PlayAnm(animationIds[posture], -1, attackFlags)) {
    manager->RequestFallOrFallback();
    return;
  }
  if (posture != kAir) owner->ResetMove();
}

void kxPlAct_4_VIW_NormalAttack::PostBegin(int32_t, kxPlayerActionCommand*) {
  manager->LoadCommandList(owner != nullptr && owner->GetModel() != nullptr ? owner->GetCurrentAnmId() : 1);
}

kxPlAct_4_VIW_Attack_L::kxPlAct_4_VIW_Attack_L(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                               int32_t priority)
    : kxPlAct_4_VIW_NormalAttack(owner, manager, name, priority) {
  SetAnimationIds(261, 255, 258);
}

void kxPlAct_4_VIW_Attack_L::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  windowOpen = 0;
  kxPlAct_4_VIW_NormalAttack::Begin(previousId, previous);
}

bool kxPlAct_4_VIW_Attack_L::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind == 0 || kind == 1) windowOpen = 1;
  return kxPlAct_4_VIW_NormalAttack::OnMotionEvent(kind, parameter);
}

bool kxPlAct_4_VIW_Attack_L::TryChain() { return windowOpen != 0 && kxStepLightEasyBeatChain(owner); }

bool kxPlAct_4_VIW_Attack_L::Ctrl() {
  if (TryChain()) return true;
  return kxPlAct_4_VIW_NormalAttack::Ctrl();
}

bool kxPlAct_4_VIW_Attack_L::CtrlInput() {
  TryChain();
  return true;
}

kxPlAct_4_VIW_Attack_M::kxPlAct_4_VIW_Attack_M(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                               int32_t priority)
    : kxPlAct_4_VIW_NormalAttack(owner, manager, name, priority) {
  SetAnimationIds(262, 256, 259);
}

kxPlAct_4_VIW_Attack_H::kxPlAct_4_VIW_Attack_H(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                               int32_t priority)
    : kxPlAct_4_VIW_NormalAttack(owner, manager, name, priority) {
  SetAnimationIds(263, 257, 260);
}

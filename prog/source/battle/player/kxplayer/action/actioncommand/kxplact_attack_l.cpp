#include "battle/player/kxplayer/action/actioncommand/kxplact_attack_l.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Attack_L, "kxPlAct_Attack_L", kxPlAct_NormalAttack);

namespace {

constexpr int32_t kButtonLight = 5;

}  // namespace

kxPlAct_Attack_L::kxPlAct_Attack_L(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_NormalAttack(owner, manager, name, priority) {
  SetAnimationIds(261, 255, 258);
}

void kxPlAct_Attack_L::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  connected = 0;
  kxPlAct_NormalAttack::Begin(previousId, previous);
}

bool kxPlAct_Attack_L::OnMotionEvent(int32_t kind, int32_t parameter) {
  switch (kind) {
    case 0:
    case 1:
    case 6:
    case 24:
    case 25:
    case 26: connected = 1; break;
    default: break;
  }
  return kxPlAct_NormalAttack::OnMotionEvent(kind, parameter);
}

bool kxPlAct_Attack_L::TryChain() {
  if (connected == 0 || owner == nullptr || owner->GetChainedAttackFlag() != 0) return false;
  kxPlayerInput& input = owner->GetInput();
  const int32_t at = input.FindButton(kButtonLight, static_cast<int32_t>(owner->GetTuning().bufferFrameAtk));
  if (at < 0 || input.IsLowDirectionAt(at)) return false;
  if (!owner->RequestChainedAttack()) return false;
  input.MarkUsed(at);
  owner->chainedAttackFlag = 1;
  return true;
}

bool kxPlAct_Attack_L::Ctrl() {
  if (TryChain()) return true;
  return kxPlAct_NormalAttack::Ctrl();
}

bool kxPlAct_Attack_L::CtrlInput() {
  TryChain();
  return true;
}

bool kxStepLightEasyBeatChain(kxPlayer* owner) {
  if (owner == nullptr || owner->IsEasyBeatActive()) return false;
  kxPlayerInput& input = owner->GetInput();
  const int32_t at =
      input.FindButton(kxPlAct_SpecialMove::kButtonLight, static_cast<int32_t>(owner->GetTuning().bufferFrameAtk));
  if (at < 0 || input.IsLowDirectionAt(at)) return false;
  if (owner->StepEasyBeat() == 0) return false;
  input.MarkUsed(at);
  owner->StartEasyBeat();
  return true;
}

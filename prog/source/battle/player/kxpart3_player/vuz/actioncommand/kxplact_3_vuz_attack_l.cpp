#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_attack_l.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/kxplayerinput.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_Attack_L, "kxPlAct_3_VUZ_Attack_L", kxPlAct_3_VUZ_NormalAttack);

kxPlAct_3_VUZ_Attack_L::kxPlAct_3_VUZ_Attack_L(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                               int32_t priority)
    : kxPlAct_3_VUZ_NormalAttack(owner, manager, name, priority) {
  SetAnimationIds(261, 255, 258);
}

bool kxPlAct_3_VUZ_Attack_L::CanStart(int32_t currentId) {
  return AirChainAllows(49) && kxPlAct_3_VUZ_NormalAttack::CanStart(currentId);
}

void kxPlAct_3_VUZ_Attack_L::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  chainOpen = 0;
  kxPlAct_3_VUZ_NormalAttack::Begin(previousId, previous);
}

bool kxPlAct_3_VUZ_Attack_L::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind == 0 || kind == 1) chainOpen = 1;
  return kxPlAct_3_VUZ_NormalAttack::OnMotionEvent(kind, parameter);
}

bool kxPlAct_3_VUZ_Attack_L::TryChain() {
  constexpr int32_t kLightButton = 5;
  if (chainOpen == 0 || owner == nullptr || owner->IsEasyBeatActive()) return false;
  kxPlayerInput& input = owner->GetInput();
  const int32_t at = input.FindButton(kLightButton, static_cast<int32_t>(owner->GetTuning().bufferFrameAtk));
  if (at < 0 || owner->StepEasyBeat() == 0) return false;
  input.MarkUsed(at);
  owner->StartEasyBeat();
  return true;
}

bool kxPlAct_3_VUZ_Attack_L::Ctrl() {
  if (TryChain()) return true;
  return kxPlAct_3_VUZ_NormalAttack::Ctrl();
}

bool kxPlAct_3_VUZ_Attack_L::CtrlInput() {
  TryChain();
  return true;
}

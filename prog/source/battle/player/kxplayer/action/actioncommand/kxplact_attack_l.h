#pragma once
// Light attack (id 49). Once it has hit or been guarded, a fresh light press
// within "BufferFrame_ATK" frames chains it once into a standing light
// attack.

#include "battle/player/kxplayer/action/actioncommand/kxplact_normalattack.h"

class kxPlAct_Attack_L : public kxPlAct_NormalAttack {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Attack_L(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;
  bool CtrlInput() override;

  // The chain's test and request; true when the chained attack was
  // accepted.
  bool TryChain();

  // The attack hit or was guarded since it started.
  int32_t connected = 0;
};

// The EasyBeat chain's step of a light attack whose own window is open: a
// light press in the attack's input buffer, not held low, steps the
// fighter's chain; the press is used up and the chain runs. False while a
// chain already runs or no step is taken.
bool kxStepLightEasyBeatChain(kxPlayer* owner);

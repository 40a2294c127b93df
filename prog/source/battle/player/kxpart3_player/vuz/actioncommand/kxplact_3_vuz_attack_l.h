#pragma once
// The fighter's light attack (action 49): in the air, air, standing and
// crouching animations 261, 255 and 258. Once it has hit or been guarded, a
// fresh light press steps into the easy-beat chain.

#include <cstdint>

#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_normalattack.h"

class kxPlayer_3_VUZ;

class kxPlAct_3_VUZ_Attack_L : public kxPlAct_3_VUZ_NormalAttack {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_VUZ_Attack_L(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;
  bool CtrlInput() override;
  // The chain's step on a fresh light press; true when it was taken.
  bool TryChain();

  // The attack hit or was guarded since it began.
  int32_t chainOpen = 0;
};

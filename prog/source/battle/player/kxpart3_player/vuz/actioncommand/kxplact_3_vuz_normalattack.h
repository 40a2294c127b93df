#pragma once
// The fighter's normal attacks: in flight the crouching variant only when
// it has landed with the lever low; the bullets' base height standing again
// for any other variant; in the air (not flying) a chain light, medium,
// heavy, each once.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_normalattack.h"

class kxPlayer_3_VUZ;

class kxPlAct_3_VUZ_NormalAttack : public kxPlAct_NormalAttack {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_VUZ_NormalAttack(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void UpdateAirState(int32_t previousId, kxPlayerActionCommand* previous) override;

 protected:
  // The air chain: refused in the air (not flying) once the last air attack
  // is one of `blocking` (ids from `firstBlocked` to 51).
  bool AirChainAllows(int32_t firstBlocked) const;

  kxPlayer_3_VUZ* vuz = nullptr;
};

#pragma once
// Sealed attack in the air (id 150): the fighter is pushed back a little
// instead of attacking, then recovers in the air or lands.

#include "battle/player/kxplayer/action/actioncommand/kxplact_unableattack.h"

class kxPlAct_UnableAttackAir : public kxPlAct_UnableAttack {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kAirAnm = 206;  // "PL_ANM_DMG_AIR"
  // The duel frames after which the air recovery follows.
  static constexpr int32_t kRecoverAfter = 5;

  kxPlAct_UnableAttackAir(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;
};

#pragma once
// The VIQ form's sealed attack in the air (id 150): the form shakes in its
// standing pose instead of the air flinch.

#include "battle/player/kxplayer/action/actioncommand/kxplact_unableattackair.h"

class kxPlayer_7_YEK;

class kxPlAct_7_YEK_UnableAttackAir : public kxPlAct_UnableAttackAir {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kAnmStand = 41;

  kxPlAct_7_YEK_UnableAttackAir(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;

  kxPlayer_7_YEK* rider = nullptr;
};

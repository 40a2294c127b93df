#pragma once
// The VIQ form's sealed attack on the ground (id 149): the form shakes
// instead of flinching, standing or crouched, and the reaction lasts as
// long as the shake.

#include "battle/player/kxplayer/action/actioncommand/kxplact_unableattack.h"

class kxPlayer_7_YEK;

class kxPlAct_7_YEK_UnableAttack : public kxPlAct_UnableAttack {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kAnmStand = 41, kAnmCrouch = 44;

  kxPlAct_7_YEK_UnableAttack(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  kxPlayer_7_YEK* rider = nullptr;
};

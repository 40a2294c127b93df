#pragma once
// The sealed-attack reaction of a Stand-style fighter in the air (id 150):
// the common air reaction after the Stand is broken off at once. It is
// registered under the ground form's class record.
#include "battle/player/kxplayer/action/actioncommand/kxplact_unableattackair.h"

class kxPlayer_StandStyle;

class kxPlAct_UnableAttackAir_Stand : public kxPlAct_UnableAttackAir {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_UnableAttackAir_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_UnableAttackAir_Stand() override = default;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;

  kxPlayer_StandStyle* style;
};

#pragma once
// The sealed-attack reaction of a Stand-style fighter on the ground (id 149):
// the Stand's special move or attack is broken off at once.
#include "battle/player/kxplayer/action/actioncommand/kxplact_unableattack.h"

class kxPlayer_StandStyle;

class kxPlAct_UnableAttack_Stand : public kxPlAct_UnableAttack {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_UnableAttack_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_UnableAttack_Stand() override = default;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;

  kxPlayer_StandStyle* style;
};

// A special move of the Stand ends at once, else an attacking Stand goes
// back to its idle at once.
void kxInterruptStandAtOnce(kxPlayer_StandStyle* style);

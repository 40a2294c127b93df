#pragma once
// The special move of the horseback fighters (kind key "horsebackSpm"): a
// plain special move that keeps its owner as a horseback-style fighter for
// the moves derived from it.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlayer_HorsebackStyle;

class kxPlAct_SpecialMove_Horseback : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SpecialMove_Horseback(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);

  // The owner when it is a horseback-style fighter, else null.
  kxPlayer_HorsebackStyle* horsebackOwner = nullptr;
};

#pragma once
// Decorator "dirHoming": every frame the owner turns to face the opponent
// directly, unless "syncSetAnmOnly" is set. "syncStand" is kept for fighter
// code.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_DirHoming : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_DirHoming(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                         int32_t priority);
  bool Ctrl() override;
  bool ReadParameters(const cmnXmlElement* element) override;

  int32_t syncStand = 0;
  int32_t syncSetAnmOnly = 0;
};

#pragma once
// Decorator "contactExit": the owner's contact event (8) ends the move in
// neutral, stopping its movement ("resetVelocity") and restarting its
// height and fall ("resetGravity").

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_ContactExit : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_ContactExit(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                           const char* name, int32_t priority);
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  int32_t resetVelocity = 0;
  int32_t resetGravity = 0;
};

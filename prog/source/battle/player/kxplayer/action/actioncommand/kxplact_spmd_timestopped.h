#pragma once
// Decorator "timeStopped": the move is dropped (the owner back in neutral
// at once, its model's animation stopped) when the other side stops time
// ("timeEventType" 0, event 22) or skips it (1, event 23), unless
// "bSetNut" is cleared.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_TimeStopped : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_TimeStopped(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                           const char* name, int32_t priority);
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool ReadParameters(const cmnXmlElement* element) override;
  // The move is dropped: the owner back in neutral at once, its model's
  // animation stopped. Style decorators drop their second body too.
  virtual void OnTimeStopped();

  int32_t setNeutral = 1;
  int32_t timeEventType = 0;
};

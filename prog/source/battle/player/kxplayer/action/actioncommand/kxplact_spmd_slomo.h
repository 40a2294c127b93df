#pragma once
// Decorator "slomo": duel slow motion at "rate" for "duration" duel frames,
// started by the bits of "timing": 0x2 when the move starts, 0x1 when its
// attack hits (events 0, 24, 26), 0x4 when it is caught (event 4).

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_Slomo : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_Slomo(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                     int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool ReadParameters(const cmnXmlElement* element) override;
  void StartSlowMotion() const;

  int32_t timing = 0;
  float rate = 1.0f;
  int32_t duration = 30;
};

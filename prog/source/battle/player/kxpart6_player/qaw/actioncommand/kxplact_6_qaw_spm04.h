#pragma once
// A start, loop and end special move of fighter 6_QAW whose landing the
// animation can switch off: while the owner's landing flag is clear
// ("CAN_NOT_LAND") the move runs on through a landing; otherwise a landing
// plays the end animation ("endAnmID") or, without one, ends the move.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_simplesle.h"

class kxPlayer_6_QAW;

class kxPlAct_6_QAW_SPM04 : public kxPlAct_SPM_simpleSLE {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_6_QAW_SPM04(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_6_QAW_SPM04() override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;

  kxPlayer_6_QAW* qaw = nullptr;
};

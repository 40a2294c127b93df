#pragma once
// Special move 1 of the fighter ("7yek_spm01"): a start, loop and end
// move whose only motion event is its landing, which plays the end
// animation (or falls back without one).

#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_simplesle.h"

class kxPlAct_7_YEK_SPM1 : public kxPlAct_SPM_simpleSLE {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kEventLanded = 9;

  using kxPlAct_SPM_simpleSLE::kxPlAct_SPM_simpleSLE;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
};

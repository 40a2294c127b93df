#pragma once
// A special move that, started on the ground, carries attack flag 2048,
// and lands on its landing event; it keeps every motion event to itself.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_2_XEQ_SPM03 : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_2_XEQ_SPM03(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  static constexpr uint32_t kGroundStartFlag = 2048;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  // Only the flag goes; the special move's end steps are not run.
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
};

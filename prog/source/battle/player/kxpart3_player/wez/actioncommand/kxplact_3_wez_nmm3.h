#pragma once
// A WEZ special move (kind "Jjjj02") that starts only in the air at the top
// of a jump (no vertical speed); once its animation says so (motion event
// 11) it counts as an air move.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_3_WEZ_NMM3 : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_WEZ_NMM3(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);

  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool IsAirMove() override;
  bool IsExecutable(int32_t buttonKind) override;

  int32_t airFlag = 0;
};

#pragma once
// The member's launch-and-wait move ("5zev_spm02"): a start, loop and end
// that launches a skill object and goes to its end ("Ed") as soon as the
// object is gone, has hit the opponent, or the string lets the opponent
// go. Its end finishes an object that still flies.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_simplesle.h"

class kxPlayer_5_ZEV;

class kxPlAct_5_ZEV_SPM2 : public kxPlAct_SPM_simpleSLE {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_5_ZEV_SPM2(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_5_ZEV* zev = nullptr;
  int32_t skillObjectId = -1;
  int32_t finished = 0;
};

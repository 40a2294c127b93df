#pragma once
// The gunman's rush clash (action 130): on foot the common clash; riding,
// the horseback start (644) and loop (645). Cancels only into neutral.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_rushspeedcompare.h"

class kxPlayer_7_QAV;

class kxPlAct_7_QAV_RushSpeedCompare : public kxPlAct_RushSpeedCompare {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kRidingBeginAnm = 644;  // "PL_ANM_DEM_R_RUSH_BEGIN"
  static constexpr int32_t kRidingLoopAnm = 645;   // "PL_ANM_DEM_R_RUSH_LOOP"

  kxPlAct_7_QAV_RushSpeedCompare(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  // The command list of the animation the clash now plays.
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;

  kxPlayer_7_QAV* qav = nullptr;
};

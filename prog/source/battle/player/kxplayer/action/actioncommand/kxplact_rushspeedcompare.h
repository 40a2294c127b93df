#pragma once
// The rush clash (id 130): both fighters pound away at each other (start,
// then the loop) until the rush contest names a winner or a draw. The
// winner's finish (131) and the draw (132) share its start; only the
// neutral action interrupts any of the three.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_RushSpeedCompare : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kBeginAnm = 529;   // "PL_ANM_DEM_RUSH_BEGIN"
  static constexpr int32_t kLoopAnm = 530;    // "PL_ANM_DEM_RUSH_LOOP"
  static constexpr int32_t kFinishAnm = 531;  // "PL_ANM_DEM_RUSH_FINISH"
  static constexpr int32_t kDrawAnm = 532;    // "PL_ANM_DEM_RUSH_DRAW"

  kxPlAct_RushSpeedCompare(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool CanCancelInto(int32_t requestedId) override;
  bool Ctrl() override;

  // Starts a clash animation of the action's owner; without it the
  // neutral action follows at once and the answer is false.
  static bool StartClashAnm(kxPlayerActionCommand& action, int32_t anm);
};

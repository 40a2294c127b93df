#pragma once
// Decorator "5yuxLoopSpm" of the fighter of id 33: the loop move of a chain
// of special moves. It may start only while the chain is not finished and
// has run fewer than three loop moves; each start counts one. While it runs
// the style button (held, or pressed in the newest frame) keeps a shot
// cadence: a countdown that restarts at "shootInterval" each time it runs
// out while the Stand's shots are switched on, and rests at 0 without the
// button. A computer player presses it by its running step's general
// values instead: after "general1" frames, "general2" times, every
// "general3" frames.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

class kxPlayer_5_YUX;

class kxPlAct_5_YUX_SPMD_LoopSPM : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  // The style button's kind.
  static constexpr int32_t kShotButton = 9;

  kxPlAct_5_YUX_SPMD_LoopSPM(kxPlAct_SpecialMove* inner, kxPlayer_5_YUX* fighter, kxPlayerActionManager* manager,
                             const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_5_YUX* yux = nullptr;
  int32_t shootType = 0;
  int32_t shootInterval = 5;
  int32_t shotCountdown = 0;
  kxActionFrameCount cpuShotTimer;
  int32_t cpuShotsLeft = 0;
  int32_t cpuShotInterval = 0;

 private:
  // The shot of this step was asked for (button, or the computer's timer).
  bool IsShotWanted();
  void StepShot();
};

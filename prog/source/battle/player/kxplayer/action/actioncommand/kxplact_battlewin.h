#pragma once
// Win pose (id 145): one of the two win poses, drawn from the fighter's
// generator and switched when the duel's pairing record names the drawn
// one, with its lettering, at the world origin; the round end waits for
// `phase` 2.

#include "battle/player/kxplayer/action/actioncommand/kxplact_battlebegin.h"

class kxPlAct_BattleWin : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kIntro = kxPlAct_BattleBegin::kIntro;
  static constexpr int32_t kLoop = kxPlAct_BattleBegin::kLoop;
  static constexpr int32_t kHeld = kxPlAct_BattleBegin::kDone;
  static constexpr int32_t kFailed = kxPlAct_BattleBegin::kFailed;
  // "PL_ANM_DEM_WIN_01_ST" / "_LP" and "PL_ANM_DEM_WIN_02_ST" / "_LP".
  static constexpr int32_t kWin1 = 592;
  static constexpr int32_t kWin2 = 594;

  kxPlAct_BattleWin(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;

  // The pose for a draw of the generator: odd the second, even the first;
  // the other one when the duel's pairing record of both fighters names the
  // drawn pose's animation.
  virtual int32_t ChoosePose(uint32_t draw) const;

  // The phase word the round end reads: 0 playing, 1 looping, 2 held, 3
  // failed (the neutral action follows).
  int32_t phase = kIntro;
  int32_t waitFrames = kxPlAct_BattleBegin::kWaitFrames;
  kxUiSoundEffect* lettering = nullptr;
  int32_t winAnm = kWin1;
  int32_t loopAnm = kWin1 + 1;
};

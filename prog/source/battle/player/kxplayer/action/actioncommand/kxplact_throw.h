#pragma once
// Throw (id 127): a grab that, when its hit event catches the opponent,
// plays the throw animation while the opponent is held in its throw
// reaction. Holding back throws toward the back. A completed throw gives
// both fighters super-attack gauge and takes part of the thrown fighter's
// guard gauge.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Throw : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kAnmForwardGrab = 282, kAnmForwardThrow = 283;
  static constexpr int32_t kAnmBackGrab = 286, kAnmBackThrow = 287;
  // The battle direction that runs while the opponent is held.
  static constexpr int32_t kDirectionKind = 12;
  enum Phase : int32_t { kGrabbing = 0, kCaught = 1, kThrowing = 2 };

  kxPlAct_Throw(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;
  // The grab connected: the fighter becomes invincible, the hold direction
  // begins and the skill objects of both sides are removed.
  virtual void OnCatch();
  // The opponent this fighter still holds in its throw reaction, with no
  // next action asked for, is dropped to the ground.
  void ReleaseSeized();

  int32_t backThrow = 0;
  int32_t phase = kGrabbing;
  int32_t startFacing = 1;
};

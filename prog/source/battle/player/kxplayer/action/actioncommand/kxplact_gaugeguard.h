#pragma once
// The gauge guard (a special-move kind, key "gaugeGuard"): a guard that
// takes no guard damage while it drains the heart-heat gauge. It runs the
// states "Start" (animation 180), "Loop" (181; one frame's cost per duel
// frame while the guard is held) and "End" (182), then returns to neutral.
// A human holds the fourth button and back; a computer owner keeps it for
// its pattern's keep time. The loop ends once the gauge is empty.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_GaugeGuard : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kAnmStart = 180, kAnmLoop = 181, kAnmEnd = 182;

  kxPlAct_GaugeGuard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);

  // The fighter's permission, some gauge and the start animation.
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  // Event 13 (a guarded hit) shows the guard spark and shakes the model.
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  // The guard goes on this frame.
  bool IsGuardHeld() const;

  int32_t loopFrames = 0;

 protected:
  // The states' handlers; a fighter's gauge guard adds to them after
  // calling these.
  virtual void OnEnterStart(zokxString state);
  virtual void OnLeaveStart(zokxString state);
  virtual int32_t UpdateStart(int32_t argument);
  virtual void OnEnterLoop(zokxString state);
  virtual void OnLeaveLoop(zokxString state);
  virtual int32_t UpdateLoop(int32_t argument);
  virtual void OnEnterEnd(zokxString state);
  virtual int32_t UpdateEnd(int32_t argument);
};

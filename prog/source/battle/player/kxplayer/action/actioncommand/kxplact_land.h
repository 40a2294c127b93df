#pragma once
// The landing (id 12) from any airborne action: the stiffness air hits,
// air attacks and back jumps left becomes countdowns 3 and 4 of the action
// manager (a long one slows the middle of the landing animation), the guard
// power waits, and up held at the end takes off again at once.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Land : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Land(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool CtrlInterFrame() override;
  bool Ctrl() override;

  // A fighter class answers true to hold the landing past its animation.
  virtual bool HoldLanding() { return false; }
  // The chain at the animation's end: the next take-off or neutral.
  virtual void EndLanding();

  // Playback rate of the stretched middle of the landing.
  float rate = 1.0f;
  int32_t anmId = 109;
  // How far the stretch went: 0 not yet, 1 slowed, 2 back to normal.
  int32_t reserved = 0;
  // Set by the action the landing follows, in its End (which comes before
  // this Begin): the landing skips the stretch and plays at its
  // animation's normal speed. Begin takes it and clears it.
  int32_t flag = 0;
  int32_t hasStiffness = 0;
};

#pragma once
// The computer's controller of a fighter, as the fighter's actions see it:
// it hears of every accepted request and every change of action. The CPU
// opponent fills in the rest of the controller.

#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

struct kxDuelPracticeSettings;

class kxCpuPlayer {
 public:
  virtual ~kxCpuPlayer() = default;
  virtual void OnActionRequested(const kxPlayerActionRequest& pending) { (void)pending; }
  virtual void OnActionChanged(const kxPlayerActionRequest& previous, const kxPlayerActionRequest& current) {
    (void)previous, (void)current;
  }
  // The practice mode's settings of the controlled side.
  virtual void ApplyPracticeSettings(const kxDuelPracticeSettings& settings) { (void)settings; }
};

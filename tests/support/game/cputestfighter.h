// A fighter for tests of the computer opponent. Its action manager accepts
// every request the real checks allow with the cancel mask open, refuses the
// ids the test script names, and changes the current action when the test
// applies the accepted request or forces a change (a hit reaction, a
// landing). Its speed rate, its down state and whether a landing ends the
// computer's row are set by the test.
#pragma once

#include <cstdint>
#include <set>

#include "testfighter.h"

namespace testsupport {

class CpuTestFighter : public TestFighter {
 public:
  // The status conditions and the damage component made (the sequencer
  // reads the damage component's record of the fighter's own hits), the
  // cancel mask open.
  CpuTestFighter();

  bool CanChangeAction(const kxPlayerActionRequest& pending, const kxPlayerActionRequest& request) const override;
  float GetSpeedRate() const override { return speedRate; }
  bool IsCpuRowEndedByLanding() const override { return landingEndsRow; }

  // One decision frame with the cancel mask and a current attack's cancel
  // windows open: the controller's step
  // (DecideCpuAction), then the accepted request becomes the current
  // action. Answers what DecideCpuAction answered.
  int32_t Frame();
  // The result kind of the fighter's last attack as its damage component
  // keeps it (1 hit, 6 guarded, 0 none).
  void SetLastHitResult(int32_t result);
  int32_t CurrentId() const { return GetActionManager().GetCurrentId(); }

  std::set<int32_t> refused;
  float speedRate = 1.0f;
  bool landingEndsRow = true;
};

}  // namespace testsupport

#include <gtest/gtest.h>

#include <vector>

#include "base/rxclock.h"
#include "input/input.h"
#include "input/rxpadmanager.h"
#include "input/rxpadstatebase.h"
#include "os/os.h"

namespace {

struct BareState : rxPadStateBase {
  void Update() override {}
};

TEST(PadStateBase, DeadZoneAndThresholds) {
  struct Row {
    const char* name;
    float lx, ly, rx, ry, lt, rt;
    bool withTriggers;
    std::uint32_t held;
    float lxAfter;
  };
  const Row rows[] = {
      {"stick x -0.5 is left", -0.5f, 0, 0, 0, 0, 0, true, kRxPadLeftStickLeft, -0.5f},
      {"stick x -0.3 is nothing", -0.3f, 0, 0, 0, 0, 0, true, 0, -0.3f},
      {"stick x 0.1 is zeroed", 0.1f, 0, 0, 0, 0, 0, true, 0, 0.0f},
      {"stick x 0.12 is kept", 0.12f, 0, 0, 0, 0, 0, true, 0, 0.12f},
      {"stick y 0.41 is up", 0, 0.41f, 0, 0, 0, 0, true, kRxPadLeftStickUp, 0},
      {"stick at 0.4 exactly is nothing", 0.4f, -0.4f, 0, 0, 0, 0, true, 0, 0.4f},
      {"right stick down and right", 0, 0, 0.9f, -0.9f, 0, 0, true, kRxPadRightStickRight | kRxPadRightStickDown, 0},
      {"trigger 0.15 exactly is nothing", 0, 0, 0, 0, 0.15f, 0.15f, true, 0, 0},
      {"trigger 0.16 sets its bit", 0, 0, 0, 0, 0.16f, 0, true, kRxPadLeftTrigger, 0},
      {"right trigger", 0, 0, 0, 0, 0, 1.0f, true, kRxPadRightTrigger, 0},
      {"triggers ignored when not asked", 0, 0, 0, 0, 1.0f, 1.0f, false, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    BareState s;
    s.leftX = row.lx, s.leftY = row.ly, s.rightX = row.rx, s.rightY = row.ry;
    s.leftTrigger = row.lt, s.rightTrigger = row.rt;
    s.held = 0x1;  // bits are only added
    s.ApplyDeadZone();
    s.AddDirectionBits(row.withTriggers);
    EXPECT_EQ(s.held, row.held | 0x1);
    EXPECT_FLOAT_EQ(s.leftX, row.lxAfter);
    EXPECT_FLOAT_EQ(s.leftTrigger, row.lt);
  }
}

// A pad record fed by a scripted controller, with the clock under the test's control.
class PadRepeatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rxInitClock();
    clock.AdvanceMilliseconds(1000);
    platform::input::SetPadBackend(&backend);
    backend.controllers[0].connected = true;
    rxPadStateBase::SetRepeat(200, 30);
    pads.Initialize();
  }
  void TearDown() override {
    rxPadStateBase::SetRepeat(0, 0);
    platform::input::SetPadBackend(nullptr);
    rxTermClock();
  }
  // Runs updates every `step` ms from press to release; returns the times
  // (ms after the press) at which button A repeated.
  std::vector<std::uint32_t> HoldA(std::uint32_t holdMs, const std::vector<std::uint32_t>& steps) {
    std::vector<std::uint32_t> repeats;
    backend.controllers[0].state.buttons = platform::input::kControllerA;
    std::uint32_t t = 0;
    std::size_t i = 0;
    for (;;) {
      pads.Update();
      if (pads.GetState(0)->repeat & 0x10) repeats.push_back(t);
      const std::uint32_t step = steps[i < steps.size() - 1 ? i++ : i];
      if (t + step >= holdMs) break;
      t += step;
      clock.AdvanceMilliseconds(step);
    }
    backend.controllers[0].state.buttons = 0;
    clock.AdvanceMilliseconds(10);
    pads.Update();
    return repeats;
  }

  os::FakeClock clock{5'000'000};
  platform::input::ScriptedPadBackend backend;
  rxPadManager pads;
};

TEST_F(PadRepeatTest, RepeatsOnPressAfterDelayThenPerInterval) {
  EXPECT_EQ(HoldA(300, {10}), (std::vector<std::uint32_t>{0, 200, 230, 260, 290}));
  // Released, then pressed again: repeats at once.
  EXPECT_EQ(HoldA(20, {10}), std::vector<std::uint32_t>{0});
}

TEST_F(PadRepeatTest, LongFrameRepeatsOnceAndKeepsPhase) {
  // 0, then frames of 10 ms up to 200, one 75 ms frame (to 275), then 5 ms frames.
  std::vector<std::uint32_t> steps(20, 10);
  steps.push_back(75);
  steps.push_back(5);
  EXPECT_EQ(HoldA(300, steps), (std::vector<std::uint32_t>{0, 200, 275, 290}));
}

TEST_F(PadRepeatTest, NoRepeatWhileDelayOrIntervalIsZero) {
  rxPadStateBase::SetRepeat(200, 0);
  EXPECT_TRUE(HoldA(300, {10}).empty());
}

}  // namespace

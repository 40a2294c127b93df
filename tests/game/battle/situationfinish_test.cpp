#include <gtest/gtest.h>

#include "battle/kxsituationfinish.h"
#include "duelframe.h"
#include "kxframework.h"
#include "math/kxcollisionmanager.h"

namespace {

using testsupport::DuelFrame;

// How many event dispatches after the send an event arrives (0: at once).
TEST(DuelEvents, DelaysWaitOneMoreFrameOnEvenDuelFramesAt60) {
  struct Case {
    const char* name;
    uint32_t rate;
    int32_t duelFrame;
    int32_t delay;
    int32_t arrivesAfter;
  } const cases[] = {
      {"60 fps, even frame, delay 0", 60, 4, 0, 2}, {"60 fps, odd frame, delay 0", 60, 5, 0, 1},
      {"60 fps, even frame, delay 3", 60, 6, 3, 5}, {"60 fps, even frame, at once", 60, 4, -1, 0},
      {"30 fps, even frame, delay 0", 30, 4, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DuelFrame f(c.rate);
    f.Duel().GetTimerManager().allFrames = c.duelFrame;
    kxPostEventTo("Probe", c.delay, 7);
    int32_t dispatches = 0;
    while (f.EventsNamed("Probe").empty() && dispatches < 10) {
      f.DispatchEvents();
      ++dispatches;
    }
    EXPECT_EQ(dispatches, c.arrivesAfter);
    ASSERT_EQ(f.EventsNamed("Probe").size(), 1u);
    EXPECT_EQ(f.EventsNamed("Probe")[0].args, std::vector<int32_t>{7});
  }
}

TEST(DuelEvents, CollisionsRunOnOddDuelFramesOnly) {
  DuelFrame f(60);
  kxCollisionManager collision;
  kxFramework::Get().collision = &collision;
  for (int32_t frame = 0; frame < 6; ++frame) {
    SCOPED_TRACE(frame);
    kxDuelCollisionTaskController::CtrlExecutionTask();
    EXPECT_EQ(collision.GetExecuteFlag(), frame % 2);
    f.Step();
  }
  kxFramework::Get().collision = nullptr;
  kxDuelCollisionTaskController::CtrlExecutionTask();  // no collision manager: nothing
}

}  // namespace

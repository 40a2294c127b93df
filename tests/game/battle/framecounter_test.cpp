#include <gtest/gtest.h>

#include <vector>

#include "battle/player/kxcharacter_base/kxframecounter.h"

namespace {

TEST(FrameCounter, StartsAtZeroWithAWholeFrameStep) {
  const kxFrameCounter counter;
  EXPECT_EQ(counter.frame, 0);
  EXPECT_EQ(counter.position, 0);
  EXPECT_EQ(counter.step, 256);
  EXPECT_EQ(counter.changed, 0);
}

TEST(FrameCounter, AdvancesInFractionalSteps) {
  struct Advance {
    int32_t frame, previousFrame, position, changed;
  };
  struct Case {
    const char* what;
    int32_t reset;
    int32_t step;
    std::vector<Advance> advances;
  };
  const Case cases[] = {
      {"count down one frame", 5, -256, {{4, 5, 1024, 1}}},
      {"half a frame per advance", 0, 128, {{0, 0, 128, 0}, {1, 0, 256, 1}}},
      {"below zero rounds toward minus infinity", 0, -128, {{-1, 0, -128, 1}, {-1, -1, -256, 0}}},
      {"step 0 never moves", 3, 0, {{3, 3, 768, 0}, {3, 3, 768, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kxFrameCounter counter;
    counter.step = c.step;
    counter.Reset(c.reset);
    EXPECT_EQ(counter.changed, 1);
    EXPECT_EQ(counter.step, c.step);  // the reset keeps the step
    for (const Advance& expected : c.advances) {
      const int32_t before = counter.position;
      counter.Advance(counter.step);
      EXPECT_EQ(counter.frame, expected.frame);
      EXPECT_EQ(counter.previousFrame, expected.previousFrame);
      EXPECT_EQ(counter.position, expected.position);
      EXPECT_EQ(counter.previousPosition, before);
      EXPECT_EQ(counter.changed, expected.changed);
    }
  }
}

}  // namespace

// The render thread's CPU time per pass in the bridge's statistics: one
// entry per pass (sequence) that held commands in the executed frame, in
// execution order, summed over the frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/rxdevice.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxpassstats.h"
#include "renderer/rxrenderer.h"

namespace {

void Nothing(rxDevice*, gpu::Device*, void*) {}

class BridgePassTimes : public ::testing::Test {
 protected:
  void SetUp() override {
    zorxSetRenderEngineHooks(nullptr);
    rxSetDeviceBackend(gpu::Backend::Null);
    ASSERT_EQ(zorxInitialize(64, 32, 0, 0x80, 1), 0);
    ASSERT_NE(rxRenderer::Get(), nullptr);
  }
  void TearDown() override {
    zorxSetPassTiming(false);
    zorxTerminate();
    rxSetDeviceBackend(gpu::Backend::GL);
  }
  // Records one frame whose passes hold `commands[i]` function commands
  // each (a pass of none is a sequence nothing draws in), flips it, and
  // flips once more so that it has executed.
  void RunFrame(const std::vector<int>& commands) {
    for (size_t i = 0; i < commands.size(); ++i) {
      if (i != 0) zorxNextSequence();
      // Commands of one pass at different stages sort apart but stay one pass.
      for (int c = 0; c < commands[i]; ++c)
        if (c % 2 == 0)
          zorxEnqueueFunction(&Nothing, nullptr);
        else
          zorxEnqueueFunctionStage2(&Nothing, nullptr);
    }
    zorxFlip();
    zorxFlip();
  }
};

TEST_F(BridgePassTimes, OneEntryPerPassThatRan) {
  zorxPassStats stats;
  RunFrame({1, 1});
  EXPECT_FALSE(zorxGetPassStats(&stats)) << "nothing is timed until asked";
  EXPECT_TRUE(stats.lastMicroseconds.empty());

  zorxSetPassTiming(true);
  const struct {
    std::vector<int> commands;
    size_t passes;
  } frames[] = {
      {{1}, 1}, {{2, 1, 3}, 3}, {{1, 0, 0, 2}, 2}, {{4, 1, 1, 1, 1}, 5}, {{}, 0},
  };
  for (const auto& f : frames) {
    RunFrame(f.commands);
    ASSERT_TRUE(zorxGetPassStats(&stats));
    EXPECT_EQ(stats.lastMicroseconds.size(), f.passes) << "a frame of " << f.commands.size() << " sequences";
    // The null device keeps timestamps, one tick apart: the GPU's times
    // come pass for pass beside the render thread's.
    EXPECT_EQ(stats.lastGpuMicroseconds.size(), f.passes) << "a frame of " << f.commands.size() << " sequences";
  }
  EXPECT_GE(stats.gpuFrames, std::size(frames) - 1) << "every frame that ran a pass has GPU times";
  EXPECT_EQ(stats.totalGpuMicroseconds.size(), 5u);
  EXPECT_GE(stats.frames, std::size(frames));
  // The sums run over the most passes any frame had, each at least the
  // last frame's time of that pass.
  EXPECT_EQ(stats.totalMicroseconds.size(), 5u);
  for (size_t i = 0; i < stats.lastMicroseconds.size(); ++i)
    EXPECT_GE(stats.totalMicroseconds[i], stats.lastMicroseconds[i]);

  zorxSetPassTiming(false);
  EXPECT_FALSE(zorxGetPassStats(&stats)) << "turning timing off empties the statistics";
  RunFrame({1, 1});
  EXPECT_FALSE(zorxGetPassStats(&stats));
}

}  // namespace

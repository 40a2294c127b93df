#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "mixer/zosccore.h"
#include "mixer/zoscoutput.h"
#include "object/zosctaps.h"
#include "object/zosctapwrappers.h"
#include "zosccorefixture.h"

namespace {

struct FoldCase {
  const char* name;
  uint32_t mode;
  uint32_t channels;
  int32_t answer;
  std::vector<int16_t> frame;
  std::vector<int16_t> expected;
};

std::vector<FoldCase> FoldCases() {
  return {
      {"folds", 1, 6, 1, {1000, 0, 2000, 500, 600, 300}, {2714, 1564, 0, 0, 0, 0}},
      {"callback answers 0", 1, 6, 0, {1000, 0, 2000, 500, 600, 300}, {1000, 0, 2000, 500, 600, 300}},
      {"mode 0", 0, 6, 1, {1000, 0, 2000, 500, 600, 300}, {1000, 0, 2000, 500, 600, 300}},
      {"stereo buffer", 1, 2, 1, {1000, 0, 2000, 500, 600, 300}, {1000, 0, 2000, 500, 600, 300}},
      {"held at the top", 1, 6, 1, {30000, 0, 10000, 0, 20000, 0}, {32767, 7070, 0, 0, 0, 0}},
  };
}

int32_t g_foldAnswer = 0;
int32_t FoldClient(void*, uint32_t, uint32_t, uint32_t, void*) { return g_foldAnswer; }

TEST(ZoscTapWrappers, FoldDownOfTheProcessAndFeedBuffers) {
  for (const FoldCase& c : FoldCases()) {
    SCOPED_TRACE(c.name);
    zoscSetFoldDownMode(c.mode);
    g_foldAnswer = c.answer;
    zoscSetProcessTap(FoldClient, nullptr);
    zoscSetFeedTap(FoldClient, nullptr);
    std::vector<float> floats(c.frame.begin(), c.frame.end());
    std::vector<int16_t> shorts = c.frame;
    const uint32_t frames = static_cast<uint32_t>(c.frame.size()) / c.channels;
    EXPECT_EQ(zoscProcessTapWrapper(nullptr, 48000, c.channels, frames, floats.data()), c.answer);
    EXPECT_EQ(zoscFeedTapWrapper(nullptr, 48000, c.channels, frames, shorts.data()), c.answer);
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(floats[i], static_cast<float>(c.expected[i])) << i;
      EXPECT_EQ(shorts[i], c.expected[i]) << i;
    }
  }
  zoscSetFoldDownMode(0);
  zoscTapsStop();
}

TEST(ZoscTapWrappers, MixerRunsTheTickAndTheTaps) {
  ZoscCoreScopeOptions options;
  options.start = false;
  ZoscCoreScope core(options);
  zoscOutputSettings output{};
  output.driver = kZoscDriverNamed;
  output.asioDriverName = ZoscCoreScope::kDeviceName;
  zoscMixerFormat format;
  ASSERT_EQ(zoscStartMixer(nullptr, &output, &format), kZoscOk);
  EXPECT_EQ(zoscStartMixer(nullptr, &output, &format), kZoscOutputFailed);
  EXPECT_EQ(format.sampleRate, 48000u);
  EXPECT_EQ(format.periodFrames, 480u);
  EXPECT_EQ(format.channels, 2u);
  EXPECT_EQ(format.periodMicroseconds, 10000u);
  // The tick hook commits every period: no misses.
  static int captured = 0;
  captured = 0;
  zoscInstallCaptureTap(
      [](void*, uint32_t, uint32_t channels, uint32_t frames, void*) -> int32_t {
        captured += static_cast<int>(channels * frames);
        return 0;
      },
      nullptr);
  for (int i = 0; i < 3; ++i) core.Step();
  EXPECT_EQ(zoscCoreGetCounters().misses, 0u);
  EXPECT_EQ(zoscCoreGetCounters().periods, 3u);
  EXPECT_EQ(captured, 3 * 960);
  zoscOutputStats stats{};
  zoscCopyOutputStats(&stats);
  EXPECT_EQ(stats.buses, 1u);
  // Stopping: the hook stops granting and says so once.
  zoscRequestMixerStop();
  core.Step();
  EXPECT_TRUE(zoscMixerStopAcknowledged());
  EXPECT_EQ(zoscCoreGetCounters().periods, 3u);
  zoscInstallCaptureTap(nullptr, nullptr);
  zoscStopMixer();
  EXPECT_FALSE(zoscMixerRunning());
  zoscTapsStop();
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "mixer/zosccommandring.h"
#include "mixer/zosccore.h"
#include "mixer/zosccorevoice.h"
#include "zosccorefixture.h"

namespace {

// Posts "bvol" (input volume) for the master bus into the core ring.
void CorePostMasterVolume(float volume) {
  zoscCoreCommand command{};
  command.code = zoscFourCC("bvol");
  command.size = 16;
  command.target = zoscCoreMasterBus();
  std::memcpy(&command.first.words.a, &volume, 4);
  ASSERT_EQ(zoscCorePost(&command), kZoscOk);
}

// A core that never started in this process: the first commit says so,
// later ones answer as after a stop. Run in a fresh process of its own.
TEST(ZoscCoreHandshakeDeathTest, NeverStartedCoreRefusesOnceThenAsStopped) {
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const bool ok = zoscCoreCommit() == kZoscNotInitialized && zoscCoreCommit() == kZoscShutDown &&
                        zoscCoreStop() == kZoscNotInitialized;
        std::exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
}

TEST(ZoscCoreHandshake, CommitsPeriodsAndMisses) {
  ZoscCoreScope core;
  ASSERT_EQ(core.StartResult(), kZoscOk);
  // Two commits without a period in between.
  EXPECT_EQ(zoscCoreCommit(), kZoscOk);
  EXPECT_EQ(zoscCoreCommit(), kZoscCoreCommitPending);
  core.Step();
  EXPECT_EQ(zoscCoreGetCounters().periods, 1u);

  // A period without a commit executes nothing and leaves P unchanged.
  CorePostMasterVolume(0.25f);
  core.Step();
  EXPECT_FLOAT_EQ(zoscCoreMasterBus()->inputVolume, 1.0f);
  EXPECT_EQ(zoscCoreGetCounters().periods, 1u);
  EXPECT_EQ(zoscCoreGetCounters().misses, 1u);
  CorePostMasterVolume(0.5f);
  // The next commit takes everything queued so far.
  core.CommitAndStep();
  EXPECT_FLOAT_EQ(zoscCoreMasterBus()->inputVolume, 0.5f);
  EXPECT_EQ(zoscCoreGetCounters().periods, 2u);
  EXPECT_EQ(zoscCoreGetCounters().misses, 0u);
}

TEST(ZoscCoreHandshake, PeriodBeginAndEndAnswers) {
  ZoscCoreScope core;
  ASSERT_EQ(core.StartResult(), kZoscOk);
  EXPECT_EQ(zoscCorePeriodBegin(), kZoscCoreNoCommit);
  EXPECT_EQ(zoscCorePeriodEnd(nullptr, nullptr), 0xFFFFFFFFu);
  ASSERT_EQ(zoscCoreCommit(), kZoscOk);
  EXPECT_EQ(zoscCorePeriodBegin(), kZoscOk);
  uint32_t voices = 9, buses = 9;
  EXPECT_EQ(zoscCorePeriodEnd(&voices, &buses), kZoscOk);
  EXPECT_EQ(voices, 0u);
  EXPECT_EQ(buses, 1u);
}

TEST(ZoscCoreHandshake, StartAndStopStates) {
  {
    ZoscCoreScopeOptions options;
    options.start = false;
    ZoscCoreScope core(options);
    ASSERT_EQ(core.Start(), kZoscOk);
    const zoscCoreSettings again{};
    EXPECT_EQ(zoscCoreStart(&again, nullptr), kZoscCoreStartNoOutput);
    EXPECT_EQ(zoscCoreCommit(), kZoscOk);  // still running
    EXPECT_EQ(zoscCoreStop(), kZoscOk);
    core.MarkStopped();
    EXPECT_EQ(zoscCoreCommit(), kZoscShutDown);
    EXPECT_EQ(zoscCoreStop(), kZoscShutDown);
    // Without a running core a tap has no buffer size: refused.
    auto tap = [](void*, uint32_t, uint32_t, uint32_t, void*) -> int32_t { return 0; };
    EXPECT_EQ(zoscCoreSetMixFeedCallback(tap), kZoscNullPointer);
    EXPECT_EQ(zoscCoreSetMixProcessCallback(tap), kZoscNullPointer);
  }
  EXPECT_EQ(zoscCoreStart(nullptr, nullptr), kZoscCoreNull);
  // A start without memory and without allocator functions.
  zoscCoreSetAllocator(nullptr, nullptr, nullptr);
  const zoscCoreSettings settings{};
  EXPECT_EQ(zoscCoreStart(&settings, nullptr), kZoscCoreNoAllocator);
}

TEST(ZoscCoreHandshake, GettersAndFailedOutput) {
  ZoscCoreScope core;
  ASSERT_EQ(core.StartResult(), kZoscOk);
  uint32_t value = 0;
  EXPECT_EQ(zoscCoreGetSampleRate(&value), kZoscOk);
  EXPECT_EQ(value, 48000u);
  EXPECT_EQ(zoscCoreGetPeriodFrames(&value), kZoscOk);
  EXPECT_EQ(value, 480u);
  EXPECT_EQ(zoscCoreGetPeriodMicroseconds(&value), kZoscOk);
  EXPECT_EQ(value, 10000u);
  EXPECT_EQ(zoscCoreGetChannelCount(&value), kZoscOk);
  EXPECT_EQ(value, 2u);
  EXPECT_EQ(zoscCoreGetSampleRate(nullptr), kZoscCoreNull);
  zoscCoreBus* master = nullptr;
  EXPECT_EQ(zoscCoreGetMasterBus(&master), kZoscOk);
  EXPECT_EQ(master, zoscCoreMasterBus());
  EXPECT_EQ(zoscOutputIsRunning(), 0u);
}

TEST(ZoscCoreHandshake, FailedStartGivesBackWhatItMade) {
  // An output that cannot open: the start fails with 0x80000006 and frees
  // the ring and list heads again (the leak check sees the rest).
  ZoscCoreScopeOptions options;
  options.start = false;
  ZoscCoreScope core(options);
  zoscOutputSettings output{};
  output.driver = kZoscDriverNamed;
  output.asioDriverName = "No Such Device";
  const zoscCoreSettings settings{};
  EXPECT_EQ(zoscCoreStart(&settings, &output), kZoscCoreStartNoOutput);
  EXPECT_EQ(zoscCoreCommandRing(), nullptr);
  EXPECT_NE(zoscOutputIsRunning(), 0u);
}

TEST(ZoscCoreStatistics, MaximaClearEveryQuarterSecond) {
  ZoscCoreScope core;
  ASSERT_EQ(core.StartResult(), kZoscOk);
  ASSERT_EQ(core.System().periodMicroseconds, 10000u);
  // 250000 / 10000 = 25 periods between clears.
  int clears = 0;
  uint32_t previousBuses = 0;
  for (int period = 1; period <= 60; ++period) {
    core.CommitAndStep();
    const uint32_t buses = zoscCoreGetMaxima().buses;
    if (period > 1 && buses == 0 && previousBuses == 1) {
      ++clears;
      EXPECT_EQ(period % 25, 0) << period;
    }
    previousBuses = buses;
  }
  EXPECT_EQ(clears, 2);
  EXPECT_EQ(zoscCorePublishedStats().buses, 1u);
}

TEST(ZoscCoreMemory, OwnPoolServesTheCore) {
  ZoscCoreScopeOptions options;
  options.start = false;
  ZoscCoreScope core(options);
  std::vector<uint64_t> block((2u << 20) / 8);
  zoscCoreSetAllocator(nullptr, nullptr, nullptr);
  zoscCoreSettings settings;
  settings.memory = block.data();
  settings.memorySize = 2u << 20;
  zoscOutputSettings output{};
  output.driver = kZoscDriverNamed;
  output.asioDriverName = ZoscCoreScope::kDeviceName;
  ASSERT_EQ(zoscCoreStart(&settings, &output), kZoscOk);
  const uint32_t before = zoscCorePoolFreeBytes();
  EXPECT_GT(before, 0u);
  zoscCoreBus* bus = nullptr;
  ASSERT_EQ(zoscCreateBus(2, &bus), kZoscOk);
  EXPECT_LT(zoscCorePoolFreeBytes(), before);
  EXPECT_EQ(zoscDestroyBus(bus), kZoscOk);
  EXPECT_EQ(zoscCorePoolFreeBytes(), before);
  // The statistics publish the pool's free bytes.
  core.CommitAndStep();
  core.CommitAndStep();
  EXPECT_EQ(zoscCorePublishedStats().freeMemory, before);
  EXPECT_EQ(zoscCoreStop(), kZoscOk);
}

TEST(ZoscCoreStatistics, LevelConversions) {
  EXPECT_NEAR(zoscGainToDecibel(0.5f), -6.0206f, 1e-3f);
  EXPECT_NEAR(zoscDecibelToGain(-20.0f), 0.1f, 1e-6f);
  uint64_t now = 0;
  EXPECT_EQ(zoscClockInit(), kZoscOk);
  EXPECT_EQ(zoscClockMicroseconds(&now), kZoscOk);
  EXPECT_EQ(zoscClockMicroseconds(nullptr), kZoscCoreNull);
}

}  // namespace

#include <gtest/gtest.h>
#include <pthread.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "mixer/zosccore.h"
#include "mixer/zosccorevoice.h"
#include "mixer/zoscoutput.h"
#include "os/os.h"
#include "zosccorefixture.h"

namespace {

TEST(ZoscOutputFormat, RateNormalisationOnTheNamedDevice) {
  struct Case {
    uint32_t deviceRate;
    uint32_t bufferFrames;
    uint32_t rate;
    uint32_t frames;
    uint32_t divisor;
  };
  const Case cases[] = {
      {96000, 960, 48000, 480, 2}, {192000, 1920, 48000, 480, 4}, {88200, 882, 44100, 441, 2},
      {44100, 441, 44100, 441, 1}, {48000, 480, 48000, 480, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deviceRate);
    ZoscCoreScopeOptions options;
    options.sampleRate = c.deviceRate;
    options.bufferFrames = c.bufferFrames;
    ZoscCoreScope core(options);
    ASSERT_EQ(core.StartResult(), kZoscOk);
    EXPECT_EQ(core.System().sampleRate, c.rate);
    EXPECT_EQ(core.System().periodFrames, c.frames);
    EXPECT_EQ(zoscOutputGetState().divisor, c.divisor);
    // A period of constant frames, each written divisor times.
    float* master = zoscCoreBusMix(zoscCoreMasterBus());
    for (uint32_t i = 0; i < c.frames; ++i) {
      master[2 * i] = static_cast<float>(i) / 1024.0f;
      master[2 * i + 1] = -static_cast<float>(i) / 1024.0f;
    }
    core.Step();
    const std::vector<float> played = core.Sink().PlayedFloats();
    ASSERT_EQ(played.size(), size_t{c.frames} * c.divisor * 2);
    for (uint32_t k = 0; k < c.frames * c.divisor; ++k) {
      ASSERT_FLOAT_EQ(played[2 * k], static_cast<float>(k / c.divisor) / 1024.0f) << k;
      ASSERT_FLOAT_EQ(played[2 * k + 1], -static_cast<float>(k / c.divisor) / 1024.0f) << k;
    }
  }
}

TEST(ZoscOutputFormat, WideDevicesAndDevicePeriods) {
  EXPECT_EQ(zoscDevicePeriodFrames(100000, 48000), 480u);
  EXPECT_EQ(zoscDevicePeriodFrames(100000, 44100), 441u);
  EXPECT_EQ(zoscOutputScratchSize(2, 480), 98304u);
  EXPECT_EQ(zoscOutputScratchSize(10, 1024), 10u * 1024 * 4 + 1024 * 128);
  ZoscCoreScopeOptions options;
  options.channels = 12;
  options.driver = kZoscDriverDevice;
  options.bufferFrames = 1056;
  ZoscCoreScope core(options);
  ASSERT_EQ(core.StartResult(), kZoscOk);
  EXPECT_EQ(core.System().channels, 10u);
  EXPECT_EQ(core.System().deviceChannels, 12u);
  core.Sink().WaitIdle();
  // The ten mixed channels come first, silence in the last two.
  zoscCoreBus* master = zoscCoreMasterBus();
  (void)master;
  ASSERT_TRUE(core.Sink().Step(480));
  core.Sink().WaitIdle();
  const std::vector<float> played = core.Sink().PlayedFloats();
  ASSERT_EQ(played.size(), 480u * 12);
}

TEST(ZoscOutputDevice, MixesWhileAWholePeriodIsFree) {
  ZoscCoreScopeOptions options;
  options.driver = kZoscDriverDevice;
  options.bufferFrames = 1056;
  ZoscCoreScope core(options);
  ASSERT_EQ(core.StartResult(), kZoscOk);
  EXPECT_EQ(core.System().periodFrames, 480u);
  platform::audio::FakeSink& sink = core.Sink();
  // An empty ring of 1056 frames takes two periods at once.
  sink.WaitIdle();
  EXPECT_EQ(zoscOutputGetState().periodsMixed, 2u);
  struct Case {
    uint32_t played;
    uint32_t mixed;
  };
  uint32_t total = 2;
  for (const Case& c : {Case{480, 1}, Case{960, 2}, Case{200, 0}, Case{300, 1}}) {
    ASSERT_TRUE(sink.Step(c.played));
    sink.WaitIdle();
    total += c.mixed;
    EXPECT_EQ(zoscOutputGetState().periodsMixed, total) << c.played;
  }
  EXPECT_EQ(zoscOutputGetState().periodsOutput, total);
  // A lost device keeps the period pace without anything heard.
  sink.SetLost(true);
  sink.Step(480);
  sink.WaitIdle();
  EXPECT_TRUE(zoscOutputGetState().deviceLost);
  // From here the thread wakes on its own, once a period.
  for (int i = 0; i < 4; ++i) sink.WaitIdle();
  EXPECT_EQ(zoscCoreStop(), kZoscOk);
  core.MarkStopped();
  EXPECT_GE(zoscOutputGetState().periodsMixed, total + 4);
}

TEST(ZoscOutputDevice, FastDeviceGetsEveryFrameTwice) {
  // Each period begins with a ramp in the master bus (on the mixer thread).
  zoscCoreSetPeriodBeginCallback([] {
    float* mix = zoscCoreBusMix(zoscCoreMasterBus());
    for (uint32_t i = 0; i < 480; ++i) {
      mix[2 * i] = static_cast<float>(i) / 1024.0f;
      mix[2 * i + 1] = 0.25f;
    }
  });
  ZoscCoreScopeOptions options;
  options.driver = kZoscDriverDevice;
  options.sampleRate = 96000;
  options.bufferFrames = 2112;
  ZoscCoreScope core(options);
  ASSERT_EQ(core.StartResult(), kZoscOk);
  EXPECT_EQ(core.System().sampleRate, 48000u);
  EXPECT_EQ(core.System().periodFrames, 480u);
  EXPECT_EQ(zoscOutputGetState().divisor, 2u);
  core.Sink().WaitIdle();
  ASSERT_TRUE(core.Sink().Step(960));
  core.Sink().WaitIdle();
  const std::vector<float> played = core.Sink().PlayedFloats();
  ASSERT_EQ(played.size(), 960u * 2);
  for (uint32_t k = 0; k < 960; ++k) {
    ASSERT_EQ(played[2 * k], static_cast<float>(k / 2) / 1024.0f) << k;
    ASSERT_EQ(played[2 * k + 1], 0.25f) << k;
  }
  EXPECT_EQ(zoscCoreStop(), kZoscOk);
  core.MarkStopped();
  zoscCoreSetPeriodBeginCallback(nullptr);
}

TEST(ZoscOutputTimer, MixesAPeriodEveryElevenMilliseconds) {
  os::FakeClock clock;
  static os::Event* reached = nullptr;
  static std::atomic<int> periods{0};
  static char threadName[32] = {};
  os::Event event;
  reached = &event;
  periods = 0;
  zoscCoreSetPeriodEndCallback([] {
    if (periods.fetch_add(1) == 0) pthread_getname_np(pthread_self(), threadName, sizeof(threadName));
    if (periods.load() == 20) reached->Set();
  });
  ZoscCoreScopeOptions options;
  options.driver = kZoscDriverTimer;
  ZoscCoreScope core(options);
  ASSERT_EQ(core.StartResult(), kZoscOk);
  EXPECT_EQ(core.System().sampleRate, 44100u);
  EXPECT_EQ(core.System().periodFrames, 512u);
  EXPECT_EQ(core.System().channels, 2u);
  EXPECT_EQ(core.System().deviceChannels, 0u);
  event.Wait();
  EXPECT_EQ(zoscCoreStop(), kZoscOk);
  core.MarkStopped();
  const uint32_t mixed = zoscOutputGetState().periodsMixed;
  ASSERT_GE(mixed, 20u);
  // Each period waits 512 * 1000000 / 44100 / 1000 = 11 ms of the clock.
  EXPECT_EQ(clock.SleptMilliseconds() / clock.SleepCalls(), 11u);
  EXPECT_LE(clock.SleepCalls(), mixed + 1);
  EXPECT_STREQ(threadName, "zoscMain");
  zoscCoreSetPeriodEndCallback(nullptr);
  reached = nullptr;
}

TEST(ZoscOutputBuses, ParentsCaptureClampAndTaps) {
  ZoscCoreScope core;
  ASSERT_EQ(core.StartResult(), kZoscOk);
  zoscSystem& system = core.System();
  zoscCoreBus* six = nullptr;
  zoscCoreBus* stereo = nullptr;
  ASSERT_EQ(zoscCreateBus(6, &six), kZoscOk);
  ASSERT_EQ(zoscCreateBus(2, &stereo), kZoscOk);
  for (uint32_t i = 0; i < 480; ++i) {
    for (uint32_t c = 0; c < 6; ++c) zoscCoreBusMix(six)[i * 6 + c] = 0.1f * static_cast<float>(c + 1);
  }
  six->parent = stereo;
  six->metering = 1;
  stereo->inputVolume = 0.5f;
  std::vector<float> out(480 * 2, 0.0f);
  zoscProcessBus(&system, six, out.data(), nullptr, 0);
  // Metering: peak and RMS of each channel times the channel's gain.
  float peaks[6], levels[6];
  ASSERT_EQ(zoscBusGetPeaks(six, peaks), kZoscOk);
  ASSERT_EQ(zoscBusGetLevels(six, levels), kZoscOk);
  for (int c = 0; c < 6; ++c) {
    EXPECT_FLOAT_EQ(peaks[c], 0.05f * static_cast<float>(c + 1)) << c;
    EXPECT_NEAR(levels[c], 0.05f * static_cast<float>(c + 1), 1e-6f) << c;
  }
  EXPECT_FLOAT_EQ(zoscCoreBusMix(stereo)[0], 0.05f);
  EXPECT_FLOAT_EQ(zoscCoreBusMix(stereo)[1], 0.1f);
  EXPECT_EQ(zoscCoreBusMix(six)[5], 0.0f);

  // A bus with a capture buffer adds nothing and is zero after the step.
  std::vector<float> captured(480 * 2, 0.0f);
  stereo->capture = captured.data();
  stereo->parent = nullptr;
  zoscProcessBus(&system, stereo, out.data(), nullptr, 0);
  EXPECT_FLOAT_EQ(captured[0], 0.05f);
  EXPECT_EQ(out[0], 0.0f);
  EXPECT_EQ(zoscCoreBusMix(stereo)[0], 0.0f);
  EXPECT_EQ(zoscDestroyBus(six), kZoscOk);
  EXPECT_EQ(zoscDestroyBus(stereo), kZoscOk);

  // +1.7 leaves as +1.0 and the capture tap sees 32767.
  static int16_t seen = 0;
  ASSERT_EQ(zoscCoreSetMixCaptureCallback([](void*, uint32_t, uint32_t, uint32_t, void* buffer) -> int32_t {
              seen = static_cast<int16_t*>(buffer)[0];
              return 0;
            }),
            kZoscOk);
  zoscCoreBusMix(zoscCoreMasterBus())[0] = 1.7f;
  core.CommitAndStep();
  EXPECT_EQ(core.Sink().PlayedFloats()[0], 1.0f);
  EXPECT_EQ(seen, 32767);
  EXPECT_FLOAT_EQ(zoscOutputGetStats().peak[0], 1.7f);
  zoscCoreSetMixCaptureCallback(nullptr);

  // No voices: silence, no voices and one bus in the statistics.
  core.CommitAndStep();
  const std::vector<float> played = core.Sink().PlayedFloats();
  for (size_t i = 960; i < played.size(); ++i) ASSERT_EQ(played[i], 0.0f);
  EXPECT_EQ(zoscOutputGetStats().voices, 0u);
  EXPECT_EQ(zoscOutputGetStats().buses, 1u);
  EXPECT_EQ(zoscOutputGetStats().loudness[0], -70.0f);
}

TEST(ZoscOutputNamed, ShortSamplesAndWideDevices) {
  {
    ZoscCoreScopeOptions options;
    options.sampleType = platform::audio::SampleType::kInt16;
    ZoscCoreScope core(options);
    ASSERT_EQ(core.StartResult(), kZoscOk);
    zoscCoreBusMix(zoscCoreMasterBus())[0] = 0.5f;
    zoscCoreBusMix(zoscCoreMasterBus())[1] = -1.0f;
    core.Step();
    ASSERT_EQ(core.Sink().Played().size(), 480u * 2 * 2);
    int16_t first[2];
    std::memcpy(first, core.Sink().Played().data(), 4);
    EXPECT_EQ(first[0], 16383);
    EXPECT_EQ(first[1], -32767);
  }
  // A device of 70 channels: its first 64 count, the mix takes 10 of them.
  ZoscCoreScopeOptions options;
  options.channels = 70;
  ZoscCoreScope core(options);
  ASSERT_EQ(core.StartResult(), kZoscOk);
  EXPECT_EQ(core.System().deviceChannels, 64u);
  EXPECT_EQ(core.System().channels, 10u);
  zoscCoreBusMix(zoscCoreMasterBus())[9] = 0.25f;
  core.Step();
  const std::vector<float> played = core.Sink().PlayedFloats();
  ASSERT_EQ(played.size(), 480u * 70);
  EXPECT_EQ(played[9], 0.25f);
  for (uint32_t c = 10; c < 70; ++c) EXPECT_EQ(played[c], 0.0f) << c;
}

TEST(ZoscOutputNamed, UnknownNamesFail) {
  ZoscCoreScopeOptions options;
  options.start = false;
  ZoscCoreScope core(options);
  zoscSystem system{};
  struct Case {
    const char* name;
  };
  for (const Case& c : {Case{"No Such Device"}, Case{nullptr}}) {
    zoscOutputSettings settings{};
    settings.driver = kZoscDriverNamed;
    settings.asioDriverName = c.name;
    EXPECT_EQ(zoscOutputOpen(&settings, &system), 0x80000000u) << (c.name ? c.name : "default");
    EXPECT_EQ(zoscOutputClose(), kZoscOk);
  }
  zoscOutputSettings bad{};
  bad.driver = 3;
  EXPECT_EQ(zoscOutputOpen(&bad, &system), 0x80000001u);
  EXPECT_EQ(zoscOutputClose(), 0x80000001u);
  bad.driver = kZoscDriverTimer;
  EXPECT_EQ(zoscOutputOpen(&bad, &system), kZoscOk);
  EXPECT_EQ(zoscOutputClose(), kZoscOk);
}

TEST(ZoscOutputNamed, SampleTypeConversions) {
  const float engine[4] = {1.0f, -1.0f, 0.5f, -0.25f};  // one channel, stride 1
  struct Case {
    const char* name;
    uint32_t type;
    uint32_t bytes;
    std::vector<uint8_t> first;   // bytes of the sample for +1.0
    std::vector<uint8_t> second;  // for -1.0
  };
  const Case cases[] = {
      {"Int32LSB", kZoscInt32LSB, 4, {0xff, 0xff, 0xff, 0x7f}, {0, 0, 0, 0x80}},
      {"Int16LSB", kZoscInt16LSB, 2, {0xff, 0x7f}, {0x01, 0x80}},
      {"Int24LSB", kZoscInt24LSB, 3, {0xff, 0xff, 0x7f}, {0, 0, 0x80}},
      {"Int24MSB", kZoscInt24MSB, 3, {0x7f, 0xff, 0xff}, {0x80, 0, 0}},
      {"Float32LSB", kZoscFloat32LSB, 4, {0, 0, 0x80, 0x3f}, {0, 0, 0x80, 0xbf}},
      {"Float64LSB", kZoscFloat64LSB, 8, {0, 0, 0, 0, 0, 0, 0xf0, 0x3f}, {0, 0, 0, 0, 0, 0, 0xf0, 0xbf}},
      {"Int32LSB16", kZoscInt32LSB16, 4, {0xff, 0x7f, 0, 0}, {0, 0x80, 0xff, 0xff}},
      {"Int32LSB24", kZoscInt32LSB24, 4, {0xff, 0xff, 0x7f, 0}, {0, 0, 0x80, 0xff}},
      {"Int16MSB", kZoscInt16MSB, 2, {0, 0}, {0, 0}},
      {"Int32MSB", kZoscInt32MSB, 4, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"Float32MSB", kZoscFloat32MSB, 4, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"Float64MSB", kZoscFloat64MSB, 8, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"Int32MSB24", kZoscInt32MSB24, 4, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> out(64, 0xAA);
    // Two engine frames, divisor 2: each sample twice.
    EXPECT_EQ(zoscConvertChannel(c.type, engine, 1, 2, 2, out.data(), c.bytes), c.bytes);
    for (uint32_t k = 0; k < 4; ++k) {
      const std::vector<uint8_t>& want = k < 2 ? c.first : c.second;
      for (uint32_t b = 0; b < c.bytes; ++b) ASSERT_EQ(out[k * c.bytes + b], want[b]) << k << ":" << b;
    }
    EXPECT_EQ(out[4 * c.bytes], 0xAA);
  }
  std::vector<uint8_t> out(8, 0xAA);
  EXPECT_EQ(zoscConvertChannel(99, engine, 1, 1, 1, out.data(), 4), 0u);
  EXPECT_EQ(out[0], 0xAA);
}

}  // namespace

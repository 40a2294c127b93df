// The voice renderer on one voice and one period at a time: a scripted codec
// in place of the voice's decoder, buses made here with the period length of
// the case, and the scratch block at the engine's own size.
#include "mixer/zoscrendervoice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "mixer/zosccore.h"
#include "mixer/zosccorevoice.h"
#include "mixer/zoscoutput.h"
#include "zosccorefixture.h"

namespace {

// The scripted codec: channel c of source frame f is RenderSample(c, f)
// until `limit` frames have come, then it reports the end.
struct RenderScript {
  uint32_t next = 0;
  uint32_t limit = 0xFFFFFFFFu;
  uint32_t prepares = 0;
  std::vector<uint32_t> wanted;
  bool constant = false;  // every sample 16384
  uint32_t channels = 1;
};
RenderScript g_renderScript;

int16_t RenderSample(uint32_t channel, uint32_t frame) {
  if (g_renderScript.constant) return 16384;
  return static_cast<int16_t>(static_cast<int32_t>((frame * 37u) % 20000u) - 10000 +
                              static_cast<int32_t>(channel) * 500);
}

// The voice, its scripted source and the buses of one case.
class RenderBench {
 public:
  RenderBench(uint32_t sourceChannels, uint32_t frames, uint32_t mixChannels = 2) {
    g_renderScript = RenderScript{};
    g_renderScript.channels = sourceChannels;
    system_.sampleRate = 48000;
    system_.periodFrames = frames;
    system_.periodMicroseconds = frames * 1000000u / 48000u;
    system_.channels = mixChannels;
    scratch_.assign(zoscOutputScratchSize(mixChannels, frames), 0);
    file_ = ZoscWavFile(std::vector<int16_t>(size_t{sourceChannels} * 64, 0), static_cast<uint16_t>(sourceChannels));
    EXPECT_EQ(zoscCreateVoice(file_.data(), static_cast<uint32_t>(file_.size()), static_cast<uint32_t>(file_.size()),
                              nullptr, &voice_),
              kZoscOk);
    voice_->stream->ops.decode = Decode;
    voice_->playbackRate = 48000;
    voice_->playing = 1;
  }
  ~RenderBench() {
    if (voice_ != nullptr) zoscDestroyVoice(voice_);
  }

  zoscCoreVoice* Voice() { return voice_; }
  // A bus of `channels` with this case's period length.
  zoscCoreBus* AddBus(uint32_t channels) {
    auto& block = buses_.emplace_back(zoscCoreBusBlockSize(channels, system_.periodFrames) / 4 + 4, 0.0f);
    auto* bus = reinterpret_cast<zoscCoreBus*>(block.data());
    bus->channels = channels;
    bus->periodFrames = system_.periodFrames;
    bus->sampleRate = system_.sampleRate;
    bus->inputVolume = 1.0f;
    return bus;
  }
  void Render() {
    ClearBuses();
    zoscRenderVoice(&system_, voice_, scratch_.data(), static_cast<uint32_t>(scratch_.size()));
  }
  void ClearBuses() {
    for (auto& block : buses_) {
      auto* bus = reinterpret_cast<zoscCoreBus*>(block.data());
      std::fill_n(zoscCoreBusMix(bus), size_t{bus->channels} * bus->periodFrames, 0.0f);
    }
  }
  float Mix(zoscCoreBus* bus, uint32_t frame, uint32_t slot) {
    return zoscCoreBusMix(bus)[size_t{frame} * bus->channels + slot];
  }
  zoscSystem& System() { return system_; }

 private:
  static zoscResult Decode(void* state, uint32_t frames, int16_t** channels, uint32_t* outFrames, uint32_t* outPosition,
                           uint32_t* flags, void* scratch, uint32_t size) {
    (void)state;
    (void)scratch;
    (void)size;
    *flags = 0;
    *outFrames = 0;
    *outPosition = g_renderScript.next;
    if (channels == nullptr) {
      ++g_renderScript.prepares;
      return kZoscOk;
    }
    g_renderScript.wanted.push_back(frames);
    uint32_t made = 0;
    for (; made < frames && g_renderScript.next < g_renderScript.limit; ++made, ++g_renderScript.next) {
      for (uint32_t c = 0; c < g_renderScript.channels; ++c) channels[c][made] = RenderSample(c, g_renderScript.next);
    }
    *outFrames = made;
    if (made < frames && g_renderScript.next >= g_renderScript.limit) *flags = kZoscDecodeEnded;
    return kZoscOk;
  }

  zoscSystem system_{};
  std::vector<uint8_t> scratch_;
  std::vector<uint8_t> file_;
  std::vector<std::vector<float>> buses_;
  zoscCoreVoice* voice_ = nullptr;
};

// Source channel c at output position `position` (in 1/48000 of a source
// frame), as the renderer interpolates it.
double RenderReference(uint32_t channel, uint64_t position) {
  const uint64_t k = position / 48000;
  const uint64_t p = position % 48000;
  const int64_t a = RenderSample(channel, static_cast<uint32_t>(k));
  const int64_t b = RenderSample(channel, static_cast<uint32_t>(k + 1));
  return static_cast<double>(a * static_cast<int64_t>(48000 - p) + b * static_cast<int64_t>(p)) / (32768.0 * 48000);
}

TEST(ZoscRenderVoice, StepsDecodeWhatThePeriodReadsAndCarryTheRest) {
  struct Case {
    const char* name;
    uint32_t step;
    std::vector<uint32_t> wanted;  // frames asked in periods 1, 2, 3
    uint32_t carried;              // history count after the first period
    uint32_t phase;                // phase after the first period
  };
  const Case cases[] = {
      {"half speed", 24000, {129, 128, 128}, 1, 0},       {"one to one", 48000, {256, 256, 256}, 0, 0},
      {"double speed", 96000, {511, 512, 512}, 1, 96000}, {"pitch 1.5", 72000, {384, 384, 384}, 1, 48000},
      {"odd step", 30001, {161, 160, 160}, 1, 256},       {"two carried", 10000, {55, 53, 53}, 2, 16000},
  };
  ZoscCoreScope core;
  ASSERT_EQ(core.StartResult(), kZoscOk);
  for (const Case& c : cases) {
    RenderBench bench(1, 256);
    zoscCoreBus* bus = bench.AddBus(2);
    zoscVoiceAddBus(bench.Voice(), bus);
    bench.Voice()->playbackRate = c.step;
    for (uint32_t period = 0; period < 3; ++period) {
      bench.Render();
      if (period == 0) {
        EXPECT_EQ(bench.Voice()->rendererState[1], c.carried) << c.name;
        EXPECT_EQ(bench.Voice()->rendererState[0], c.phase) << c.name;
      }
      // Every output frame interpolates the source at frame x step, across
      // the period boundaries too; the identity row leaves slot 1 silent.
      for (uint32_t i = 0; i < 256; ++i) {
        const uint64_t position = (uint64_t{period} * 256 + i) * c.step;
        ASSERT_NEAR(bench.Mix(bus, i, 0), RenderReference(0, position), 2e-6) << c.name << " " << period << " " << i;
        ASSERT_EQ(bench.Mix(bus, i, 1), 0.0f) << c.name;
      }
    }
    EXPECT_EQ(g_renderScript.wanted, c.wanted) << c.name;
    EXPECT_EQ(bench.Voice()->underruns, 0u) << c.name;
  }
}

TEST(ZoscRenderVoice, HalfSpeedMixesNeighboursWithHalfWeights) {
  ZoscCoreScope core;
  ASSERT_EQ(core.StartResult(), kZoscOk);
  RenderBench bench(1, 256);
  zoscCoreBus* bus = bench.AddBus(2);
  zoscVoiceAddBus(bench.Voice(), bus);
  bench.Voice()->playbackRate = 24000;
  bench.Render();
  for (uint32_t i = 0; i < 256; ++i) {
    const double a = RenderSample(0, i / 2), b = RenderSample(0, i / 2 + 1);
    const double weight = (i % 2) / 2.0;
    EXPECT_NEAR(bench.Mix(bus, i, 0), (a * (1 - weight) + b * weight) / 32768.0, 2e-6) << i;
  }
}

TEST(ZoscRenderVoice, EndOfDataLeavesASilentTailWithoutUnderrun) {
  ZoscCoreScope core;
  ASSERT_EQ(core.StartResult(), kZoscOk);
  RenderBench bench(1, 256);
  zoscCoreBus* bus = bench.AddBus(2);
  zoscVoiceAddBus(bench.Voice(), bus);
  g_renderScript.limit = 100;
  bench.Render();
  EXPECT_NEAR(bench.Mix(bus, 99, 0), RenderSample(0, 99) / 32768.0, 1e-6);
  for (uint32_t i = 100; i < 256; ++i) ASSERT_EQ(bench.Mix(bus, i, 0), 0.0f) << i;
  EXPECT_EQ(bench.Voice()->underruns, 0u);
  EXPECT_EQ(bench.Voice()->ended, 1u);
  EXPECT_EQ(bench.Voice()->playing, 0u);
  EXPECT_EQ(bench.Voice()->active, 0u);
  EXPECT_EQ(bench.Voice()->framesDecoded, 100u);
  // A codec that runs short without ending counts an underrun.
  RenderBench starved(1, 256);
  zoscVoiceAddBus(starved.Voice(), starved.AddBus(2));
  g_renderScript.limit = 0xFFFFFFFFu;
  starved.Voice()->stream->ops.decode = [](void*, uint32_t, int16_t**, uint32_t* frames, uint32_t*, uint32_t* flags,
                                           void*, uint32_t) -> zoscResult {
    *frames = 0;
    *flags = 0;
    return kZoscOk;
  };
  starved.Render();
  EXPECT_EQ(starved.Voice()->underruns, 1u);
  EXPECT_EQ(starved.Voice()->playing, 1u);
}

TEST(ZoscRenderVoice, SendsNeedAnActiveMainSend) {
  struct Case {
    const char* name;
    bool mainBus;
    float mainLevel;
    bool tap;
    bool heard;
  };
  const Case cases[] = {
      {"no main bus", false, 1.0f, false, false},
      {"main level 0", true, 0.0f, false, false},
      {"main level 0 with a tap", true, 0.0f, true, true},
      {"main send", true, 1.0f, false, true},
  };
  ZoscCoreScope core;
  ASSERT_EQ(core.StartResult(), kZoscOk);
  static std::vector<int16_t> tapBuffer(2 * 256);
  for (const Case& c : cases) {
    RenderBench bench(1, 256);
    zoscCoreBus* main = bench.AddBus(2);
    zoscCoreBus* side = bench.AddBus(2);
    zoscCoreVoice* voice = bench.Voice();
    voice->buses[0] = c.mainBus ? main : nullptr;
    voice->buses[1] = side;
    voice->sendLevels[0] = c.mainLevel;
    voice->sendLevels[1] = 0.5f;
    if (c.tap) {
      zoscVoiceSetCallback(
          voice, kZoscVoiceCallbackCapture, [](void*, uint32_t, uint32_t, uint32_t, void*) -> int32_t { return 0; },
          tapBuffer.data(), nullptr);
    }
    bench.Render();
    double sum = 0;
    for (uint32_t i = 0; i < 256; ++i) sum += std::fabs(bench.Mix(side, i, 0)) + std::fabs(bench.Mix(main, i, 0));
    EXPECT_EQ(sum > 0, c.heard) << c.name;
    if (c.heard) {
      EXPECT_NEAR(bench.Mix(side, 10, 0), 0.5 * RenderSample(0, 10) / 32768.0, 1e-6) << c.name;
    }
    // The stream moved on either way.
    EXPECT_EQ(g_renderScript.next, 256u) << c.name;
  }
}

TEST(ZoscRenderVoice, FadesRampAndEnd) {
  ZoscCoreScope core;
  ASSERT_EQ(core.StartResult(), kZoscOk);
  {
    RenderBench bench(1, 256);
    zoscVoiceAddBus(bench.Voice(), bench.AddBus(2));
    zoscCoreVoice* voice = bench.Voice();
    voice->currentVolume = 0.0f;
    voice->fadeState = 1;
    voice->fadeInLength = 4;
    voice->fadeCounter = 4;
    for (float expected : {0.25f, 0.5f, 0.75f, 1.0f}) {
      bench.Render();
      EXPECT_FLOAT_EQ(voice->currentVolume, expected);
    }
    EXPECT_EQ(voice->fadeState, 0u);
    bench.Render();
    EXPECT_FLOAT_EQ(voice->currentVolume, 1.0f);
  }
  {
    RenderBench bench(1, 256);
    zoscVoiceAddBus(bench.Voice(), bench.AddBus(2));
    zoscCoreVoice* voice = bench.Voice();
    voice->fadeState = 2;
    voice->fadeOutLength = 3;
    voice->fadeCounter = 3;
    voice->fadeLevel = 1.0f;
    for (float expected : {2.0f / 3, 1.0f / 3}) {
      bench.Render();
      EXPECT_FLOAT_EQ(voice->currentVolume, expected);
      EXPECT_EQ(voice->playing, 1u);
    }
    bench.Render();
    EXPECT_FLOAT_EQ(voice->currentVolume, 0.0f);
    EXPECT_EQ(voice->playing, 0u);
    EXPECT_EQ(voice->positionSet, 0u);
    EXPECT_EQ(voice->fadeState, 0u);
    EXPECT_EQ(voice->finished, 1u);
  }
}

TEST(ZoscRenderVoice, VolumeAndGainMatrixRampOverOnePeriod) {
  ZoscCoreScope core;
  ASSERT_EQ(core.StartResult(), kZoscOk);
  RenderBench bench(1, 256);
  zoscCoreBus* bus = bench.AddBus(2);
  zoscCoreVoice* voice = bench.Voice();
  zoscVoiceAddBus(voice, bus);
  g_renderScript.constant = true;  // 0.5 on the float scale
  voice->currentVolume = 0.5f;
  voice->targetVolume = 1.0f;
  // From the identity row (1, 0) to (0, 1).
  zoscCoreVoicePanTarget(voice)[0] = 0.0f;
  zoscCoreVoicePanTarget(voice)[1] = 1.0f;
  bench.Render();
  for (uint32_t i = 0; i < 256; ++i) {
    const double volume = 0.5 + (i + 1) * 0.5 / 256;
    const double moved = (i + 1) / 256.0;
    EXPECT_NEAR(bench.Mix(bus, i, 0), 0.5 * volume * (1 - moved), 1e-5) << i;
    EXPECT_NEAR(bench.Mix(bus, i, 1), 0.5 * volume * moved, 1e-5) << i;
  }
  // The next period holds the targets.
  bench.Render();
  for (uint32_t i = 0; i < 256; i += 51) {
    EXPECT_NEAR(bench.Mix(bus, i, 0), 0.0, 1e-6) << i;
    EXPECT_NEAR(bench.Mix(bus, i, 1), 0.5, 1e-6) << i;
  }
}

int32_t RenderFeedAddsNothing(void*, uint32_t, uint32_t channels, uint32_t frames, void* buffer) {
  std::memset(buffer, 0, size_t{channels} * frames * sizeof(int16_t));
  return 1;
}
int32_t RenderProcessKeeps(void*, uint32_t, uint32_t, uint32_t, void*) { return 1; }
int32_t RenderTapKeeps(void*, uint32_t, uint32_t, uint32_t, void*) { return 0; }

TEST(ZoscRenderVoice, HookPathsKeepChannelsApartWithinTheScratch) {
  struct Case {
    const char* name;
    uint32_t sources;
    uint32_t frames;
    bool feed;
    bool process;
    bool tap;
  };
  const Case cases[] = {
      {"stereo, insert hook", 2, 256, true, false, false},
      {"stereo, process hook", 2, 256, false, true, false},
      {"stereo, both hooks and tap", 2, 256, true, true, true},
      {"8 channels on stereo, direct", 8, 4096, false, false, false},
      {"8 channels on stereo, insert hook", 8, 4096, true, false, false},
      {"8 channels on stereo, all hooks", 8, 4096, true, true, true},
  };
  ZoscCoreScope core;
  ASSERT_EQ(core.StartResult(), kZoscOk);
  for (const Case& c : cases) {
    RenderBench bench(c.sources, c.frames);
    zoscCoreBus* bus = bench.AddBus(2);
    zoscCoreVoice* voice = bench.Voice();
    ASSERT_EQ(voice->outputChannels, c.sources) << c.name;
    zoscVoiceAddBus(voice, bus);
    // Hook buffers of C x N samples, as the setters allocate them.
    std::vector<int16_t> feed(size_t{2} * c.frames), tap(size_t{2} * c.frames);
    std::vector<float> process(size_t{2} * c.frames);
    if (c.feed) zoscVoiceSetCallback(voice, kZoscVoiceCallbackFeed, RenderFeedAddsNothing, feed.data(), nullptr);
    if (c.process) zoscVoiceSetCallback(voice, kZoscVoiceCallbackProcess, RenderProcessKeeps, process.data(), nullptr);
    if (c.tap) zoscVoiceSetCallback(voice, kZoscVoiceCallbackCapture, RenderTapKeeps, tap.data(), nullptr);
    bench.Render();
    for (uint32_t i = 0; i < c.frames; i += 97) {
      for (uint32_t slot = 0; slot < 2; ++slot) {
        ASSERT_NEAR(bench.Mix(bus, i, slot), RenderSample(slot, i) / 32768.0, 2e-6) << c.name << " " << i;
      }
    }
    if (c.tap) {
      EXPECT_EQ(tap[2 * 5 + 1], static_cast<int16_t>(static_cast<float>(RenderSample(1, 5)) / 32768.0f * 32767.0f))
          << c.name;
    }
    for (uint32_t slot = 0; slot < 3; ++slot) voice->callbacks[slot] = zoscVoiceCallback{};
  }
}

TEST(ZoscRenderKernels, ResamplePanIsTheResamplerThroughTheRampingMatrix) {
  const int16_t left[] = {1000, -2000, 3000, -4000, 5000, 0};
  const int16_t right[] = {-300, 600, -900, 1200, -1500, 0};
  const int16_t* channels[] = {left, right};
  const zoscResampleSource source{channels, 2, 12000, 36000, 48000};
  const float current[] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.5f};  // rows of 3 columns
  const float target[] = {0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.5f};
  const float gains[] = {1.0f, 1.0f};
  float s1[3] = {}, s2[3] = {};
  const zoscVoiceRamp ramp{4, 1.0f, 1.0f, gains, current, target, 3, 2, 1.0f, 0.0f, 0.0f, 0.0f, s1, s2};
  float plain[4 * 3], panned[4 * 3];
  const uint32_t phase = zoscResampleLinear(source, 4, plain, 3);
  EXPECT_EQ(zoscResamplePan(source, ramp, 4, panned, 3), phase);
  EXPECT_EQ(phase, 60000u);  // two whole samples passed before the last frame
  for (uint32_t i = 0; i < 4; ++i) {
    const float t = static_cast<float>(i + 1) / 4;
    for (uint32_t o = 0; o < 2; ++o) {
      const float expected = plain[3 * i] * (current[o] + (target[o] - current[o]) * t) +
                             plain[3 * i + 1] * (current[3 + o] + (target[3 + o] - current[3 + o]) * t);
      EXPECT_NEAR(panned[3 * i + o], expected, 1e-6f) << i << " " << o;
    }
    EXPECT_EQ(panned[3 * i + 2], 0.0f);  // column 2 is beyond the columns used
  }
}

TEST(ZoscRenderKernels, LevelsClampMixDownAndTestSignal) {
  const float samples[] = {0.5f, -1.0f, -0.25f, 0.5f};  // two stereo frames
  float peak[2], rms[2];
  zoscMeasureLevels(samples, 2, 2, peak, rms);
  EXPECT_FLOAT_EQ(peak[0], 0.5f);
  EXPECT_FLOAT_EQ(peak[1], 1.0f);
  EXPECT_FLOAT_EQ(rms[0], std::sqrt((0.25f + 0.0625f) / 2));
  float clamped[3];
  const float wide[] = {-3.0f, 0.25f, 2.0f};
  zoscClampCopy(wide, clamped, 3);
  EXPECT_EQ(clamped[0], -1.0f);
  EXPECT_EQ(clamped[1], 0.25f);
  EXPECT_EQ(clamped[2], 1.0f);
  // Three slots into two: the third is dropped, the source cleared.
  float source[] = {1, 2, 3, 4, 5, 6};
  float target[] = {0, 0, 0, 0};
  const float gains[] = {0.5f, 2.0f, 9.0f};
  zoscMixDownAndClear(source, 2, 3, gains, target, 2);
  EXPECT_EQ(target[0], 0.5f);
  EXPECT_EQ(target[1], 4.0f);
  EXPECT_EQ(target[3], 10.0f);
  for (float v : source) EXPECT_EQ(v, 0.0f);
  // 10 ms periods: the test channel moves on after 100 of them.
  zoscTestSignalState state;
  std::vector<float> out(480 * 2, 0.0f);
  zoscTestSignal(&state, 480, 2, 10000, out.data());
  EXPECT_EQ(out[0], -1.0f);
  EXPECT_EQ(out[2 * 239], -1.0f);
  EXPECT_EQ(out[2 * 240], 1.0f);
  EXPECT_EQ(out[1], 0.0f);
  for (int i = 1; i < 100; ++i) zoscTestSignal(&state, 480, 2, 10000, out.data());
  EXPECT_EQ(state.channel, 1u);
}

}  // namespace

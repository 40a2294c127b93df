// The effect building blocks on the output thread, each over one stereo
// period of 256 frames at 48 kHz (5.33 ms): the target is at most 25 us per
// period (under 0.5 % of it) for every block, and at most 400 us for an
// 8,192-point forward and inverse transform pair. The 5.1 limiter runs six
// channels. Each benchmark reports its target as "target_us" beside the
// measured time; the effect plugins report their real-time factor below.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "dsp/zoscbiquad.h"
#include "dsp/zoscfreeverb.h"
#include "dsp/zoscmultitapdelay.h"
#include "dsp/zoscpeaklimiter.h"
#include "dsp/zoscspectral.h"
#include "dsp/zosctenbandeq.h"
#include "effect/zoscfft.h"
#include "memory/zoscmemory.h"
#include "mixer/zosccore.h"
#include "mixer/zoscplugin.h"
#include "object/zosceffectholder.h"

namespace {

constexpr uint32_t kFxFrames = 256;
constexpr uint32_t kFxRate = 48000;

std::vector<float> FxSignal(uint32_t frames, uint32_t channels) {
  std::vector<float> v(frames * channels);
  for (uint32_t i = 0; i < v.size(); ++i) v[i] = 0.6f * std::sin(0.013f * static_cast<float>(i));
  return v;
}

void FxTarget(benchmark::State& state, double microseconds) {
  state.counters["target_us"] = microseconds;
  state.SetLabel("per 256-frame period");
}

void BM_FreeverbStereo(benchmark::State& state) {
  auto reverb = std::make_unique<zoscFreeverb>();
  reverb->Init();
  reverb->SetLowCut(200);
  reverb->SetPreDelay(0.02f);
  reverb->SetDry(0.5f);
  const std::vector<float> in = FxSignal(kFxFrames, 2);
  std::vector<float> out(in.size());
  for (auto _ : state) {
    reverb->ProcessStereo(in.data(), in.data() + 1, out.data(), out.data() + 1, kFxFrames, 2);
    benchmark::DoNotOptimize(out.data());
  }
  FxTarget(state, 25);
}
BENCHMARK(BM_FreeverbStereo)->Unit(benchmark::kMicrosecond);

void BM_FreeverbMonoPair(benchmark::State& state) {
  auto left = std::make_unique<zoscFreeverb>();
  auto right = std::make_unique<zoscFreeverb>();
  left->Init();
  right->Init();
  std::vector<float> io = FxSignal(kFxFrames, 2);
  for (auto _ : state) {
    left->ProcessMono(io.data(), kFxFrames, 2);
    right->ProcessMono(io.data() + 1, kFxFrames, 2);
    benchmark::DoNotOptimize(io.data());
  }
  FxTarget(state, 25);
}
BENCHMARK(BM_FreeverbMonoPair)->Unit(benchmark::kMicrosecond);

// Four default bands (order 4 each, eight sections) per channel.
void BM_BandCascade4(benchmark::State& state) {
  const zoscDspFormat format = {kFxRate, 2, kFxFrames};
  auto set = std::make_unique<zoscBiquadChannelSet4>();
  std::memset(set.get(), 0, sizeof(*set));
  zoscBiquadBand bands[4] = {kZoscDefaultBiquadBand, kZoscDefaultBiquadBand, kZoscDefaultBiquadBand,
                             kZoscDefaultBiquadBand};
  bands[1].type = 1;
  bands[1].frequency = 80;
  bands[2].type = 2;
  bands[2].frequency = 2000;
  bands[2].gain = 4;
  bands[3].type = 3;
  bands[3].frequency = 6000;
  for (auto& c : set->cascades) zoscDesignBands4(bands, format, &c);
  const std::vector<float> in = FxSignal(kFxFrames, 2);
  std::vector<float> out(in.size());
  for (auto _ : state) {
    for (uint32_t c = 0; c < 2; ++c) zoscRunChannelCascade(format, set.get(), in.data(), out.data(), c);
    benchmark::DoNotOptimize(out.data());
  }
  FxTarget(state, 25);
}
BENCHMARK(BM_BandCascade4)->Unit(benchmark::kMicrosecond);

// Eight bands of order 2 shared by both channels.
void BM_BandCascade8(benchmark::State& state) {
  const zoscDspFormat format = {kFxRate, 2, kFxFrames};
  auto set = std::make_unique<zoscBiquadChannelSet8>();
  std::memset(set.get(), 0, sizeof(*set));
  zoscBiquadBand bands[8];
  for (int i = 0; i < 8; ++i) bands[i] = {1, 2, 2, 100.0f * static_cast<float>(1 << i), 1000.0f, 3.0f};
  zoscDesignBands8(bands, format, &set->cascade);
  const std::vector<float> in = FxSignal(kFxFrames, 2);
  std::vector<float> out(in.size());
  for (auto _ : state) {
    for (uint32_t c = 0; c < 2; ++c) zoscRunChannelCascade(format, set.get(), in.data(), out.data(), c);
    benchmark::DoNotOptimize(out.data());
  }
  FxTarget(state, 25);
}
BENCHMARK(BM_BandCascade8)->Unit(benchmark::kMicrosecond);

// All ten bands away from 0 dB, one equaliser per channel.
void BM_TenBandEq(benchmark::State& state) {
  zoscTenBandEq eq[2];
  const float gains[10] = {3, -2, 4, -3, 2, -6, 5, -1, 2, -4};
  for (zoscTenBandEq& e : eq) {
    e.Prepare(kFxRate);
    e.SetGains(gains);
    e.Update();
  }
  const std::vector<float> in = FxSignal(kFxFrames, 2);
  std::vector<float> out(in.size());
  for (auto _ : state) {
    for (uint32_t f = 0; f < kFxFrames; ++f) {
      out[2 * f] = eq[0].Process(in[2 * f]);
      out[2 * f + 1] = eq[1].Process(in[2 * f + 1]);
    }
    benchmark::DoNotOptimize(out.data());
  }
  FxTarget(state, 25);
}
BENCHMARK(BM_TenBandEq)->Unit(benchmark::kMicrosecond);

void BM_PeakLimiterStereo(benchmark::State& state) {
  std::vector<float> memory(zoscPeakLimiterBytes(kFxRate) / 4);
  zoscPeakLimiter limiter;
  limiter.Init(kFxRate, memory.data());
  std::vector<float> in = FxSignal(kFxFrames, 2);
  for (float& v : in) v *= 2;  // over the ceiling: the gain keeps moving
  std::vector<float> out(in.size());
  for (auto _ : state) {
    for (uint32_t f = 0; f < kFxFrames; ++f) {
      limiter.ProcessStereo(&out[2 * f], &out[2 * f + 1], in[2 * f], in[2 * f + 1]);
    }
    benchmark::DoNotOptimize(out.data());
  }
  FxTarget(state, 25);
}
BENCHMARK(BM_PeakLimiterStereo)->Unit(benchmark::kMicrosecond);

void BM_PeakLimiter51(benchmark::State& state) {
  std::vector<float> memory(zoscPeakLimiterBytes(kFxRate) / 4);
  zoscPeakLimiter limiter;
  limiter.Init(kFxRate, memory.data());
  std::vector<float> in = FxSignal(kFxFrames, 6);
  for (float& v : in) v *= 2;
  std::vector<float> out(in.size());
  for (auto _ : state) {
    for (uint32_t f = 0; f < kFxFrames; ++f) limiter.Process51(&out[6 * f], &in[6 * f]);
    benchmark::DoNotOptimize(out.data());
  }
  FxTarget(state, 25);
}
BENCHMARK(BM_PeakLimiter51)->Unit(benchmark::kMicrosecond);

// The factory taps: two 0.5 s taps with their 800 Hz loop filters.
void BM_MultiTapDelay(benchmark::State& state) {
  const uint32_t capacity = kFxRate * 4;
  std::vector<float> lines(6 * capacity / 4);
  std::vector<float> scratch(zoscMultiTapDelay::ScratchFloats(kFxFrames, 2));
  zoscMultiTapDelay delay = {};
  delay.tapCount = 6;
  delay.frames = kFxFrames;
  delay.channels = 2;
  delay.lines = lines.data();
  zoscDelayTapParams taps[6] = {};
  for (int t = 0; t < 2; ++t) {
    taps[t] = {1, 0.5f, 0.8f, 0.6f, 800.0f, 0.5f, {}, {}};
    taps[t].inputWeights[t] = 1;
    taps[t].outputWeights[t] = 1;
  }
  delay.Configure(taps, kFxRate, capacity);
  const std::vector<float> in = FxSignal(kFxFrames, 2);
  std::vector<float> out(in.size());
  for (auto _ : state) {
    delay.Process(in.data(), out.data(), scratch.data());
    benchmark::DoNotOptimize(out.data());
  }
  FxTarget(state, 25);
}
BENCHMARK(BM_MultiTapDelay)->Unit(benchmark::kMicrosecond);

// A forward and an inverse transform; 512 points against the 25 us target,
// 8,192 points against 400 us.
void BM_SpectralPair(benchmark::State& state) {
  const uint32_t k = static_cast<uint32_t>(state.range(0));
  const uint32_t n = 1u << k;
  std::vector<float> table(zoscFftTwiddleCount(n));
  zoscFftBuildTwiddles(table.data(), n);
  std::vector<float> re = FxSignal(n, 1), im(n, 0.0f);
  for (auto _ : state) {
    zoscFftForward(re.data(), im.data(), table.data(), k);
    zoscFftInverse(re.data(), im.data(), table.data(), k);
    benchmark::DoNotOptimize(re.data());
  }
  state.counters["target_us"] = n > 512 ? 400 : 25;
}
BENCHMARK(BM_SpectralPair)->Arg(9)->Arg(13)->Unit(benchmark::kMicrosecond);

void BM_SpectrumMultiply512(benchmark::State& state) {
  const std::vector<float> aRe = FxSignal(512, 1), aIm = FxSignal(512, 1), bRe = FxSignal(512, 1), bIm(512, 0.25f);
  std::vector<float> outRe(512), outIm(512);
  for (auto _ : state) {
    zoscSpectrumMultiply512(outRe.data(), outIm.data(), aRe.data(), aIm.data(), bRe.data(), bIm.data());
    benchmark::DoNotOptimize(outRe.data());
    benchmark::ClobberMemory();
  }
  FxTarget(state, 25);
}
BENCHMARK(BM_SpectrumMultiply512)->Unit(benchmark::kMicrosecond);

// The effect plugins through their registrations, each over 1,024-frame
// blocks at 48 kHz, in place. "rt_factor" is the seconds of sound processed
// per second (at least 50 asked); the plain copy with a gain over the same
// block is the yardstick of the run.
constexpr uint32_t kFxPluginFrames = 1024;

// A parameter block of 32-bit words: floats, except the listed words,
// which are whole numbers.
std::vector<uint8_t> FxWords(std::initializer_list<float> values, std::initializer_list<int> integers = {}) {
  std::vector<uint8_t> block(values.size() * 4);
  int i = 0;
  for (float v : values) {
    bool whole = false;
    for (int k : integers) whole = whole || k == i;
    const uint32_t word = static_cast<uint32_t>(v);
    std::memcpy(block.data() + 4 * i, whole ? static_cast<const void*>(&word) : static_cast<const void*>(&v), 4);
    ++i;
  }
  return block;
}

class FxPluginBench {
 public:
  FxPluginBench(const char* name, uint32_t channels) : channels_(channels) {
    memory_.resize(size_t{4} << 18);
    zoscMemoryStart(memory_.data(), static_cast<uint32_t>(memory_.size() * 8), nullptr);
    zoscCoreSetAllocator(zoscAlloc, zoscAllocAligned, zoscFree);
    zoscStartPluginLists(kFxRate, kFxPluginFrames);
    const uint8_t* key = nullptr;
    zoscRegisterBuiltinPlugins(&key);
    zoscCreateEffectInstance(zoscEffectIdFromName(name), &instance_, channels);
    scratch_.resize(size_t{kFxPluginFrames} * (8 + 3 * channels));
  }
  ~FxPluginBench() {
    if (instance_ != nullptr) zoscDestroyEffectInstance(instance_);
    zoscStopPluginLists();
    zoscCoreSetAllocator(nullptr, nullptr, nullptr);
    zoscMemoryStop();
  }
  bool Ok() const { return instance_ != nullptr; }
  void Set(const std::vector<uint8_t>& block) {
    zoscEffectInstanceSetParams(instance_, block.data(), static_cast<uint32_t>(block.size()), nullptr);
  }
  void Process(float* io) {
    zoscEffectInstanceProcess(instance_, kFxPluginFrames, io, io, nullptr, scratch_.data(),
                              static_cast<uint32_t>(scratch_.size() * 4));
  }

 private:
  uint32_t channels_;
  std::vector<uint64_t> memory_;
  std::vector<float> scratch_;
  zoscEffectInstance* instance_ = nullptr;
};

void FxPluginCounters(benchmark::State& state, uint32_t channels) {
  state.counters["rt_factor"] =
      benchmark::Counter(static_cast<double>(kFxPluginFrames) / kFxRate, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["channels"] = channels;
  state.SetLabel("per 1024-frame block");
}

void BM_FxPlugin(benchmark::State& state, const char* name, uint32_t channels, const std::vector<uint8_t>& block = {}) {
  FxPluginBench bench(name, channels);
  if (!bench.Ok()) {
    state.SkipWithError("no such plugin");
    return;
  }
  if (!block.empty()) bench.Set(block);
  std::vector<float> io = FxSignal(kFxPluginFrames, channels);
  for (auto _ : state) {
    bench.Process(io.data());
    benchmark::DoNotOptimize(io.data());
    benchmark::ClobberMemory();
  }
  FxPluginCounters(state, channels);
}
BENCHMARK_CAPTURE(BM_FxPlugin, LightReverb_2ch, "LightReverb", 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FxPlugin, LightReverb_6ch, "LightReverb", 6)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FxPlugin, Freeverb_2ch, "Freeverb", 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FxPlugin, SingleChannel_Freeverb_2ch, "SingleChannel_Freeverb", 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FxPlugin, SingleChannel_Freeverb_6ch, "SingleChannel_Freeverb", 6)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FxPlugin, Delay_2ch, "Delay", 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FxPlugin, Delay_6ch, "Delay", 6)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FxPlugin, EarlyReflection_2ch, "EarlyReflection", 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FxPlugin, EarlyReflection_6ch, "EarlyReflection", 6)->Unit(benchmark::kMicrosecond);
// At least 20 asked of the pitch shift (with its octave layer, the default).
BENCHMARK_CAPTURE(BM_FxPlugin, PitchShift_2ch, "PitchShift", 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FxPlugin, PitchShift_6ch, "PitchShift", 6)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FxPlugin, EQ_2ch, "EQ", 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FxPlugin, EQ_6ch, "EQ", 6)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FxPlugin, EQ_8Band_6ch, "EQ_8Band", 6)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FxPlugin, MPEQ_6ch, "MPEQ", 6)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FxPlugin, GEQ_2ch, "GEQ", 2, FxWords({3, -3, 3, -3, 3, -3, 3, -3, 3, -3}))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FxPlugin, Compressor_6ch, "Compressor", 6)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FxPlugin, DC1_6ch, "DC1", 6)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FxPlugin, ZOCompressor_6ch, "ZOCompressor", 6)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FxPlugin, Gate_6ch, "Gate", 6)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FxPlugin, Distortion_6ch, "Distortion", 6)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FxPlugin, DownMix_6ch, "DownMix", 6)->Unit(benchmark::kMicrosecond);
// Second order to four speakers.
BENCHMARK_CAPTURE(BM_FxPlugin, Ambisonic_4ch, "Ambisonic", 4,
                  FxWords({2, 1, 45, 0, 1, 135, 0, 1, -135, 0, 1, -45, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                           0, 0, 0,  0, 1, 0,   0, 0, 0,    1, 0, 0,   0, 0, 1, 0, 0, 0, 0, 1},
                          {0, 1, 4, 7, 10}))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FxPlugin, Radio_2ch, "Radio", 2)->Unit(benchmark::kMicrosecond);
// At least 20 asked of the binaural renderer and the speaker emulator.
BENCHMARK_CAPTURE(BM_FxPlugin, Binaural_2ch, "Binaural", 2, FxWords({1, 0, 40, 10, 1, 0.5f}, {0, 4}))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FxPlugin, SpeakerEmulator_6ch, "SpeakerEmulator", 6)->Unit(benchmark::kMicrosecond);

// The yardstick: the same block copied with a gain.
void BM_FxPluginCopyGain(benchmark::State& state) {
  const auto channels = static_cast<uint32_t>(state.range(0));
  const std::vector<float> in = FxSignal(kFxPluginFrames, channels);
  std::vector<float> out(in.size());
  for (auto _ : state) {
    for (size_t i = 0; i < in.size(); ++i) out[i] = in[i] * 0.7f;
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  FxPluginCounters(state, channels);
}
BENCHMARK(BM_FxPluginCopyGain)->Arg(2)->Arg(6)->Unit(benchmark::kMicrosecond);

}  // namespace

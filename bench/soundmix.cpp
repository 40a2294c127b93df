// The mix of one period: looping PCM voices at pitch 1.5 into 48 kHz
// stereo, 480-frame periods, through the mixer's own mix period (voices,
// buses, clamp, statistics), beside a plain loop of the same interpolation,
// gains and pans in the same run. The counter "realtime" is seconds of sound
// mixed per second of work; a factor of 20 is 5 % of one core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/audio.h"
#include "memory/zoscmemory.h"
#include "mixer/zosccore.h"
#include "mixer/zosccorevoice.h"
#include "mixer/zoscoutput.h"
#include "soundfilebuilder.h"

namespace {

constexpr uint32_t kMixRate = 48000;
constexpr uint32_t kMixFrames = 480;
constexpr float kMixPitch = 1.5f;
constexpr double kMixPeriodSeconds = static_cast<double>(kMixFrames) / kMixRate;

std::vector<int16_t> MixBenchSource(uint32_t seed) {
  std::vector<int16_t> v(kMixRate);
  const double hz = 200.0 + 37.0 * seed;
  for (uint32_t i = 0; i < kMixRate; ++i) v[i] = static_cast<int16_t>(6000 * std::sin(2 * M_PI * hz * i / kMixRate));
  return v;
}

float MixBenchPan(uint32_t i) { return static_cast<float>((i * 7919u) % 100u) / 100.0f; }
float MixBenchGain(uint32_t i) { return 0.2f + 0.6f * static_cast<float>((i * 104729u) % 100u) / 100.0f; }

// A running core on the fake sink; the bench calls the mix period itself.
class MixBenchCore {
 public:
  MixBenchCore(uint32_t voices, bool filters) : memory_(64u << 20) {
    platform::audio::Format format;
    format.sampleRate = kMixRate;
    format.channels = 2;
    format.bufferFrames = kMixFrames;
    sink_ = std::make_unique<platform::audio::FakeSink>(format);
    zoscMemoryStart(memory_.data(), static_cast<uint32_t>(memory_.size()), nullptr);
    zoscCoreSetAllocator(zoscAlloc, zoscAllocAligned, zoscFree);
    zoscOutputSettings output{};
    output.driver = kZoscDriverNamed;
    output.asioDriverName = "Fake Output";
    const zoscCoreSettings settings{};
    ok_ = zoscCoreStart(&settings, &output) == kZoscOk;
    if (!ok_) return;
    for (uint32_t i = 0; i < voices; ++i) {
      SoundPcmSpec spec;
      spec.loops = {SoundLoop{0, kMixRate - 1}};
      files_.push_back(SoundPcmFile(spec, SoundPcm16Bytes(MixBenchSource(i % 16))));
      zoscCoreVoice* voice = nullptr;
      const auto size = static_cast<uint32_t>(files_.back().size());
      if (zoscCreateVoiceLinked(files_.back().data(), size, size, &voice) != kZoscOk) {
        ok_ = false;
        return;
      }
      voices_.push_back(voice);
    }
    zoscCoreCommit();
    zoscMixPeriod();  // links them
    for (uint32_t i = 0; i < voices; ++i) {
      zoscCoreVoice* voice = voices_[i];
      zoscVoiceAddBus(voice, zoscCoreMasterBus());
      zoscVoiceSetChannelGain(voice, 0, MixBenchGain(i));
      const float row[2] = {1.0f - MixBenchPan(i), MixBenchPan(i)};
      zoscVoiceSetPanRow(voice, 0, row, sizeof(row));
      zoscVoiceSetPitch(voice, kMixPitch);
      zoscVoiceSetVolume(voice, 1.0f / static_cast<float>(voices));
      if (filters) {
        zoscVoiceSetLowPass(voice, 4000.0f);
        zoscVoiceSetHighPass(voice, 100.0f);
      }
      zoscVoiceStart(voice);
    }
  }
  ~MixBenchCore() {
    for (zoscCoreVoice* voice : voices_) {
      zoscCoreListUnlink(&voice->link);
      zoscDestroyVoice(voice);
    }
    if (ok_) zoscCoreStop();
    zoscCoreSetAllocator(nullptr, nullptr, nullptr);
    zoscMemoryStop();
  }
  bool Ok() const { return ok_; }

 private:
  std::vector<uint8_t> memory_;
  std::unique_ptr<platform::audio::FakeSink> sink_;
  std::vector<std::vector<uint8_t>> files_;
  std::vector<zoscCoreVoice*> voices_;
  bool ok_ = false;
};

void MixBenchReport(benchmark::State& state) {
  state.counters["realtime"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kMixPeriodSeconds, benchmark::Counter::kIsRate);
}

void BM_MixPeriod(benchmark::State& state) {
  MixBenchCore core(static_cast<uint32_t>(state.range(0)), state.range(1) != 0);
  if (!core.Ok()) {
    state.SkipWithError("the core did not start");
    return;
  }
  for (auto _ : state) {
    zoscCoreCommit();
    zoscMixPeriod();
    benchmark::ClobberMemory();
  }
  MixBenchReport(state);
}
BENCHMARK(BM_MixPeriod)->ArgsProduct({{64}, {0}})->ArgsProduct({{1, 4, 16, 64, 128, 256}, {0, 1}});

// The same interpolation, gains and pans as a plain loop over 16-bit
// sources, one voice after the other into a stereo float buffer.
void BM_MixReference(benchmark::State& state) {
  const auto voices = static_cast<uint32_t>(state.range(0));
  std::vector<std::vector<int16_t>> sources;
  for (uint32_t i = 0; i < voices; ++i) sources.push_back(MixBenchSource(i % 16));
  std::vector<uint64_t> positions(voices, 0);
  std::vector<float> out(2 * kMixFrames);
  const uint64_t step = static_cast<uint64_t>(kMixRate * kMixPitch);
  for (auto _ : state) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (uint32_t v = 0; v < voices; ++v) {
      const std::vector<int16_t>& s = sources[v];
      const float gain = MixBenchGain(v) / static_cast<float>(voices) / (32768.0f * kMixRate);
      const float left = gain * (1.0f - MixBenchPan(v));
      const float right = gain * MixBenchPan(v);
      uint64_t position = positions[v];
      for (uint32_t i = 0; i < kMixFrames; ++i) {
        const uint64_t k = (position / kMixRate) % kMixRate;
        const auto p = static_cast<int64_t>(position % kMixRate);
        const int64_t a = s[k];
        const int64_t b = s[(k + 1) % kMixRate];
        const auto value = static_cast<float>(a * (kMixRate - p) + b * p);
        out[2 * i] += value * left;
        out[2 * i + 1] += value * right;
        position += step;
      }
      positions[v] = position;
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  MixBenchReport(state);
}
BENCHMARK(BM_MixReference)->Arg(64)->Arg(256);

}  // namespace

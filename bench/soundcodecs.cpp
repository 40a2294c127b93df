// The sample codecs' decoding: 10 s of 48 kHz mono each, in calls of 1,024
// frames, against a plain 16-bit copy loop of the same length in the same
// run. The counter "realtime" is seconds of sound per second of decoding.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "mixer/zoscplugin.h"
#include "soundfilebuilder.h"

namespace {

constexpr uint32_t kBenchRate = 48000;
constexpr uint32_t kBenchSeconds = 10;
constexpr uint32_t kBenchFrames = kBenchRate * kBenchSeconds;

std::vector<int16_t> BenchSignal(size_t count) {
  std::vector<int16_t> v(count);
  for (size_t i = 0; i < count; ++i) {
    v[i] = static_cast<int16_t>(9000 * std::sin(2 * M_PI * 440.0 * i / kBenchRate) +
                                3000 * std::sin(2 * M_PI * 3100.0 * i / kBenchRate));
  }
  return v;
}

// One second encoded, repeated to ten.
std::vector<uint8_t> BenchRepeat(const std::vector<uint8_t>& second) {
  std::vector<uint8_t> out;
  for (uint32_t i = 0; i < kBenchSeconds; ++i) out.insert(out.end(), second.begin(), second.end());
  return out;
}

std::vector<uint8_t> BenchFile(int which) {
  const std::vector<int16_t> second = BenchSignal(kBenchRate);
  switch (which) {
    case 0: {
      SoundPcmSpec spec;
      return SoundPcmFile(spec, SoundPcm16Bytes(BenchSignal(kBenchFrames)));
    }
    case 1: return SoundVagFileOf(kBenchRate, BenchRepeat(SoundVagEncode(second)));
    case 2: {
      // 48,006 samples: whole frames of 14, so the seconds join frame to frame.
      std::vector<int16_t> padded = BenchSignal(48006);
      const std::vector<uint8_t> frames = BenchRepeat(SoundDspEncode(padded, kSoundDspCoefficients));
      return SoundDspFile(kBenchRate, kBenchFrames, kSoundDspCoefficients, frames);
    }
    case 3: {
      std::vector<int16_t> padded = BenchSignal(48006);
      const std::vector<uint8_t> frames = BenchRepeat(SoundDspEncode(padded, kSoundDspCoefficients));
      return SoundIdspFile(kBenchRate, kBenchFrames, 0, 0, 0x800, kSoundDspCoefficients, {frames});
    }
    default: return SoundCafIma4File(kBenchRate, {BenchSignal(kBenchFrames)});
  }
}

const zoscCodecDescriptor* BenchCodec(int which) {
  const zoscCodecDescriptor* codecs[] = {&zoscCodecWav, &zoscCodecVag, &zoscCodecDsp, &zoscCodecIdsp, &zoscCodecCaf};
  return codecs[which];
}

void BM_SoundCodecDecode(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  std::vector<uint8_t> file = BenchFile(which);
  const zoscCodecDescriptor* codec = BenchCodec(which);
  const uint32_t size = static_cast<uint32_t>(file.size());
  std::vector<uint64_t> stream(128);
  std::vector<int16_t> out(1024);
  int16_t* channels[1] = {out.data()};
  for (auto _ : state) {
    zoscCodecStreamInfo info{};
    uint32_t stateSize = 0, writable = 0;
    codec->ops.openStream(stream.data(), nullptr, file.data(), size, size, kBenchRate, nullptr, &info, &stateSize,
                          &writable);
    uint32_t total = 0, flags = 0;
    while (total < kBenchFrames && (flags & kZoscDecodeEnded) == 0) {
      uint32_t got = 0, position = 0;
      codec->ops.stream.decode(stream.data(), 1024, channels, &got, &position, &flags, nullptr, 0);
      benchmark::DoNotOptimize(out.data());
      total += got;
      if (got == 0) break;
    }
  }
  state.counters["realtime"] = benchmark::Counter(kBenchSeconds, benchmark::Counter::kIsIterationInvariantRate);
  const char* names[] = {"WAV", "VAG", "DSP", "IDSP", "CAF"};
  state.SetLabel(names[which]);
}
BENCHMARK(BM_SoundCodecDecode)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_SoundPlainCopy(benchmark::State& state) {
  const std::vector<int16_t> source = BenchSignal(kBenchFrames);
  std::vector<int16_t> out(1024);
  for (auto _ : state) {
    for (uint32_t at = 0; at < kBenchFrames; at += 1024) {
      const uint32_t n = kBenchFrames - at < 1024 ? kBenchFrames - at : 1024;
      std::memcpy(out.data(), source.data() + at, n * sizeof(int16_t));
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.counters["realtime"] = benchmark::Counter(kBenchSeconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SoundPlainCopy)->Unit(benchmark::kMillisecond);

}  // namespace

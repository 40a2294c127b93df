// The transform codecs: 10 s of stereo decoded by "IS14" (32 kHz) and
// "IS22" (48 kHz) in calls of 1,024 frames, the "IS14" encoder over the same
// sound, and "WAV " decoding of 10 s of stereo in the same run. The counter
// "realtime" is seconds of sound per second of work.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "codec/zosctransformcodec.h"
#include "effect/zoscg719.h"
#include "mixer/zoscplugin.h"
#include "soundfilebuilder.h"
#include "soundg719writer.h"
#include "soundplvqwriter.h"

namespace {

constexpr uint32_t kTransformBenchSeconds = 10;

std::vector<int16_t> TransformBenchSignal(uint32_t rate, double pitch) {
  std::vector<int16_t> v(size_t{rate} * kTransformBenchSeconds);
  for (size_t i = 0; i < v.size(); ++i) {
    v[i] = static_cast<int16_t>(9000 * std::sin(2 * M_PI * 440.0 * pitch * i / rate) +
                                3000 * std::sin(2 * M_PI * 3100.0 * pitch * i / rate));
  }
  return v;
}

std::vector<uint8_t> TransformBenchFile(int which) {
  switch (which) {
    case 0: {
      // "WAV ": interleaved stereo at 48 kHz.
      const std::vector<int16_t> left = TransformBenchSignal(48000, 1.0), right = TransformBenchSignal(48000, 1.5);
      std::vector<int16_t> both(2 * left.size());
      for (size_t i = 0; i < left.size(); ++i) {
        both[2 * i] = left[i];
        both[2 * i + 1] = right[i];
      }
      SoundPcmSpec spec;
      spec.channels = 2;
      return SoundPcmFile(spec, SoundPcm16Bytes(both));
    }
    case 1: {
      SoundIs14Spec spec;
      spec.bitRate = 48000;
      return SoundIs14File(spec, {TransformBenchSignal(32000, 1.0), TransformBenchSignal(32000, 1.5)});
    }
    default: {
      // "IS22": frames of the frame writer, 120 bytes a channel.
      const uint32_t groups = 48000 * kTransformBenchSeconds / 960;
      std::vector<std::vector<std::vector<uint8_t>>> frames;
      for (uint32_t g = 0; g < groups; ++g) {
        SoundG719FrameSpec spec;
        spec.frameBytes = 120;
        spec.normCoded = true;
        spec.seed = g % 50 + 1;
        const std::vector<uint8_t> frame = SoundG719Frame(spec);
        frames.push_back({frame, frame});
      }
      return SoundIs22File(48000, groups * 960, 0, 120, frames);
    }
  }
}

void BM_TransformCodecDecode(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  const zoscCodecDescriptor* codecs[] = {&zoscCodecWav, &zoscCodecIs14, &zoscCodecIs22};
  const char* names[] = {"WAV stereo 48 kHz", "IS14 stereo 32 kHz", "IS22 stereo 48 kHz"};
  const uint32_t rates[] = {48000, 32000, 48000};
  const zoscCodecDescriptor* codec = codecs[which];
  std::vector<uint8_t> file = TransformBenchFile(which);
  const auto size = static_cast<uint32_t>(file.size());
  uint32_t streamSize = 0;
  codec->ops.getStreamSize(nullptr, file.data(), size, size, 48000, nullptr, &streamSize);
  std::vector<uint64_t> stream(streamSize / 8 + 1);
  std::vector<uint8_t> scratch(kZoscG719WorkBytes);
  std::vector<int16_t> left(1024), right(1024);
  int16_t* channels[2] = {left.data(), right.data()};
  const uint32_t frames = rates[which] * kTransformBenchSeconds;
  for (auto _ : state) {
    zoscCodecStreamInfo info{};
    uint32_t stateSize = 0, writable = 0;
    codec->ops.openStream(stream.data(), nullptr, file.data(), size, size, 48000, nullptr, &info, &stateSize,
                          &writable);
    uint32_t total = 0, flags = 0;
    while (total < frames && (flags & kZoscDecodeEnded) == 0) {
      uint32_t got = 0, position = 0;
      codec->ops.stream.decode(stream.data(), 1024, channels, &got, &position, &flags, scratch.data(),
                               static_cast<uint32_t>(scratch.size()));
      benchmark::DoNotOptimize(left.data());
      benchmark::DoNotOptimize(right.data());
      total += got;
      if (got == 0) break;
    }
  }
  state.counters["realtime"] =
      benchmark::Counter(kTransformBenchSeconds, benchmark::Counter::kIsIterationInvariantRate);
  state.SetLabel(names[which]);
}
BENCHMARK(BM_TransformCodecDecode)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_TransformCodecEncode(benchmark::State& state) {
  const std::vector<int16_t> left = TransformBenchSignal(32000, 1.0), right = TransformBenchSignal(32000, 1.5);
  const uint32_t bitRate = static_cast<uint32_t>(state.range(0));
  std::vector<uint8_t> frame(zoscTransformFrameBytes(bitRate));
  for (auto _ : state) {
    int16_t historyLeft[640] = {}, historyRight[640] = {};
    for (size_t at = 0; at + 640 <= left.size(); at += 640) {
      uint32_t bytes = 0;
      zoscTransformEncodeFrame(bitRate, left.data() + at, historyLeft, frame.data(), &bytes);
      zoscTransformEncodeFrame(bitRate, right.data() + at, historyRight, frame.data(), &bytes);
      benchmark::DoNotOptimize(frame.data());
    }
  }
  state.counters["realtime"] =
      benchmark::Counter(kTransformBenchSeconds, benchmark::Counter::kIsIterationInvariantRate);
  state.SetLabel("IS14 encoder, stereo 32 kHz");
}
BENCHMARK(BM_TransformCodecEncode)->Arg(24000)->Arg(48000)->Unit(benchmark::kMillisecond);

}  // namespace

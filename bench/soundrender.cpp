// The render cores on their own: one stereo voice through the voice
// renderer for a 256-frame period at 48 kHz (pitch 1 and 1.5; target at most
// 5 us, so a thousand voices fit in the period's 5.33 ms) and the 640-point
// DCT-IV of the 32 kHz encoder (target at most 30 us) and one 960-sample
// channel frame of the full-band decoder (target at most 150 us).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "effect/zoscdct4.h"
#include "effect/zoscg719.h"
#include "memory/zoscmemory.h"
#include "mixer/zosccore.h"
#include "mixer/zosccorevoice.h"
#include "mixer/zoscoutput.h"
#include "mixer/zoscrendervoice.h"
#include "soundfilebuilder.h"
#include "soundg719writer.h"

namespace {

constexpr uint32_t kRenderBenchRate = 48000;
constexpr uint32_t kRenderBenchFrames = 256;

// A running core for the voice's codec, a looping stereo voice, a stereo bus
// of the bench's period and a scratch block of the engine's size.
class RenderBenchVoice {
 public:
  explicit RenderBenchVoice(float pitch) : memory_(8u << 20) {
    zoscMemoryStart(memory_.data(), static_cast<uint32_t>(memory_.size()), nullptr);
    zoscCoreSetAllocator(zoscAlloc, zoscAllocAligned, zoscFree);
    zoscOutputSettings output{};
    output.driver = kZoscDriverNamed;
    output.asioDriverName = "Fake Output";
    platform::audio::Format format;
    format.sampleRate = kRenderBenchRate;
    format.channels = 2;
    format.bufferFrames = 480;
    sink_ = std::make_unique<platform::audio::FakeSink>(format, std::vector<std::string>{"Fake Output"});
    const zoscCoreSettings settings{};
    started_ = zoscCoreStart(&settings, &output) == kZoscOk;
    if (!started_) return;
    std::vector<int16_t> samples(size_t{2} * kRenderBenchRate);
    for (uint32_t i = 0; i < kRenderBenchRate; ++i) {
      samples[2 * i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440.0 * i / kRenderBenchRate));
      samples[2 * i + 1] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 660.0 * i / kRenderBenchRate));
    }
    SoundPcmSpec spec;
    spec.channels = 2;
    spec.loops = {SoundLoop{0, kRenderBenchRate - 1}};
    file_ = SoundPcmFile(spec, SoundPcm16Bytes(samples));
    const auto size = static_cast<uint32_t>(file_.size());
    if (zoscCreateVoice(file_.data(), size, size, nullptr, &voice_) != kZoscOk) return;
    system_.sampleRate = kRenderBenchRate;
    system_.periodFrames = kRenderBenchFrames;
    system_.periodMicroseconds = kRenderBenchFrames * 1000000u / kRenderBenchRate;
    system_.channels = 2;
    scratch_.assign(zoscOutputScratchSize(2, kRenderBenchFrames), 0);
    bus_.assign(zoscCoreBusBlockSize(2, kRenderBenchFrames) / 4 + 4, 0.0f);
    auto* bus = Bus();
    bus->channels = 2;
    bus->periodFrames = kRenderBenchFrames;
    bus->sampleRate = kRenderBenchRate;
    bus->inputVolume = 1.0f;
    zoscVoiceAddBus(voice_, bus);
    voice_->playbackRate = static_cast<uint32_t>(kRenderBenchRate * pitch);
    voice_->playing = 1;
    voice_->positionSet = 1;
  }
  ~RenderBenchVoice() {
    if (voice_ != nullptr) zoscDestroyVoice(voice_);
    if (started_) zoscCoreStop();
    zoscCoreSetAllocator(nullptr, nullptr, nullptr);
    zoscMemoryStop();
  }
  bool Ok() const { return voice_ != nullptr; }
  zoscCoreBus* Bus() { return reinterpret_cast<zoscCoreBus*>(bus_.data()); }
  void Render() {
    std::fill_n(zoscCoreBusMix(Bus()), 2 * kRenderBenchFrames, 0.0f);
    zoscRenderVoice(&system_, voice_, scratch_.data(), static_cast<uint32_t>(scratch_.size()));
  }

 private:
  std::vector<uint8_t> memory_;
  std::unique_ptr<platform::audio::FakeSink> sink_;
  std::vector<uint8_t> file_;
  std::vector<uint8_t> scratch_;
  std::vector<float> bus_;
  zoscSystem system_{};
  zoscCoreVoice* voice_ = nullptr;
  bool started_ = false;
};

void BM_RenderVoice(benchmark::State& state) {
  RenderBenchVoice voice(static_cast<float>(state.range(0)) / 2.0f);
  if (!voice.Ok()) {
    state.SkipWithError("the voice was not made");
    return;
  }
  for (auto _ : state) {
    voice.Render();
    benchmark::ClobberMemory();
  }
  state.counters["target_us"] = 5.0;
}
// Pitch as range / 2: 1 and 1.5.
BENCHMARK(BM_RenderVoice)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_Dct4_640(benchmark::State& state) {
  std::vector<double> in(kZoscDct4Points), out(kZoscDct4Points);
  for (uint32_t i = 0; i < kZoscDct4Points; ++i) in[i] = std::sin(0.37 * i) * 1000.0;
  for (auto _ : state) {
    zoscDct4_640(in.data(), out.data());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.counters["target_us"] = 30.0;
}
BENCHMARK(BM_Dct4_640)->Unit(benchmark::kMicrosecond);

// Stationary and transient 64 kbit/s frames from the frame writer, one
// channel, decoded in turn.
void BM_G719DecodeFrame(benchmark::State& state) {
  std::vector<std::vector<uint8_t>> frames;
  for (uint32_t f = 0; f < 8; ++f) {
    SoundG719FrameSpec spec;
    spec.frameBytes = 160;
    spec.transient = state.range(0) != 0;
    spec.seed = f + 1;
    spec.norms.resize(44);
    for (uint32_t b = 0; b < 44; ++b) spec.norms[b] = static_cast<uint8_t>(10 + (b * 7 + f) % 9);
    frames.push_back(SoundG719Frame(spec));
  }
  auto channel = std::make_unique<zoscG719State>();
  zoscG719InitState(channel.get(), 8 * 160);
  std::vector<uint8_t> work(kZoscG719WorkBytes);
  std::vector<int16_t> out(960);
  size_t next = 0;
  for (auto _ : state) {
    zoscG719DecodeFrame(frames[next].data(), out.data(), channel.get(), work.data(), kZoscG719WorkBytes);
    next = (next + 1) % frames.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["target_us"] = 150.0;
}
BENCHMARK(BM_G719DecodeFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

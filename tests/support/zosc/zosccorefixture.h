// A running mixer core for tests: engine memory in a block the scope owns,
// the core's allocator on it, and the output on the fake audio sink. With
// the named-device driver (the default here) nothing mixes until the test
// steps the sink, so each Step is one period on the test's own thread.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/audio.h"
#include "memory/zoscmemory.h"
#include "mixer/zosccore.h"
#include "mixer/zosccorevoice.h"
#include "mixer/zoscoutput.h"
#include "soundfilebuilder.h"

struct ZoscCoreScopeOptions {
  uint32_t sampleRate = 48000;
  uint32_t channels = 2;
  uint32_t bufferFrames = 480;
  uint32_t driver = kZoscDriverNamed;
  platform::audio::SampleType sampleType = platform::audio::SampleType::kFloat32;
  bool start = true;
  bool fake = true;  // false: the real back end (SDL)
};

class ZoscCoreScope {
 public:
  static constexpr const char* kDeviceName = "Fake Output";

  explicit ZoscCoreScope(const ZoscCoreScopeOptions& options = {}) : memory_(4u << 20) {
    platform::audio::Format format;
    format.sampleRate = options.sampleRate;
    format.channels = options.channels;
    format.bufferFrames = options.bufferFrames;
    format.sampleType = options.sampleType;
    if (options.fake) {
      sink_ = std::make_unique<platform::audio::FakeSink>(format, std::vector<std::string>{kDeviceName});
    }
    EXPECT_EQ(zoscMemoryStart(memory_.data(), static_cast<uint32_t>(memory_.size()), nullptr), kZoscOk);
    zoscCoreSetAllocator(zoscAlloc, zoscAllocAligned, zoscFree);
    output_.driver = options.driver;
    output_.asioDriverName = kDeviceName;
    if (options.start) startResult_ = Start();
  }
  ~ZoscCoreScope() {
    if (started_) zoscCoreStop();
    zoscCoreSetPeriodBeginCallback(nullptr);
    zoscCoreSetPeriodEndCallback(nullptr);
    zoscCoreSetAllocator(nullptr, nullptr, nullptr);
    zoscMemoryStop();
  }
  ZoscCoreScope(const ZoscCoreScope&) = delete;
  ZoscCoreScope& operator=(const ZoscCoreScope&) = delete;

  zoscResult Start() {
    const zoscCoreSettings settings{};
    const zoscResult result = zoscCoreStart(&settings, &output_);
    started_ = result == kZoscOk;
    return result;
  }
  void MarkStopped() { started_ = false; }
  zoscResult StartResult() const { return startResult_; }
  platform::audio::FakeSink& Sink() { return *sink_; }
  zoscSystem& System() { return zoscCoreSystem(); }
  // One device buffer: one mix period with the named-device driver.
  void Step() { sink_->Step(zoscCoreSystem().periodFrames * zoscOutputGetState().divisor); }
  // Commits and mixes one period, so commands posted before it run in it.
  void CommitAndStep() {
    EXPECT_EQ(zoscCoreCommit(), kZoscOk);
    Step();
  }

 private:
  std::vector<uint8_t> memory_;
  std::unique_ptr<platform::audio::FakeSink> sink_;
  zoscOutputSettings output_{};
  zoscResult startResult_ = 0;
  bool started_ = false;
};

// A 16-bit "WAV " file of `channels` interleaved channels.
inline std::vector<uint8_t> ZoscWavFile(const std::vector<int16_t>& interleaved, uint16_t channels,
                                        uint32_t rate = 48000) {
  SoundPcmSpec spec;
  spec.channels = channels;
  spec.rate = rate;
  return SoundPcmFile(spec, SoundPcm16Bytes(interleaved));
}

// A sine of `hz` at `amplitude` on the 16-bit scale.
inline std::vector<int16_t> ZoscSine(double hz, double amplitude, uint32_t frames, uint32_t rate = 48000) {
  std::vector<int16_t> samples(frames);
  for (uint32_t i = 0; i < frames; ++i) {
    samples[i] = static_cast<int16_t>(std::lround(amplitude * std::sin(2.0 * 3.14159265358979 * hz * i / rate)));
  }
  return samples;
}

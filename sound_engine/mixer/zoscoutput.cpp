#include "mixer/zoscoutput.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "audio/audio.h"
#include "mixer/zosccore.h"
#include "mixer/zosccorevoice.h"
#include "mixer/zoscrendervoice.h"
#include "os/os.h"

namespace {

constexpr uint32_t kOutputMaxNamedChannels = 64;
constexpr uint32_t kOutputDevicePeriod100ns = 100000;  // 10 ms
constexpr uint32_t kOutputRoomTimeoutMs = 1000;

struct OutputState {
  zoscOutputSettings settings{};
  zoscOutputState shared{};
  zoscOutputStats stats{};
  zoscSystem* system = nullptr;
  std::string deviceName;
  // Why the last open found no device ("" once one opened).
  std::string deviceError;
  std::atomic<bool> quit{false};
  std::atomic<bool> running{false};
  std::atomic<bool> lost{false};
  bool open = false;
  os::Thread* thread = nullptr;
  platform::audio::Device* device = nullptr;
  platform::audio::Source* source = nullptr;
  float* deviceFrames = nullptr;  // one period of device frames, kind 0
};

OutputState& Output() {
  static OutputState state;
  return state;
}

uint64_t OutputNow() {
  uint64_t now = 0;
  zoscClockMicroseconds(&now);
  return now;
}

void OutputFlushDenormals() {
#if defined(__SSE__)
  constexpr unsigned kFlushBits = 0x8040;  // flush to zero, denormals are zero
  const unsigned csr = _mm_getcsr();
  if ((csr & kFlushBits) != kFlushBits) _mm_setcsr(csr | kFlushBits);
#endif
}

// The device frames of one engine period: every engine frame `divisor`
// times, the mixed channels first and silence in the rest.
void OutputBuildDeviceFrames(const float* slot, uint32_t channels, uint32_t frames, uint32_t divisor,
                             uint32_t deviceChannels, float* out) {
  const uint32_t copied = std::min(channels, deviceChannels);
  for (uint32_t i = 0; i < frames * divisor; ++i) {
    const float* from = slot + size_t{i / divisor} * channels;
    float* to = out + size_t{i} * deviceChannels;
    for (uint32_t c = 0; c < copied; ++c) to[c] = from[c];
    for (uint32_t c = copied; c < deviceChannels; ++c) to[c] = 0.0f;
  }
}

// "zoscMain" of the device driver: mixes while the device ring has room for
// a whole period; once the device is lost it keeps the period pace.
uint32_t OutputDeviceThread(void* /*user*/) {
  OutputState& output = Output();
  const zoscSystem& system = *output.system;
  const uint32_t divisor = output.shared.divisor;
  const uint32_t deviceFrames = divisor * system.periodFrames;
  const uint32_t periodMs = std::max<uint32_t>(system.periodMicroseconds / 1000, 1);
  // The device ring starts empty: room is looked at before the first wait.
  while (!output.quit.load(std::memory_order_acquire)) {
    // A device that went away stops taking frames and signalling room: it
    // is seen here at the latest after one time-out.
    if (!output.lost.load(std::memory_order_acquire) && output.device->Lost()) {
      output.lost.store(true, std::memory_order_release);
      output.shared.deviceLost = true;
    }
    uint32_t room = output.lost.load(std::memory_order_acquire) ? deviceFrames : output.source->FreeFrames();
    while (room >= deviceFrames && !output.quit.load(std::memory_order_acquire)) {
      zoscMixPeriod();
      if (!output.lost.load(std::memory_order_acquire)) {
        OutputBuildDeviceFrames(zoscOutputSlot(output.shared.periodsOutput), system.channels, system.periodFrames,
                                divisor, system.deviceChannels, output.deviceFrames);
        if (output.source->Write(output.deviceFrames, deviceFrames) != deviceFrames) {
          output.lost.store(true, std::memory_order_release);
          output.shared.deviceLost = true;
        }
      }
      ++output.shared.periodsOutput;
      room -= deviceFrames;
    }
    const bool lost = output.lost.load(std::memory_order_acquire);
    output.source->WaitRoom(lost ? periodMs : kOutputRoomTimeoutMs);
  }
  return 0;
}

// "zoscMain" of the timer driver: one period per period length.
uint32_t OutputTimerThread(void* /*user*/) {
  OutputState& output = Output();
  const uint32_t periodMs = output.system->periodMicroseconds / 1000;
  while (!output.quit.load(std::memory_order_acquire)) {
    os::Sleep(periodMs);
    if (output.quit.load(std::memory_order_acquire)) break;
    zoscMixPeriod();
    ++output.shared.periodsOutput;
  }
  return 0;
}

// The named device's callback: one period per device buffer, converted by
// the device's sample type.
void OutputNamedRender(void* /*user*/, void* buffer, uint32_t frames, const platform::audio::Format& format) {
  OutputState& output = Output();
  const zoscSystem& system = *output.system;
  const bool isShort = format.sampleType == platform::audio::SampleType::kInt16;
  const uint32_t sampleBytes = isShort ? 2 : 4;
  std::memset(buffer, 0, size_t{frames} * format.channels * sampleBytes);
  const uint32_t divisor = output.shared.divisor;
  if (frames != divisor * system.periodFrames) return;
  zoscMixPeriod();
  const float* slot = zoscOutputSlot(output.shared.periodsOutput);
  const uint32_t type = isShort ? kZoscInt16LSB : kZoscFloat32LSB;
  const uint32_t written = std::min(system.channels, std::min(format.channels, kOutputMaxNamedChannels));
  for (uint32_t c = 0; c < written; ++c) {
    zoscConvertChannel(type, slot + c, system.channels, system.periodFrames, divisor,
                       static_cast<uint8_t*>(buffer) + size_t{c} * sampleBytes, format.channels * sampleBytes);
  }
  ++output.shared.periodsOutput;
}

zoscResult OutputOpenDevice(OutputState& output, zoscSystem* system) {
  std::string error;
  output.device = platform::audio::OpenDevice(nullptr, &error);
  if (output.device == nullptr) {
    output.deviceError = "the default audio output device cannot be opened (" + error + ")";
    return kZoscCoreFailed;
  }
  const platform::audio::Format& format = output.device->GetFormat();
  system->sampleRate = format.sampleRate;
  system->channels = format.channels;
  system->deviceChannels = format.channels;
  system->periodFrames = zoscDevicePeriodFrames(kOutputDevicePeriod100ns, format.sampleRate);
  return kZoscOk;
}

zoscResult OutputOpenNamed(OutputState& output, zoscSystem* system) {
  if (output.settings.asioDriverName == nullptr) output.settings.asioDriverName = kZoscDefaultNamedDevice;
  output.deviceName = output.settings.asioDriverName;
  const std::vector<std::string> names = platform::audio::OutputDeviceNames();
  if (std::find(names.begin(), names.end(), output.deviceName) == names.end()) {
    output.deviceError = "no audio output device named \"" + output.deviceName + "\"";
    return kZoscCoreFailed;
  }
  std::string error;
  output.device = platform::audio::OpenDevice(output.deviceName.c_str(), &error);
  if (output.device == nullptr) {
    output.deviceError = "the audio output device \"" + output.deviceName + "\" cannot be opened (" + error + ")";
    return kZoscCoreFailed;
  }
  const platform::audio::Format& format = output.device->GetFormat();
  system->sampleRate = format.sampleRate;
  system->channels = std::min(format.channels, kOutputMaxNamedChannels);
  system->deviceChannels = system->channels;
  system->periodFrames = format.bufferFrames;
  return kZoscOk;
}

void OutputRelease(OutputState& output) {
  if (output.thread != nullptr) {
    if (output.source != nullptr) output.source->Wake();
    zoscCoreResumeThread(output.thread);
    zoscCoreWaitThread(output.thread);
    zoscCoreCloseThread(output.thread);
    output.thread = nullptr;
  }
  if (output.device != nullptr) {
    output.device->Stop();
    platform::audio::CloseDevice(output.device);  // its sources go with it
    output.device = nullptr;
    output.source = nullptr;
  }
  zoscPoolFree(output.deviceFrames);
  zoscPoolFree(output.shared.scratch);
  zoscPoolFree(output.shared.ring);
  output.deviceFrames = nullptr;
  output.shared.scratch = nullptr;
  output.shared.ring = nullptr;
  output.lost.store(false);
  output.running.store(false);
  output.shared.deviceLost = false;
  output.open = false;
}

}  // namespace

uint32_t zoscOutputScratchSize(uint32_t channels, uint32_t periodFrames) {
  const uint32_t size = std::max(channels * periodFrames * 4, 32768u) + periodFrames * 128;
  return std::max(size, 98304u);
}

void zoscNormaliseRate(uint32_t* sampleRate, uint32_t* periodFrames, uint32_t* divisor) {
  *divisor = 1;
  if (*sampleRate <= 48000) return;
  uint32_t halved = *sampleRate;
  while (halved > 48000) halved /= 2;
  if (halved < *sampleRate && halved != 0) {
    *divisor = *sampleRate / halved;
    *sampleRate /= *divisor;
    *periodFrames /= *divisor;
  }
}

uint32_t zoscDevicePeriodFrames(uint64_t period100ns, uint32_t sampleRate) {
  const float frames = static_cast<float>(period100ns) * 1e-7f * static_cast<float>(sampleRate) + 0.5f;
  return static_cast<uint32_t>(frames);
}

zoscResult zoscOutputOpen(const zoscOutputSettings* settings, zoscSystem* system) {
  OutputState& output = Output();
  if (output.open || system == nullptr) return kZoscCoreFailed;
  output.settings = settings != nullptr ? *settings : zoscOutputSettings{};
  output.quit.store(false);
  output.lost.store(false);
  output.system = system;
  output.shared = zoscOutputState{};
  output.shared.driver = output.settings.driver;
  output.shared.divisor = 1;
  output.stats = zoscOutputStats{};
  output.deviceError.clear();
  zoscResult result = kZoscOk;
  switch (output.settings.driver) {
    case kZoscDriverDevice: result = OutputOpenDevice(output, system); break;
    case kZoscDriverNamed: result = OutputOpenNamed(output, system); break;
    case kZoscDriverTimer:
      system->sampleRate = 44100;
      system->periodFrames = 512;
      system->channels = 2;
      system->deviceChannels = 0;
      break;
    default: return kZoscPluginBadArgument;
  }
  output.open = true;
  if (result != kZoscOk || system->sampleRate == 0 || system->periodFrames == 0) {
    OutputRelease(output);
    return kZoscCoreFailed;
  }
  zoscNormaliseRate(&system->sampleRate, &system->periodFrames, &output.shared.divisor);
  system->channels = std::min(system->channels, kZoscMaxMixChannels);
  system->ringSlots = 1;
  system->periodMicroseconds = static_cast<uint32_t>(uint64_t{system->periodFrames} * 1000000 / system->sampleRate);

  const size_t ringSamples = size_t{system->ringSlots} * system->channels * system->periodFrames;
  output.shared.ring = static_cast<float*>(zoscPoolAlloc(ringSamples * sizeof(float)));
  output.shared.scratchSize = zoscOutputScratchSize(system->channels, system->periodFrames);
  output.shared.scratch = static_cast<uint8_t*>(zoscPoolAlloc(output.shared.scratchSize));
  if (output.shared.ring == nullptr || output.shared.scratch == nullptr) {
    OutputRelease(output);
    return kZoscCoreFailed;
  }
  std::memset(output.shared.ring, 0, ringSamples * sizeof(float));
  std::memset(output.shared.scratch, 0, output.shared.scratchSize);

  if (output.settings.driver == kZoscDriverDevice) {
    const uint32_t deviceFrames = output.shared.divisor * system->periodFrames;
    const uint32_t capacity = std::max(output.device->GetFormat().bufferFrames, 2 * deviceFrames);
    output.source = output.device->AddSource(capacity);
    output.deviceFrames =
        static_cast<float*>(zoscPoolAlloc(size_t{deviceFrames} * std::max(system->deviceChannels, 1u) * 4));
    output.thread = zoscCoreCreateThread(OutputDeviceThread, nullptr, "zoscMain", os::kPriorityHighest);
    if (output.source == nullptr || output.deviceFrames == nullptr || output.thread == nullptr) {
      OutputRelease(output);
      return kZoscCoreFailed;
    }
  } else if (output.settings.driver == kZoscDriverNamed) {
    output.device->SetRenderCallback(OutputNamedRender, nullptr);
  } else {
    output.thread = zoscCoreCreateThread(OutputTimerThread, nullptr, "zoscMain", os::kPriorityHighest);
    if (output.thread == nullptr) {
      OutputRelease(output);
      return kZoscCoreFailed;
    }
  }
  return kZoscOk;
}

zoscResult zoscOutputStart() {
  OutputState& output = Output();
  if (!output.open) return kZoscCoreFailed;
  if (output.device != nullptr && !output.device->Start()) return kZoscCoreFailed;
  output.running.store(true);
  if (output.thread != nullptr) zoscCoreResumeThread(output.thread);
  return kZoscOk;
}

zoscResult zoscOutputClose() {
  OutputState& output = Output();
  if (output.settings.driver > kZoscDriverTimer) return kZoscPluginBadArgument;
  output.quit.store(true, std::memory_order_release);
  OutputRelease(output);
  return kZoscOk;
}

uint32_t zoscOutputIsRunning() { return Output().running.load() ? 0 : 0xFFFFFFFFu; }

const zoscOutputState& zoscOutputGetState() { return Output().shared; }
platform::audio::Device* zoscOutputGetDevice() { return Output().device; }
const char* zoscOutputGetDeviceError() { return Output().deviceError.c_str(); }
const zoscOutputStats& zoscOutputGetStats() { return Output().stats; }

const float* zoscOutputSlot(uint32_t period) {
  const OutputState& output = Output();
  const zoscSystem& system = *output.system;
  return output.shared.ring + size_t{period % std::max(system.ringSlots, 1u)} * system.channels * system.periodFrames;
}

void zoscProcessBus(zoscSystem* system, zoscCoreBus* bus, float* mix, void* scratch, uint32_t scratchLength) {
  float* buffer = zoscCoreBusMix(bus);
  const uint32_t channels = bus->channels;
  const uint32_t frames = bus->periodFrames;
  if (bus->effect != nullptr && bus->effect->bypass == 0) {
    uint8_t aux[32] = {};
    zoscEffectInstanceProcess(bus->effect, frames, buffer, buffer, aux, scratch, scratchLength);
  }
  if (bus->capture != nullptr) std::memcpy(bus->capture, buffer, size_t{channels} * system->periodFrames * 4);
  zoscCoreBus* parent = bus->parent;
  float* destination = parent != nullptr ? zoscCoreBusMix(parent) : mix;
  const uint32_t destinationChannels = parent != nullptr ? parent->channels : system->channels;
  const float* outputGains = zoscCoreBusOutputGains(bus);
  float gains[kZoscMaxMixChannels];
  const float level = bus->outputLevel * (parent != nullptr ? parent->inputVolume : 1.0f);
  for (uint32_t c = 0; c < channels; ++c) gains[c] = level * outputGains[c];
  if (bus->metering != 0) {
    float* peaks = zoscCoreBusPeaks(bus);
    float* levels = zoscCoreBusLevels(bus);
    zoscMeasureLevels(buffer, frames, channels, peaks, levels);
    for (uint32_t c = 0; c < channels; ++c) {
      peaks[c] *= gains[c];
      levels[c] *= gains[c];
    }
  }
  if (bus->capture != nullptr) {
    std::memset(buffer, 0, size_t{channels} * frames * 4);
  } else {
    zoscMixDownAndClear(buffer, frames, channels, gains, destination, destinationChannels);
  }
  if (bus->released != 0) bus->removal = 1;
}

void zoscMixPeriod() {
  OutputState& output = Output();
  zoscSystem& system = *output.system;
  OutputFlushDenormals();
  const uint64_t start = OutputNow();
  zoscCorePeriodBegin();
  const uint64_t begun = OutputNow();
  const uint32_t samples = system.channels * system.periodFrames;
  float* slot = output.shared.ring + size_t{output.shared.periodsMixed % std::max(system.ringSlots, 1u)} * samples;
  std::memset(slot, 0, size_t{samples} * sizeof(float));
  if (system.voices != nullptr) {
    for (zoscPluginLink* link = system.voices->next; link != nullptr; link = link->next) {
      zoscRenderVoice(&system, reinterpret_cast<zoscCoreVoice*>(link), output.shared.scratch,
                      output.shared.scratchSize);
    }
  }
  if (system.buses != nullptr) {
    for (zoscPluginLink* link = system.buses->next; link != nullptr; link = link->next) {
      zoscProcessBus(&system, reinterpret_cast<zoscCoreBus*>(link), slot, output.shared.scratch,
                     output.shared.scratchSize);
    }
  }
  zoscOutputStats& stats = output.stats;
  zoscMeasureLevels(slot, system.periodFrames, system.channels, stats.peak, stats.rms);
  zoscClampCopy(slot, slot, samples);
  const uint64_t mixed = OutputNow();
  uint32_t voices = 0;
  uint32_t buses = 0;
  zoscCorePeriodEnd(&voices, &buses);
  const uint64_t finished = OutputNow();
  stats.voices = voices;
  stats.buses = buses;
  stats.stepTime = static_cast<uint32_t>(finished - start);
  stats.mixTime = static_cast<uint32_t>(mixed - begun);
  stats.reserved[0] = 0;
  stats.reserved[1] = 0;
  stats.channels = system.channels;
  stats.loudness[0] = stats.loudness[1] = stats.loudness[2] = -70.0f;

  zoscCoreTaps& taps = zoscCoreMixTaps();
  if (taps.feed != nullptr && taps.shortBuffer != nullptr) {
    if (taps.feed(taps.feedUser, system.sampleRate, system.channels, system.periodFrames, taps.shortBuffer) != 0) {
      for (uint32_t i = 0; i < samples; ++i) {
        slot[i] = std::clamp(slot[i] + static_cast<float>(taps.shortBuffer[i]) * (1.0f / 32768.0f), -1.0f, 1.0f);
      }
    }
  }
  if (taps.process != nullptr && taps.floatBuffer != nullptr) {
    std::memcpy(taps.floatBuffer, slot, size_t{samples} * sizeof(float));
    if (taps.process(taps.processUser, system.sampleRate, system.channels, system.periodFrames, taps.floatBuffer) !=
        0) {
      for (uint32_t i = 0; i < samples; ++i) slot[i] = std::clamp(taps.floatBuffer[i], -1.0f, 1.0f);
    }
  }
  if (taps.capture != nullptr && taps.shortBuffer != nullptr) {
    for (uint32_t i = 0; i < samples; ++i) taps.shortBuffer[i] = static_cast<int16_t>(slot[i] * 32767.0f);
    taps.capture(taps.captureUser, system.sampleRate, system.channels, system.periodFrames, taps.shortBuffer);
  }
  ++output.shared.periodsMixed;
}

uint32_t zoscConvertChannel(uint32_t sampleType, const float* engine, uint32_t stride, uint32_t frames,
                            uint32_t divisor, void* out, uint32_t outStride) {
  auto* to = static_cast<uint8_t*>(out);
  const uint32_t count = frames * divisor;
  // x x 2^31 truncated toward zero, +1.0 giving the largest positive value.
  auto wide = [](float x) -> int32_t {
    const double v = static_cast<double>(x) * 2147483648.0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
  };
  auto zeros = [&](uint32_t bytes) {
    for (uint32_t k = 0; k < count; ++k) std::memset(to + size_t{k} * outStride, 0, bytes);
    return bytes;
  };
  auto each = [&](uint32_t bytes, auto write) {
    for (uint32_t k = 0; k < count; ++k) write(engine[size_t{k / divisor} * stride], to + size_t{k} * outStride);
    return bytes;
  };
  switch (sampleType) {
    case kZoscInt16MSB: return zeros(2);
    case kZoscInt32MSB:
    case kZoscFloat32MSB:
    case kZoscInt32MSB16:
    case kZoscInt32MSB18:
    case kZoscInt32MSB20:
    case kZoscInt32MSB24: return zeros(4);
    case kZoscFloat64MSB: return zeros(8);
    case kZoscInt24MSB:
      return each(3, [&](float x, uint8_t* at) {
        const auto v = static_cast<uint32_t>(wide(x));
        at[0] = static_cast<uint8_t>(v >> 24);
        at[1] = static_cast<uint8_t>(v >> 16);
        at[2] = static_cast<uint8_t>(v >> 8);
      });
    case kZoscInt16LSB:
      return each(2, [](float x, uint8_t* at) {
        const auto v = static_cast<int16_t>(x * 32767.0f);
        std::memcpy(at, &v, 2);
      });
    case kZoscInt24LSB:
      return each(3, [&](float x, uint8_t* at) {
        const auto v = static_cast<uint32_t>(wide(x));
        at[0] = static_cast<uint8_t>(v >> 8);
        at[1] = static_cast<uint8_t>(v >> 16);
        at[2] = static_cast<uint8_t>(v >> 24);
      });
    case kZoscInt32LSB:
      return each(4, [&](float x, uint8_t* at) {
        const int32_t v = wide(x);
        std::memcpy(at, &v, 4);
      });
    case kZoscFloat32LSB: return each(4, [](float x, uint8_t* at) { std::memcpy(at, &x, 4); });
    case kZoscFloat64LSB:
      return each(8, [](float x, uint8_t* at) {
        const double v = x;
        std::memcpy(at, &v, 8);
      });
    case kZoscInt32LSB16:
    case kZoscInt32LSB18:
    case kZoscInt32LSB20:
    case kZoscInt32LSB24: {
      const int shift = sampleType == kZoscInt32LSB16   ? 16
                        : sampleType == kZoscInt32LSB18 ? 14
                        : sampleType == kZoscInt32LSB20 ? 12
                                                        : 8;
      return each(4, [&](float x, uint8_t* at) {
        const int32_t v = wide(x) >> shift;
        std::memcpy(at, &v, 4);
      });
    }
    default: return 0;
  }
}

#include "object/zosctaps.h"

#include <cstring>

#include "core/zoscfourcc.h"
#include "memory/zoscmemory.h"
#include "object/zoscengine.h"
#include "object/zosctapwrappers.h"

namespace {

struct TapsCapture {
  zoscTapCallback callback = nullptr;
  void* user = nullptr;
  int16_t* samples = nullptr;
  uint32_t targetPeriods = 0;
  uint32_t reportFrames = 0;
  uint32_t recordedPeriods = 0;
  uint32_t capacitySamples = 0;
  uint32_t writtenSamples = 0;
  bool started = false;
  bool running = false;
};

struct TapsState {
  zoscOutputTap process;
  zoscOutputTap capture;
  zoscOutputTap feed;
  // The capture and feed taps share one 16-bit buffer.
  void* sharedBuffer = nullptr;
  TapsCapture recording;
};

TapsState& Taps() {
  static TapsState state;
  return state;
}

uint32_t TapsSamplesPerPeriod() {
  const zoscEngineState& engine = zoscEngine();
  return engine.channels * engine.periodFrames;
}

void TapsInstall(zoscOutputTap& tap, void** buffer, uint32_t sampleBytes, zoscTapCallback callback, void* user) {
  if (tap.callback != nullptr) tap.callback(tap.user, 0, 0, 0, nullptr);
  tap.callback = callback;
  tap.user = user;
  if (callback == nullptr) {
    tap.enabled = false;
    return;
  }
  if (*buffer == nullptr) {
    const size_t bytes = size_t{TapsSamplesPerPeriod()} * sampleBytes;
    if (bytes != 0) *buffer = zoscAlloc(bytes);
    if (*buffer == nullptr) {
      tap.enabled = false;
      return;
    }
  }
  tap.buffer = *buffer;
  tap.enabled = true;
}

void TapsClearCapture(TapsCapture& capture) {
  zoscFree(capture.samples);
  capture = TapsCapture{};
}

// The capture tap while a capture runs: appends every period from the first
// one with sound and reports once the target count is reached.
int32_t TapsCaptureReceiver(void* /*user*/, uint32_t sampleRate, uint32_t channels, uint32_t frames, void* buffer) {
  TapsCapture& capture = Taps().recording;
  if (!capture.running || buffer == nullptr) return 0;
  const auto* samples = static_cast<const int16_t*>(buffer);
  const uint32_t count = channels * frames;
  if (!capture.started) {
    bool sound = false;
    for (uint32_t i = 0; i < count && !sound; ++i) sound = samples[i] != 0;
    if (!sound) return 0;
    capture.started = true;
  }
  const uint32_t room = capture.capacitySamples - capture.writtenSamples;
  const uint32_t copied = count < room ? count : room;
  std::memcpy(capture.samples + capture.writtenSamples, samples, size_t{copied} * sizeof(int16_t));
  capture.writtenSamples += copied;
  if (++capture.recordedPeriods < capture.targetPeriods) return 0;
  capture.callback(capture.user, sampleRate, channels, capture.reportFrames, capture.samples);
  TapsClearCapture(capture);
  zoscInstallCaptureTap(nullptr, nullptr);
  return 0;
}

uint64_t TapsWord(const uint8_t* value, uint32_t index) {
  uint64_t word = 0;
  std::memcpy(&word, value + 8 * index, 8);
  return word;
}

}  // namespace

void zoscSetProcessTap(zoscTapCallback callback, void* user) {
  TapsState& taps = Taps();
  TapsInstall(taps.process, &taps.process.buffer, 4, callback, user);
}

void zoscSetCaptureTap(zoscTapCallback callback, void* user) {
  TapsState& taps = Taps();
  TapsInstall(taps.capture, &taps.sharedBuffer, 2, callback, user);
}

void zoscSetFeedTap(zoscTapCallback callback, void* user) {
  TapsState& taps = Taps();
  TapsInstall(taps.feed, &taps.sharedBuffer, 2, callback, user);
}

const zoscOutputTap& zoscProcessTap() { return Taps().process; }
const zoscOutputTap& zoscCaptureTap() { return Taps().capture; }
const zoscOutputTap& zoscFeedTap() { return Taps().feed; }

zoscResult zoscStartCapture(zoscTapCallback callback, void* user, uint32_t milliseconds) {
  TapsCapture& capture = Taps().recording;
  if (capture.running) {
    if (capture.callback != nullptr) capture.callback(capture.user, 0, 0, 0, nullptr);
    return kZoscAlreadyPresent;
  }
  const zoscEngineState& engine = zoscEngine();
  const uint32_t period = engine.periodMicroseconds;
  const uint64_t periods = period == 0 ? 0 : (uint64_t{milliseconds} * 1000 + period - 1) / period;
  const uint64_t samples = periods * TapsSamplesPerPeriod();
  // Without an output format there is nothing to record into.
  if (samples != 0 && samples <= UINT32_MAX) {
    capture.samples = static_cast<int16_t*>(zoscAlloc(size_t{samples} * sizeof(int16_t)));
  }
  if (capture.samples == nullptr) {
    if (callback != nullptr) callback(user, 0, 0, 0, nullptr);
    TapsClearCapture(capture);
    return kZoscNoCaptureMemory;
  }
  capture.callback = callback;
  capture.user = user;
  capture.targetPeriods = static_cast<uint32_t>(periods);
  capture.reportFrames = static_cast<uint32_t>(uint64_t{milliseconds} * engine.sampleRate / 1000);
  capture.capacitySamples = static_cast<uint32_t>(samples);
  capture.started = false;
  capture.running = true;
  zoscInstallCaptureTap(TapsCaptureReceiver, nullptr);
  return kZoscOk;
}

bool zoscCaptureRunning() { return Taps().recording.running; }

uint32_t zoscCapturePeriodsRecorded() { return Taps().recording.recordedPeriods; }

bool zoscRunTapCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) {
  const bool install = code == zoscFourCC("oacb") || code == zoscFourCC("pacb") || code == zoscFourCC("afcb");
  if (!install && code != zoscFourCC("expw")) return false;
  if (valueSize < (install ? 16u : 20u)) return true;
  auto callback = reinterpret_cast<zoscTapCallback>(static_cast<uintptr_t>(TapsWord(value, 0)));
  auto* user = reinterpret_cast<void*>(static_cast<uintptr_t>(TapsWord(value, 1)));
  if (code == zoscFourCC("oacb")) {
    zoscInstallProcessTap(callback, user);
  } else if (code == zoscFourCC("pacb")) {
    zoscInstallCaptureTap(callback, user);
  } else if (code == zoscFourCC("afcb")) {
    zoscInstallFeedTap(callback, user);
  } else {
    uint32_t milliseconds = 0;
    std::memcpy(&milliseconds, value + 16, 4);
    zoscStartCapture(callback, user, milliseconds);
  }
  return true;
}

void zoscTapsStop() {
  TapsState& taps = Taps();
  TapsClearCapture(taps.recording);
  zoscFree(taps.process.buffer);
  zoscFree(taps.sharedBuffer);
  taps = TapsState{};
}

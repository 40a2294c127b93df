#include "object/zosctapwrappers.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "memory/zoscmemory.h"
#include "mixer/zosccore.h"
#include "mixer/zoscoutput.h"
#include "object/zoscengine.h"

namespace {

constexpr float kFoldCentre = 0.707099974f;
constexpr float kFoldSurround = 0.5f;

struct MixerWrapState {
  std::atomic<bool> open{false};
  std::atomic<bool> stopping{false};
  std::atomic<bool> stopAcknowledged{false};
  std::atomic<uint32_t> speakerMode{0};
};

MixerWrapState& MixerWrap() {
  static MixerWrapState state;
  return state;
}

// One frame on the 16-bit scale: products and sums truncated, the sums
// held to the 16-bit range.
template <typename Sample>
void FoldFrame(Sample* frame) {
  const auto centre = std::trunc(kFoldCentre * static_cast<float>(frame[2]));
  const auto left = static_cast<float>(frame[0]) + centre + std::trunc(kFoldSurround * static_cast<float>(frame[4]));
  const auto right = static_cast<float>(frame[1]) + centre + std::trunc(kFoldSurround * static_cast<float>(frame[5]));
  frame[0] = static_cast<Sample>(std::clamp(left, -32768.0f, 32767.0f));
  frame[1] = static_cast<Sample>(std::clamp(right, -32768.0f, 32767.0f));
  for (int c = 2; c < 6; ++c) frame[c] = 0;
}

bool FoldApplies(int32_t result, uint32_t channels) {
  return result != 0 && channels == 6 && MixerWrap().speakerMode.load(std::memory_order_relaxed) == 1;
}

}  // namespace

void zoscFoldDownShorts(int16_t* samples, uint32_t frames) {
  for (uint32_t i = 0; i < frames; ++i) FoldFrame(samples + size_t{i} * 6);
}

void zoscFoldDownFloats(float* samples, uint32_t frames) {
  for (uint32_t i = 0; i < frames; ++i) FoldFrame(samples + size_t{i} * 6);
}

void zoscTickHook() {
  MixerWrapState& wrap = MixerWrap();
  // The engine reads the mixer's processing time of the period before.
  zoscEnginePublishOutputStep(zoscCorePublishedStats().stepTime);
  zoscEngineTick();
  if (wrap.open.load(std::memory_order_acquire) && !wrap.stopping.load(std::memory_order_acquire)) {
    zoscCoreCommit();
  } else if (!wrap.stopAcknowledged.load(std::memory_order_acquire)) {
    wrap.stopAcknowledged.store(true, std::memory_order_release);
  }
}

int32_t zoscProcessTapWrapper(void* /*user*/, uint32_t sampleRate, uint32_t channels, uint32_t frames, void* buffer) {
  const zoscOutputTap& tap = zoscProcessTap();
  if (tap.callback == nullptr) return 0;
  const int32_t result = tap.callback(tap.user, sampleRate, channels, frames, buffer);
  if (FoldApplies(result, channels) && buffer != nullptr) zoscFoldDownFloats(static_cast<float*>(buffer), frames);
  return result;
}

int32_t zoscFeedTapWrapper(void* /*user*/, uint32_t sampleRate, uint32_t channels, uint32_t frames, void* buffer) {
  const zoscOutputTap& tap = zoscFeedTap();
  if (tap.callback == nullptr) return 0;
  const int32_t result = tap.callback(tap.user, sampleRate, channels, frames, buffer);
  if (FoldApplies(result, channels) && buffer != nullptr) zoscFoldDownShorts(static_cast<int16_t*>(buffer), frames);
  return result;
}

int32_t zoscCaptureTapWrapper(void* /*user*/, uint32_t sampleRate, uint32_t channels, uint32_t frames, void* buffer) {
  const zoscOutputTap& tap = zoscCaptureTap();
  if (tap.callback == nullptr) return 0;
  return tap.callback(tap.user, sampleRate, channels, frames, buffer);
}

void zoscInstallProcessTap(zoscTapCallback callback, void* user) {
  zoscSetProcessTap(callback, user);
  if (!zoscCoreIsRunning()) return;
  zoscCoreSetMixProcessCallback(zoscProcessTap().enabled ? zoscProcessTapWrapper : nullptr);
}

void zoscInstallFeedTap(zoscTapCallback callback, void* user) {
  zoscSetFeedTap(callback, user);
  if (!zoscCoreIsRunning()) return;
  zoscCoreSetMixFeedCallback(zoscFeedTap().enabled ? zoscFeedTapWrapper : nullptr);
}

void zoscInstallCaptureTap(zoscTapCallback callback, void* user) {
  zoscSetCaptureTap(callback, user);
  if (!zoscCoreIsRunning()) return;
  zoscCoreSetMixCaptureCallback(zoscCaptureTap().enabled ? zoscCaptureTapWrapper : nullptr);
}

void zoscSetFoldDownMode(uint32_t mode) { MixerWrap().speakerMode.store(mode, std::memory_order_relaxed); }
uint32_t zoscFoldDownMode() { return MixerWrap().speakerMode.load(std::memory_order_relaxed); }

zoscResult zoscStartMixer(const zoscCoreSettings* settings, const zoscOutputSettings* output,
                          zoscMixerFormat* outFormat) {
  MixerWrapState& wrap = MixerWrap();
  if (wrap.open.load() || zoscCoreIsRunning()) return kZoscOutputFailed;
  zoscCoreUseEngineAllocator();
  zoscCoreUseEngineAlignedAllocator();
  zoscCoreUseEngineFree();
  zoscEngineState& engine = zoscEngine();
  engine.loadProcessingSum = 0;
  engine.loadPeriodSum = 0;
  engine.periodsSinceFence = 0;
  wrap.stopping.store(false);
  wrap.stopAcknowledged.store(false);
  // The hook goes in before the output starts so the first period already
  // runs the engine tick.
  wrap.open.store(true);
  zoscCoreHookFn previous = zoscCoreSetPeriodBeginCallback(zoscTickHook);
  const zoscCoreSettings empty{};
  if (zoscCoreStart(settings != nullptr ? settings : &empty, output) != kZoscOk) {
    zoscCoreSetPeriodBeginCallback(previous);
    wrap.open.store(false);
    return kZoscOutputFailed;
  }
  zoscMixerFormat format;
  zoscCoreGetChannelCount(&format.channels);
  zoscCoreGetPeriodMicroseconds(&format.periodMicroseconds);
  zoscCoreGetSampleRate(&format.sampleRate);
  zoscCoreGetPeriodFrames(&format.periodFrames);
  zoscCoreGetDeviceChannelCount(&format.deviceChannels);
  zoscEngineTakeOutputFormat(format.channels, format.periodMicroseconds, format.sampleRate, format.periodFrames);
  zoscSetFoldDownMode(engine.speakerMode);
  if (outFormat != nullptr) *outFormat = format;
  return kZoscOk;
}

void zoscRequestMixerStop() { MixerWrap().stopping.store(true, std::memory_order_release); }
bool zoscMixerStopAcknowledged() { return MixerWrap().stopAcknowledged.load(std::memory_order_acquire); }
bool zoscMixerRunning() { return MixerWrap().open.load(std::memory_order_acquire); }

void zoscStopMixer() {
  MixerWrapState& wrap = MixerWrap();
  if (!wrap.open.load()) return;
  zoscCoreStop();
  zoscCoreSetPeriodBeginCallback(nullptr);
  wrap.open.store(false);
  wrap.stopping.store(false);
  wrap.stopAcknowledged.store(false);
}

void zoscCopyOutputStats(zoscOutputStats* out) {
  if (out != nullptr) *out = zoscCorePublishedStats();
}

#include "fx/zoscfxgate.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

constexpr zoscResult kGateBadArgument = 0x80000001;
// A silent window's level: far below every threshold, and finite in the
// history's means.
constexpr float kGateSilentDb = -200.0f;

zoscGateParams GateMakeDefaults() {
  zoscGateParams p{};
  p.adaptive = 1;
  p.adaptiveFactor = 0.8f;
  p.open = -30.0f;
  p.close = -36.0f;
  p.attack = 5;
  p.release = 200;
  p.equaliser = 0;
  p.bands[0] = kZoscDefaultBiquadBand;
  return p;
}
const zoscGateParams kGateDefaults = GateMakeDefaults();

uint32_t GateInstanceBytes(uint32_t channels, uint32_t rate) {
  return kZoscGateInstanceBase + channels * zoscGateWindowFrames(rate) * 4;
}

zoscResult GateInstanceSize(void*, uint32_t channels, uint32_t, uint32_t rate, uint32_t* outSize) {
  if (outSize != nullptr) *outSize = GateInstanceBytes(channels, rate);
  return 0;
}

zoscResult GateCreate(void* instance, void*, uint32_t channels, uint32_t periodFrames, uint32_t rate,
                      uint32_t* outParamSize, uint32_t* outSecond) {
  if (instance == nullptr) return kGateBadArgument;
  std::memset(instance, 0, GateInstanceBytes(channels, rate));
  auto* s = static_cast<zoscGateState*>(instance);
  new (&s->dirty) std::atomic<uint32_t>(0);
  new (&s->lock) zoscFxLock();
  s->set = kGateDefaults;
  s->format = {rate, channels, periodFrames};
  s->windowLength = zoscGateWindowFrames(rate);
  s->currentDb = s->targetDb = kZoscGateClosedDb;
  s->dirty.store(1, std::memory_order_release);
  if (outParamSize != nullptr) *outParamSize = sizeof(zoscGateParams);
  if (outSecond != nullptr) *outSecond = 0;
  return 0;
}

zoscResult GateDestroy(void*) { return 0; }

zoscResult GateSetParams(void* instance, const void* block, uint32_t size) {
  if (instance == nullptr || block == nullptr || size == 0) return kGateBadArgument;
  auto* s = static_cast<zoscGateState*>(instance);
  zoscFxStoreBlock(*s, &s->set, block, std::min<uint32_t>(size, sizeof(zoscGateParams)));
  return 0;
}

zoscResult GateGetParams(void* instance, void* out) {
  return zoscFxGetWholeBlock<zoscGateState, zoscGateParams>(instance, out, kGateBadArgument);
}

zoscResult GateBlend(void*, void* out, uint32_t count, const void* const* blocks, const float* weights) {
  if (out == nullptr || count == 0 || blocks == nullptr || blocks[0] == nullptr) return kGateBadArgument;
  float open = 0, close = 0;
  for (uint32_t i = 0; i < count && blocks[i] != nullptr; ++i) {
    const auto* p = static_cast<const zoscGateParams*>(blocks[i]);
    const float w = weights == nullptr ? 0.0f : weights[i];
    open += w * p->open;
    close += w * p->close;
  }
  auto* bytes = static_cast<uint8_t*>(out);
  std::memcpy(bytes + offsetof(zoscGateParams, open), &open, 4);
  std::memcpy(bytes + offsetof(zoscGateParams, close), &close, 4);
  return 0;
}

float GateTimeSamples(int32_t ms, uint32_t rate) {
  return std::max(1.0f, static_cast<float>(ms) * static_cast<float>(rate) * 0.001f);
}

// The loudest channel of the full window, as the root of its mean square.
float GateWindowLevel(zoscGateState* s) {
  const uint32_t channels = s->format.channels;
  const float* window = s->Window();
  float loudest = 0;
  for (uint32_t c = 0; c < channels; ++c) {
    double sum = 0;
    for (uint32_t i = 0; i < s->windowLength; ++i) {
      const float v = window[size_t{i} * channels + c];
      sum += double{v} * v;
    }
    loudest = std::max(loudest, static_cast<float>(std::sqrt(sum / s->windowLength)));
  }
  return loudest > 0 ? std::max(kGateSilentDb, 20.0f * std::log10(loudest)) : kGateSilentDb;
}

void GateJudge(zoscGateState* s, float level) {
  s->history[s->historyIndex] = level;
  s->historyIndex = (s->historyIndex + 1) % kZoscGateHistory;
  float open = s->used.open, close = s->used.close;
  if (s->used.adaptive != 0) {
    s->floorDb = zoscGateNoiseFloor(s->history);
    close = s->floorDb;
    open = s->floorDb * s->used.adaptiveFactor;
  }
  if (level >= open) {
    s->targetDb = 0.0f;
  } else if (level < close) {
    s->targetDb = kZoscGateClosedDb;
  }
}

zoscResult GateProcess(void* instance, uint32_t frames, const float* in, float* out, void*, void*, uint32_t) {
  if (instance == nullptr || in == nullptr || out == nullptr) return kGateBadArgument;
  auto* s = static_cast<zoscGateState*>(instance);
  if (zoscFxTryTakeOver(*s)) {
    s->used = s->set;
    s->attackSamples = GateTimeSamples(s->used.attack, s->format.sampleRate);
    s->releaseSamples = GateTimeSamples(s->used.release, s->format.sampleRate);
    zoscDesignBands4(s->used.bands, s->format, &s->cascade);
    zoscFxEndTakeOver(*s);
  }
  const uint32_t channels = s->format.channels;
  zoscFxPassBus(in, out, frames, channels);
  if (s->used.equaliser != 0) {
    const uint32_t filtered = std::min<uint32_t>(channels, kZoscBiquadChannels);
    for (uint32_t c = 0; c < filtered; ++c) {
      zoscRunCascade(s->w1[c], s->w2[c], s->cascade.count, s->cascade.sections, out + c, out + c, frames, channels);
    }
  }
  float* window = s->Window();
  for (uint32_t f = 0; f < frames; ++f) {
    float* y = out + size_t{f} * channels;
    std::memcpy(window + size_t{s->fill} * channels, y, channels * sizeof(float));
    if (++s->fill >= s->windowLength) {
      s->fill = 0;
      GateJudge(s, GateWindowLevel(s));
    }
    const float target = s->targetDb, current = s->currentDb;
    if (target > current) {
      s->currentDb = std::min(target, current + (target - current) / s->attackSamples);
    } else {
      s->currentDb = std::max(target, current + (target - current) / s->releaseSamples);
    }
    const float g = std::pow(10.0f, s->currentDb / 20.0f);
    for (uint32_t c = 0; c < channels; ++c) y[c] *= g;
  }
  return 0;
}

}  // namespace

uint32_t zoscGateWindowFrames(uint32_t rate) { return std::max<uint32_t>(1, rate * 5 / 1000); }
const zoscGateParams& zoscGateDefaults() { return kGateDefaults; }

float zoscGateNoiseFloor(const float history[kZoscGateHistory]) {
  bool found = false;
  float floor = 0;
  for (uint32_t g = 0; g < kZoscGateHistory / 4; ++g) {
    const float mean = (history[4 * g] + history[4 * g + 1] + history[4 * g + 2] + history[4 * g + 3]) / 4.0f;
    if (mean >= -60.0f && (!found || mean < floor)) {
      floor = mean;
      found = true;
    }
  }
  return found ? floor : -60.0f;
}

extern const zoscEffectDescriptor zoscFxGate = {
    kZoscEffectDescriptorMagic,
    96,
    zoscFourCC("GATE"),
    0,
    {zoscFxNoWorkSize,
     zoscFxNoInit,
     zoscFxNoTerm,
     GateInstanceSize,
     GateCreate,
     {GateDestroy, GateProcess, GateSetParams, GateGetParams, GateBlend, zoscFxNoExtension}},
};

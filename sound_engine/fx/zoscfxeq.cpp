#include "fx/zoscfxeq.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

constexpr zoscResult kEqFxBadArgument = 0x80000001;

zoscEqFxParams EqFxMakeDefaults() {
  zoscEqFxParams p{};
  p.bands[0] = kZoscDefaultBiquadBand;
  return p;
}
zoscEq8FxParams Eq8FxMakeDefaults() {
  zoscEq8FxParams p{};
  p.bands[0] = kZoscDefaultBiquadBand;
  p.limiter = {0, -10.0f, 2.0f, 0.0f, 0.0f, 0.0f, 0, 0};
  return p;
}
zoscMpeqFxParams MpeqFxMakeDefaults() {
  zoscMpeqFxParams p{};
  for (auto& channel : p.bands) channel[0] = kZoscDefaultBiquadBand;
  return p;
}
const zoscEqFxParams kEqFxDefaults = EqFxMakeDefaults();
const zoscEq8FxParams kEq8FxDefaults = Eq8FxMakeDefaults();
const zoscMpeqFxParams kMpeqFxDefaults = MpeqFxMakeDefaults();

// Band by band: the first block's switch, type and order, the weighted
// frequency, quality and gain of the blocks up to the first missing one.
void EqFxBlendBands(zoscBiquadBand* out, int bandCount, size_t stride, uint32_t count, const void* const* blocks,
                    const float* weights) {
  for (int b = 0; b < bandCount; ++b) {
    const auto* first = reinterpret_cast<const zoscBiquadBand*>(static_cast<const uint8_t*>(blocks[0]) + stride * b);
    zoscBiquadBand r = *first;
    r.frequency = r.quality = r.gain = 0.0f;
    for (uint32_t i = 0; i < count && blocks[i] != nullptr; ++i) {
      const auto* band = reinterpret_cast<const zoscBiquadBand*>(static_cast<const uint8_t*>(blocks[i]) + stride * b);
      const float w = weights == nullptr ? 0.0f : weights[i];
      r.frequency += w * band->frequency;
      r.quality += w * band->quality;
      r.gain += w * band->gain;
    }
    out[b] = r;
  }
}

bool EqFxBlendArgs(void* out, uint32_t count, const void* const* blocks) {
  return out != nullptr && count > 0 && blocks != nullptr && blocks[0] != nullptr;
}

void EqFxCopyUpper(const float* in, float* out, uint32_t frames, uint32_t channels) {
  if (in == out) return;
  for (uint32_t f = 0; f < frames; ++f) {
    for (uint32_t c = kZoscBiquadChannels; c < channels; ++c)
      out[size_t{f} * channels + c] = in[size_t{f} * channels + c];
  }
}

// ---- "EQ" ----

zoscResult EqFxInstanceSize(void*, uint32_t, uint32_t, uint32_t, uint32_t* outSize) {
  if (outSize != nullptr) *outSize = kZoscEqFxInstanceSize;
  return 0;
}

zoscResult EqFxCreate(void* instance, void*, uint32_t channels, uint32_t periodFrames, uint32_t rate,
                      uint32_t* outParamSize, uint32_t* outSecond) {
  if (instance == nullptr) return kEqFxBadArgument;
  auto* s =
      zoscFxStartInstance<zoscEqFxState, zoscEqFxParams>(instance, kZoscEqFxInstanceSize, outParamSize, outSecond);
  s->set = kEqFxDefaults;
  s->format = {rate, channels, periodFrames};
  return 0;
}

zoscResult EqFxDestroy(void*) { return 0; }

zoscResult EqFxSetParams(void* instance, const void* block, uint32_t size) {
  return zoscFxSetWholeBlock<zoscEqFxState, zoscEqFxParams>(instance, block, size, kEqFxBadArgument);
}

zoscResult EqFxGetParams(void* instance, void* out) {
  return zoscFxGetWholeBlock<zoscEqFxState, zoscEqFxParams>(instance, out, kEqFxBadArgument);
}

zoscResult EqFxBlend(void*, void* out, uint32_t count, const void* const* blocks, const float* weights) {
  if (!EqFxBlendArgs(out, count, blocks)) return kEqFxBadArgument;
  zoscBiquadBand bands[4];
  EqFxBlendBands(bands, 4, sizeof(zoscBiquadBand), count, blocks, weights);
  std::memcpy(out, bands, sizeof(bands));
  return 0;
}

zoscResult EqFxProcess(void* instance, uint32_t frames, const float* in, float* out, void*, void*, uint32_t) {
  if (instance == nullptr || in == nullptr || out == nullptr) return kEqFxBadArgument;
  auto* s = static_cast<zoscEqFxState*>(instance);
  if (zoscFxTryTakeOver(*s)) {
    // A band that fails keeps the filter that was running.
    zoscDesignBands4(s->set.bands, s->format, &s->cascade);
    zoscFxEndTakeOver(*s);
  }
  const uint32_t channels = s->format.channels;
  const uint32_t filtered = std::min<uint32_t>(channels, kZoscBiquadChannels);
  for (uint32_t c = 0; c < filtered; ++c) {
    zoscRunCascade(s->w1[c], s->w2[c], s->cascade.count, s->cascade.sections, in + c, out + c, frames, channels);
  }
  EqFxCopyUpper(in, out, frames, channels);
  return 0;
}

// ---- "EQ_8Band" ----

zoscResult Eq8FxInstanceSize(void*, uint32_t, uint32_t, uint32_t, uint32_t* outSize) {
  if (outSize != nullptr) *outSize = kZoscEq8FxInstanceSize;
  return 0;
}

zoscResult Eq8FxCreate(void* instance, void*, uint32_t channels, uint32_t periodFrames, uint32_t rate,
                       uint32_t* outParamSize, uint32_t* outSecond) {
  if (instance == nullptr) return kEqFxBadArgument;
  std::memset(instance, 0, kZoscEq8FxInstanceSize);
  auto* s = static_cast<zoscEq8FxState*>(instance);
  new (&s->dirty) std::atomic<uint32_t>(0);
  new (&s->limiterDirty) std::atomic<uint32_t>(0);
  new (&s->lock) zoscFxLock();
  s->set = kEq8FxDefaults;
  s->format = {rate, channels, periodFrames};
  s->divisor = 1.0f;
  s->target = 1.0f;
  s->limiterDirty.store(1, std::memory_order_relaxed);
  s->dirty.store(1, std::memory_order_release);
  if (outParamSize != nullptr) *outParamSize = sizeof(zoscEq8FxParams);
  if (outSecond != nullptr) *outSecond = 0;
  return 0;
}

zoscResult Eq8FxSetParams(void* instance, const void* block, uint32_t size) {
  if (instance == nullptr || block == nullptr || size < sizeof(zoscEq8FxParams)) return kEqFxBadArgument;
  auto* s = static_cast<zoscEq8FxState*>(instance);
  s->lock.lock();
  std::memcpy(&s->set, block, sizeof(zoscEq8FxParams));
  s->limiterDirty.store(1, std::memory_order_relaxed);
  s->dirty.store(1, std::memory_order_release);
  s->lock.unlock();
  return 0;
}

zoscResult Eq8FxGetParams(void* instance, void* out) {
  return zoscFxGetWholeBlock<zoscEq8FxState, zoscEq8FxParams>(instance, out, kEqFxBadArgument);
}

zoscResult Eq8FxBlend(void*, void* out, uint32_t count, const void* const* blocks, const float* weights) {
  if (!EqFxBlendArgs(out, count, blocks)) return kEqFxBadArgument;
  zoscBiquadBand bands[8];
  EqFxBlendBands(bands, 8, sizeof(zoscBiquadBand), count, blocks, weights);
  std::memcpy(out, bands, sizeof(bands));
  return 0;
}

float Eq8FxTimeSamples(uint32_t rate, float ms) {
  const float samples = static_cast<float>(rate) * ms * 0.001f;
  return samples > 0 ? samples : 1.0f;
}

void Eq8FxLimit(zoscEq8FxState* s, float* out, uint32_t frames) {
  const zoscEq8LimiterParams& l = s->limiter;
  const uint32_t channels = s->channels;
  const float threshold = std::pow(10.0f, l.threshold / 20.0f);
  const float attack = Eq8FxTimeSamples(s->sampleRate, l.attack);
  const float release = Eq8FxTimeSamples(s->sampleRate, l.release);
  const float gain = std::pow(10.0f, l.gain / 20.0f);
  for (uint32_t f = 0; f < frames; ++f) {
    float* frame = out + size_t{f} * channels;
    float peak = 0;
    for (uint32_t c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
    if (peak >= threshold) {
      s->over = 1;
      s->target = peak / ((peak - threshold) / l.ratio + threshold);
      s->slope = s->divisor < s->target ? (l.ratio - 1) / attack : (s->target - s->divisor) / release;
    } else if (s->over != 0) {
      s->over = 0;
      s->target = 1.0f;
      s->slope = (1.0f - s->divisor) / release;
    }
    s->divisor += s->slope;
    if ((s->slope > 0 && s->divisor > s->target) || (s->slope < 0 && s->divisor < s->target)) s->divisor = s->target;
    const float scale = gain / s->divisor;
    for (uint32_t c = 0; c < channels; ++c) {
      if ((c == 2 && l.limitChannel2 == 0) || (c == 3 && l.limitChannel3 == 0)) continue;
      frame[c] *= scale;
    }
  }
}

zoscResult Eq8FxProcess(void* instance, uint32_t frames, const float* in, float* out, void*, void*, uint32_t) {
  if (instance == nullptr || in == nullptr || out == nullptr) return kEqFxBadArgument;
  auto* s = static_cast<zoscEq8FxState*>(instance);
  if (zoscFxTryTakeOver(*s)) {
    zoscDesignBands8(s->set.bands, s->format, &s->cascade);
    s->channels = s->format.channels;
    s->sampleRate = s->format.sampleRate;
    if (s->limiterDirty.exchange(0, std::memory_order_relaxed) != 0) s->limiter = s->set.limiter;
    zoscFxEndTakeOver(*s);
  }
  const uint32_t channels = s->format.channels;
  const uint32_t filtered = std::min<uint32_t>(channels, kZoscBiquadChannels);
  for (uint32_t c = 0; c < filtered; ++c) {
    zoscRunCascade(s->w1[c], s->w2[c], s->cascade.count, s->cascade.sections, in + c, out + c, frames, channels);
  }
  EqFxCopyUpper(in, out, frames, channels);
  if (s->limiter.on != 0) Eq8FxLimit(s, out, frames);
  return 0;
}

// ---- "MPEQ" ----

zoscResult MpeqFxInstanceSize(void*, uint32_t, uint32_t, uint32_t, uint32_t* outSize) {
  if (outSize != nullptr) *outSize = kZoscMpeqFxInstanceSize;
  return 0;
}

zoscResult MpeqFxCreate(void* instance, void*, uint32_t channels, uint32_t periodFrames, uint32_t rate,
                        uint32_t* outParamSize, uint32_t* outSecond) {
  if (instance == nullptr) return kEqFxBadArgument;
  auto* s = zoscFxStartInstance<zoscMpeqFxState, zoscMpeqFxParams>(instance, kZoscMpeqFxInstanceSize, outParamSize,
                                                                   outSecond);
  s->set = kMpeqFxDefaults;
  s->format = {rate, channels, periodFrames};
  return 0;
}

zoscResult MpeqFxSetParams(void* instance, const void* block, uint32_t size) {
  return zoscFxSetWholeBlock<zoscMpeqFxState, zoscMpeqFxParams>(instance, block, size, kEqFxBadArgument);
}

zoscResult MpeqFxGetParams(void* instance, void* out) {
  return zoscFxGetWholeBlock<zoscMpeqFxState, zoscMpeqFxParams>(instance, out, kEqFxBadArgument);
}

zoscResult MpeqFxBlend(void*, void* out, uint32_t count, const void* const* blocks, const float* weights) {
  if (!EqFxBlendArgs(out, count, blocks)) return kEqFxBadArgument;
  zoscBiquadBand bands[32];
  EqFxBlendBands(bands, 32, sizeof(zoscBiquadBand), count, blocks, weights);
  std::memcpy(out, bands, sizeof(bands));
  return 0;
}

zoscResult MpeqFxProcess(void* instance, uint32_t frames, const float* in, float* out, void*, void*, uint32_t) {
  if (instance == nullptr || in == nullptr || out == nullptr) return kEqFxBadArgument;
  auto* s = static_cast<zoscMpeqFxState*>(instance);
  if (zoscFxTryTakeOver(*s)) {
    for (int c = 0; c < kZoscBiquadChannels; ++c) zoscDesignBands4(s->set.bands[c], s->format, &s->filters.cascades[c]);
    zoscFxEndTakeOver(*s);
  }
  // The call's frames: a short call reads no further than it was given.
  const zoscDspFormat format = {s->format.sampleRate, s->format.channels, frames};
  for (uint32_t c = 0; c < format.channels; ++c) zoscRunChannelCascade(format, &s->filters, in, out, c);
  return 0;
}

}  // namespace

const zoscEqFxParams& zoscEqFxDefaults() { return kEqFxDefaults; }
const zoscEq8FxParams& zoscEq8FxDefaults() { return kEq8FxDefaults; }
const zoscMpeqFxParams& zoscMpeqFxDefaults() { return kMpeqFxDefaults; }

extern const zoscEffectDescriptor zoscFxEq = {
    kZoscEffectDescriptorMagic,
    96,
    zoscFourCC("ZPEQ"),
    0,
    {zoscFxNoWorkSize,
     zoscFxNoInit,
     zoscFxNoTerm,
     EqFxInstanceSize,
     EqFxCreate,
     {EqFxDestroy, EqFxProcess, EqFxSetParams, EqFxGetParams, EqFxBlend, zoscFxNoExtension}},
};

extern const zoscEffectDescriptor zoscFxEq8Band = {
    kZoscEffectDescriptorMagic,
    96,
    zoscFourCC("EBEQ"),
    0,
    {zoscFxNoWorkSize,
     zoscFxNoInit,
     zoscFxNoTerm,
     Eq8FxInstanceSize,
     Eq8FxCreate,
     {EqFxDestroy, Eq8FxProcess, Eq8FxSetParams, Eq8FxGetParams, Eq8FxBlend, zoscFxNoExtension}},
};

extern const zoscEffectDescriptor zoscFxMpeq = {
    kZoscEffectDescriptorMagic,
    96,
    zoscFourCC("MPEQ"),
    0,
    {zoscFxNoWorkSize,
     zoscFxNoInit,
     zoscFxNoTerm,
     MpeqFxInstanceSize,
     MpeqFxCreate,
     {EqFxDestroy, MpeqFxProcess, MpeqFxSetParams, MpeqFxGetParams, MpeqFxBlend, zoscFxNoExtension}},
};

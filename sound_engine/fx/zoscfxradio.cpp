#include "fx/zoscfxradio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

constexpr zoscResult kRadioBadArgument = 0x80000001;
const zoscRadioParams kRadioDefaults = {1.0f, 0.0f, 0.0f, 1.0f, {}};

zoscResult RadioInstanceSize(void*, uint32_t, uint32_t, uint32_t, uint32_t* outSize) {
  if (outSize != nullptr) *outSize = sizeof(zoscRadioState);
  return 0;
}

zoscResult RadioCreate(void* instance, void*, uint32_t channels, uint32_t, uint32_t rate, uint32_t* outParamSize,
                       uint32_t* outSecond) {
  if (instance == nullptr) return kRadioBadArgument;
  std::memset(instance, 0, sizeof(zoscRadioState));
  auto* s = static_cast<zoscRadioState*>(instance);
  new (&s->dirty) std::atomic<uint32_t>(0);
  new (&s->lock) zoscFxLock();
  s->set = kRadioDefaults;
  s->used = kRadioDefaults;
  s->channels = channels;
  s->sampleRate = rate;
  for (uint32_t k = 0; k < kZoscRadioChannels; ++k) {
    s->eq[k].Prepare(static_cast<float>(rate));
    s->lowPass[k].section.sampleRate = static_cast<float>(rate);
    zoscLowPassDesign(&s->lowPass[k].section, 1.0f, 1);
  }
  if (outParamSize != nullptr) *outParamSize = sizeof(zoscRadioParams);
  if (outSecond != nullptr) *outSecond = 0;
  return 0;
}

zoscResult RadioDestroy(void*) { return 0; }

zoscResult RadioSetParams(void* instance, const void* block, uint32_t size) {
  return zoscFxSetWholeBlock<zoscRadioState, zoscRadioParams>(instance, block, size, kRadioBadArgument);
}

zoscResult RadioGetParams(void* instance, void* out) {
  return zoscFxGetWholeBlock<zoscRadioState, zoscRadioParams>(instance, out, kRadioBadArgument);
}

zoscResult RadioBlend(void*, void* out, uint32_t count, const void* const* blocks, const float* weights) {
  if (out == nullptr || count == 0 || blocks == nullptr || blocks[0] == nullptr) return kRadioBadArgument;
  float sums[14] = {};
  for (uint32_t i = 0; i < count && blocks[i] != nullptr; ++i) {
    const auto* v = static_cast<const float*>(blocks[i]);
    const float w = weights == nullptr ? 0.0f : weights[i];
    for (uint32_t k = 0; k < 14; ++k) sums[k] += w * v[k];
  }
  std::memcpy(out, sums, sizeof(sums));
  return 0;
}

inline float RadioSection(const zoscLowPassSection& c, float* w, float x) {
  const float v = x - c.a1 * w[0] - c.a2 * w[1];
  const float y = c.b0 * v + c.b1 * w[0] + c.b0 * w[1];
  w[1] = w[0];
  w[0] = v;
  return y;
}

zoscResult RadioProcess(void* instance, uint32_t frames, const float* in, float* out, void*, void*, uint32_t) {
  if (instance == nullptr || in == nullptr || out == nullptr) return kRadioBadArgument;
  auto* s = static_cast<zoscRadioState*>(instance);
  // Every value of a period comes from the block taken over.
  if (zoscFxTryTakeOver(*s)) {
    s->used = s->set;
    zoscFxEndTakeOver(*s);
  }
  const zoscRadioParams& p = s->used;
  const float g = std::pow(10.0f, p.gain / 20.0f);
  const uint32_t channels = s->channels;
  zoscFxPassBus(in, out, frames, channels);
  const uint32_t shaped = std::min(channels, kZoscRadioChannels);
  for (uint32_t k = 0; k < shaped; ++k) {
    zoscTenBandEq& eq = s->eq[k];
    if (eq.SetGains(p.eq)) eq.Update();
    zoscRadioLowPass& lp = s->lowPass[k];
    zoscLowPassDesign(&lp.section, p.control, 0);
    if (!(p.control > 0)) {
      // A closed low-pass is silence; its states would run away.
      for (uint32_t f = 0; f < frames; ++f) out[size_t{f} * channels + k] = 0.0f;
      std::memset(lp.w, 0, sizeof(lp.w));
      continue;
    }
    for (uint32_t f = 0; f < frames; ++f) {
      float& sample = out[size_t{f} * channels + k];
      const float x = sample;
      const float h = std::clamp(x, -1.0f, 1.0f);
      const float curve = h > 0 ? 1.0f - std::pow(1.0f - h, p.exponent) : std::pow(h + 1.0f, p.exponent) - 1.0f;
      const float crackle =
          std::sin(std::sin(x - 0.9424778f) * 200.0f * x) * std::sin(15.0f * x + 240.33183f) * p.crackle * x;
      float y = eq.Process(curve + crackle);
      y = RadioSection(lp.section, lp.w, y);
      y = RadioSection(lp.section, lp.w + 2, y);
      sample = std::clamp(y, -1.0f, 1.0f) * g;
    }
  }
  return 0;
}

}  // namespace

const zoscRadioParams& zoscRadioDefaults() { return kRadioDefaults; }

extern const zoscEffectDescriptor zoscFxRadio = {
    kZoscEffectDescriptorMagic,
    96,
    zoscFourCC("RDIO"),
    0,
    {zoscFxNoWorkSize,
     zoscFxNoInit,
     zoscFxNoTerm,
     RadioInstanceSize,
     RadioCreate,
     {RadioDestroy, RadioProcess, RadioSetParams, RadioGetParams, RadioBlend, zoscFxNoExtension}},
};

#include "fx/zoscfxdistortion.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

constexpr zoscResult kDistortionBadArgument = 0x80000001;
const zoscDistortionParams kDistortionDefaults = {0, 0.1f, 0.0f, 0.0f};

zoscResult DistortionInstanceSize(void*, uint32_t, uint32_t, uint32_t, uint32_t* outSize) {
  if (outSize != nullptr) *outSize = kZoscDistortionInstanceSize;
  return 0;
}

zoscResult DistortionCreate(void* instance, void*, uint32_t channels, uint32_t, uint32_t, uint32_t* outParamSize,
                            uint32_t* outSecond) {
  if (instance == nullptr) return kDistortionBadArgument;
  auto* s = zoscFxStartInstance<zoscDistortionState, zoscDistortionParams>(instance, kZoscDistortionInstanceSize,
                                                                           outParamSize, outSecond);
  s->channels = channels;
  s->set = kDistortionDefaults;
  return 0;
}

zoscResult DistortionDestroy(void*) { return 0; }

zoscResult DistortionSetParams(void* instance, const void* block, uint32_t size) {
  return zoscFxSetWholeBlock<zoscDistortionState, zoscDistortionParams>(instance, block, size, kDistortionBadArgument);
}

zoscResult DistortionGetParams(void* instance, void* out) {
  return zoscFxGetWholeBlock<zoscDistortionState, zoscDistortionParams>(instance, out, kDistortionBadArgument);
}

zoscResult DistortionBlend(void*, void* out, uint32_t count, const void* const* blocks, const float* weights) {
  if (out == nullptr || count == 0 || blocks == nullptr || blocks[0] == nullptr) return kDistortionBadArgument;
  zoscDistortionParams r{};
  r.type = static_cast<const zoscDistortionParams*>(blocks[0])->type;
  for (uint32_t i = 0; i < count && blocks[i] != nullptr; ++i) {
    const auto* p = static_cast<const zoscDistortionParams*>(blocks[i]);
    const float w = weights == nullptr ? 0.0f : weights[i];
    r.drive += w * p->drive;
    r.linear += w * p->linear;
    r.gain += w * p->gain;
  }
  std::memcpy(out, &r, sizeof(r));
  return 0;
}

void DistortionApply(zoscDistortionState* s) {
  const zoscDistortionParams& p = s->set;
  s->type = p.type;
  s->linear = p.linear;
  s->gain = std::pow(10.0f, p.gain / 20.0f);
  switch (p.type) {
    case 0:
    case 1: s->exponent = p.drive > 0.99f ? 0.01f : 1.0f - p.drive; break;
    case 2: s->exponent = p.drive * 30.0f + 1.0f; break;
    case 3: s->exponent = p.drive * 9.0f + 1.0f; break;
    default: break;
  }
}

zoscResult DistortionProcess(void* instance, uint32_t frames, const float* in, float* out, void*, void*, uint32_t) {
  if (instance == nullptr || in == nullptr || out == nullptr) return kDistortionBadArgument;
  auto* s = static_cast<zoscDistortionState*>(instance);
  if (zoscFxTryTakeOver(*s)) {
    DistortionApply(s);
    zoscFxEndTakeOver(*s);
  }
  const size_t samples = size_t{frames} * s->channels;
  if (s->type > 3) {
    zoscFxPassBus(in, out, frames, s->channels);
    return 0;
  }
  for (size_t i = 0; i < samples; ++i) out[i] = zoscDistortionCurve(s->type, s->exponent, s->linear, s->gain, in[i]);
  return 0;
}

}  // namespace

const zoscDistortionParams& zoscDistortionDefaults() { return kDistortionDefaults; }

float zoscDistortionCurve(uint32_t type, float p, float k, float g, float x) {
  const float sign = x > 0 ? 1.0f : (x < 0 ? -1.0f : 0.0f);
  switch (type) {
    case 0: return g * sign * std::pow(std::fabs(x), p);
    case 1: return g * (sign * std::pow(std::fabs(x), p) - k * x);
    case 2: {
      // Beyond +-1 the base of the power would be negative: the input is
      // limited to the curve's range first.
      const float a = std::min(std::fabs(x), 1.0f);
      return g * sign * (1.0f - std::pow(1.0f - a, p));
    }
    case 3: {
      // sin((x + 1) pi) as -sin(x pi): exact at 0, so silence stays silence.
      const float sine = -std::sin(x * 3.14159265f);
      // The curve's limit for an exponent of 0 (a drive of -1/9).
      if (p == 0.0f) return g * 1.1f * sine;
      const float b = p * sine;
      return g * (std::exp(b) - std::exp(-1.2f * b)) / ((std::exp(-b) + std::exp(b)) * p);
    }
    default: return x;
  }
}

extern const zoscEffectDescriptor zoscFxDistortion = {
    kZoscEffectDescriptorMagic,
    96,
    zoscFourCC("DIST"),
    0,
    {zoscFxNoWorkSize,
     zoscFxNoInit,
     zoscFxNoTerm,
     DistortionInstanceSize,
     DistortionCreate,
     {DistortionDestroy, DistortionProcess, DistortionSetParams, DistortionGetParams, DistortionBlend,
      zoscFxNoExtension}},
};

#include "fx/zoscfxdynamics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

constexpr zoscResult kDynamicsBadArgument = 0x80000001;

const zoscCompressorParams kCompressorDefaults = {-6.0f, 2.0f, 0.0f, 5.0f, 120.0f, 5.3f, 0, 0};
const zoscCurveLimiterParams kCurveLimiterDefaults = {-12.0f, 2.0f, 6.0f, 0.1f, 0.5f, 3.0f, 0, 0};
const zoscPeakCompressorParams kPeakCompressorDefaults = {-10.0f, 2.0f, 0.0f, 0.0f, 0.0f, 0, 0};

bool DynamicsBlendArgs(void* out, uint32_t count, const void* const* blocks) {
  return out != nullptr && count > 0 && blocks != nullptr && blocks[0] != nullptr;
}

// The first `floats` values weighted over the blocks up to the first
// missing one; the rest of the block from `rest`.
template <typename Block>
Block DynamicsBlend(uint32_t floats, const Block& rest, uint32_t count, const void* const* blocks,
                    const float* weights) {
  Block r = rest;
  float sums[8] = {};
  for (uint32_t i = 0; i < count && blocks[i] != nullptr; ++i) {
    const auto* v = static_cast<const float*>(blocks[i]);
    const float w = weights == nullptr ? 0.0f : weights[i];
    for (uint32_t k = 0; k < floats; ++k) sums[k] += w * v[k];
  }
  std::memcpy(&r, sums, floats * sizeof(float));
  return r;
}

inline bool DynamicsUnitChannel(uint32_t c, uint32_t flag2, uint32_t flag3) {
  return (c == 2 && flag2 == 0) || (c == 3 && flag3 == 0);
}

zoscResult DynamicsDestroy(void*) { return 0; }

// ---- "Compressor" ----

zoscResult CompressorInstanceSize(void*, uint32_t, uint32_t, uint32_t, uint32_t* outSize) {
  if (outSize != nullptr) *outSize = kZoscCompressorInstanceSize;
  return 0;
}

zoscResult CompressorCreate(void* instance, void*, uint32_t channels, uint32_t, uint32_t rate, uint32_t* outParamSize,
                            uint32_t* outSecond) {
  if (instance == nullptr) return kDynamicsBadArgument;
  auto* s = zoscFxStartInstance<zoscCompressorState, zoscCompressorParams>(instance, kZoscCompressorInstanceSize,
                                                                           outParamSize, outSecond);
  s->set = kCompressorDefaults;
  s->channels = channels;
  s->sampleRate = rate;
  return 0;
}

zoscResult CompressorSetParams(void* instance, const void* block, uint32_t size) {
  return zoscFxSetWholeBlock<zoscCompressorState, zoscCompressorParams>(instance, block, size, kDynamicsBadArgument);
}

zoscResult CompressorGetParams(void* instance, void* out) {
  return zoscFxGetWholeBlock<zoscCompressorState, zoscCompressorParams>(instance, out, kDynamicsBadArgument);
}

zoscResult CompressorBlend(void*, void* out, uint32_t count, const void* const* blocks, const float* weights) {
  if (!DynamicsBlendArgs(out, count, blocks)) return kDynamicsBadArgument;
  const auto& first = *static_cast<const zoscCompressorParams*>(blocks[0]);
  const zoscCompressorParams r = DynamicsBlend(6, first, count, blocks, weights);
  std::memcpy(out, &r, sizeof(r));
  return 0;
}

float CompressorCoefficient(float ms, uint32_t rate) {
  if (!(ms > 0)) return 1.0f;
  return 1.0f - std::exp(-2.2f / (ms * static_cast<float>(rate) / 1000.0f));
}

void CompressorApply(zoscCompressorState* s) {
  const zoscCompressorParams& p = s->set;
  s->level = s->lastGain = s->gain = 0.0f;
  s->riseCoefficient = CompressorCoefficient(p.rise, s->sampleRate);
  s->fallCoefficient = CompressorCoefficient(p.fall, s->sampleRate);
  s->slope = 1.0f - 1.0f / p.ratio;
  s->window = p.window * 0.001f * static_cast<float>(s->sampleRate);
  s->windowLess1 = s->window - 1.0f;
  s->threshold = std::pow(10.0f, p.threshold / 20.0f);
  s->makeUp = std::pow(10.0f, p.makeUp / 20.0f);
  s->thresholdDb = p.threshold;
  s->controlChannel2 = p.controlChannel2;
  s->controlChannel3 = p.controlChannel3;
}

zoscResult CompressorProcess(void* instance, uint32_t frames, const float* in, float* out, void*, void*, uint32_t) {
  if (instance == nullptr || in == nullptr || out == nullptr) return kDynamicsBadArgument;
  auto* s = static_cast<zoscCompressorState*>(instance);
  if (zoscFxTryTakeOver(*s)) {
    CompressorApply(s);
    zoscFxEndTakeOver(*s);
  }
  const uint32_t channels = s->channels;
  for (uint32_t f = 0; f < frames; ++f) {
    const float* x = in + size_t{f} * channels;
    float* y = out + size_t{f} * channels;
    float peak = 0;
    for (uint32_t c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(x[c]));
    s->level = s->windowLess1 >= 1.0f ? (s->windowLess1 * s->level + peak) / s->window : peak;
    float computed = 1.0f;
    if (s->level > s->threshold) {
      computed = std::pow(10.0f, -(20.0f * std::log10(s->level) - s->thresholdDb) * s->slope / 20.0f);
    }
    const float k = computed > s->lastGain ? s->riseCoefficient : s->fallCoefficient;
    s->gain += (computed - s->gain) * k;
    s->lastGain = computed;
    const float g = s->gain * s->makeUp;
    for (uint32_t c = 0; c < channels; ++c) {
      y[c] = DynamicsUnitChannel(c, s->controlChannel2, s->controlChannel3) ? x[c] : x[c] * g;
    }
  }
  return 0;
}

// ---- "DC1" ----

zoscResult CurveLimiterInstanceSize(void*, uint32_t, uint32_t, uint32_t, uint32_t* outSize) {
  if (outSize != nullptr) *outSize = kZoscCurveLimiterInstanceSize;
  return 0;
}

zoscResult CurveLimiterCreate(void* instance, void*, uint32_t channels, uint32_t, uint32_t rate, uint32_t* outParamSize,
                              uint32_t* outSecond) {
  if (instance == nullptr) return kDynamicsBadArgument;
  auto* s = zoscFxStartInstance<zoscCurveLimiterState, zoscCurveLimiterParams>(instance, kZoscCurveLimiterInstanceSize,
                                                                               outParamSize, outSecond);
  s->set = kCurveLimiterDefaults;
  s->channels = channels;
  s->sampleRate = rate;
  return 0;
}

zoscResult CurveLimiterSetParams(void* instance, const void* block, uint32_t size) {
  return zoscFxSetWholeBlock<zoscCurveLimiterState, zoscCurveLimiterParams>(instance, block, size,
                                                                            kDynamicsBadArgument);
}

zoscResult CurveLimiterGetParams(void* instance, void* out) {
  return zoscFxGetWholeBlock<zoscCurveLimiterState, zoscCurveLimiterParams>(instance, out, kDynamicsBadArgument);
}

zoscResult CurveLimiterBlend(void*, void* out, uint32_t count, const void* const* blocks, const float* weights) {
  if (!DynamicsBlendArgs(out, count, blocks)) return kDynamicsBadArgument;
  const auto& first = *static_cast<const zoscCurveLimiterParams*>(blocks[0]);
  const zoscCurveLimiterParams r = DynamicsBlend(6, first, count, blocks, weights);
  std::memcpy(out, &r, sizeof(r));
  return 0;
}

float CurveLimiterSamples(uint32_t rate, float ms) {
  const float samples = static_cast<float>(rate) * ms * 0.001f;
  return samples > 0 ? samples : 2.0f;
}

zoscResult CurveLimiterProcess(void* instance, uint32_t frames, const float* in, float* out, void*, void*, uint32_t) {
  if (instance == nullptr || in == nullptr || out == nullptr) return kDynamicsBadArgument;
  auto* s = static_cast<zoscCurveLimiterState*>(instance);
  if (zoscFxTryTakeOver(*s)) {
    s->used = s->set;
    const zoscCurveLimiterParams& p = s->used;
    s->curveIn[0] = -90.0f;
    s->curveIn[1] = p.threshold;
    s->curveIn[2] = 0.0f;
    s->curveOut[0] = -90.0f;
    s->curveOut[1] = p.lowGain + p.threshold * (p.lowGain + 90.0f) / 90.0f;
    s->curveOut[2] = p.output;
    zoscFxEndTakeOver(*s);
  }
  const uint32_t channels = s->channels;
  zoscFxPassBus(in, out, frames, channels);
  // Only the channels the bus has, at most the six of a 5.1 frame.
  const uint32_t used = std::min<uint32_t>(channels, 6);
  const float attack = CurveLimiterSamples(s->sampleRate, s->used.attack);
  const float release = CurveLimiterSamples(s->sampleRate, s->used.release);
  for (uint32_t f = 0; f < frames; ++f) {
    float* y = out + size_t{f} * channels;
    if (f % 4 == 0) {
      float peak = 0;
      for (uint32_t c = 0; c < used; ++c) peak = std::max(peak, std::fabs(y[c]));
      s->ring[s->ringIndex] = peak;
      s->ringIndex = (s->ringIndex + 1) % kZoscCurveLimiterRing;
      float loudest = 0;
      for (float v : s->ring) loudest = std::max(loudest, v);
      const float level = loudest > 0 ? 20.0f * std::log10(loudest) : -90.0f;
      s->targetDb = zoscCurveLimiterCurve(*s, level) - level;
    }
    const float length = s->targetDb < s->gainDb ? attack : release;
    s->gainDb += (s->targetDb - s->gainDb) * 2.0f / length;
    const float g = std::pow(10.0f, s->gainDb / 20.0f);
    for (uint32_t c = 0; c < used; ++c) {
      if (!DynamicsUnitChannel(c, s->used.controlChannel2, s->used.controlChannel3)) y[c] *= g;
    }
  }
  return 0;
}

// ---- "ZOCompressor" ----

zoscResult PeakCompressorInstanceSize(void*, uint32_t, uint32_t, uint32_t, uint32_t* outSize) {
  if (outSize != nullptr) *outSize = kZoscPeakCompressorInstanceSize;
  return 0;
}

zoscResult PeakCompressorCreate(void* instance, void*, uint32_t channels, uint32_t, uint32_t rate,
                                uint32_t* outParamSize, uint32_t* outSecond) {
  if (instance == nullptr) return kDynamicsBadArgument;
  auto* s = zoscFxStartInstance<zoscPeakCompressorState, zoscPeakCompressorParams>(
      instance, kZoscPeakCompressorInstanceSize, outParamSize, outSecond);
  s->set = kPeakCompressorDefaults;
  s->channels = channels;
  s->sampleRate = rate;
  s->divisor = 1.0f;
  s->target = 1.0f;
  return 0;
}

zoscResult PeakCompressorSetParams(void* instance, const void* block, uint32_t size) {
  return zoscFxSetWholeBlock<zoscPeakCompressorState, zoscPeakCompressorParams>(instance, block, size,
                                                                                kDynamicsBadArgument);
}

zoscResult PeakCompressorGetParams(void* instance, void* out) {
  return zoscFxGetWholeBlock<zoscPeakCompressorState, zoscPeakCompressorParams>(instance, out, kDynamicsBadArgument);
}

zoscResult PeakCompressorBlend(void*, void* out, uint32_t count, const void* const* blocks, const float* weights) {
  if (!DynamicsBlendArgs(out, count, blocks)) return kDynamicsBadArgument;
  const auto& first = *static_cast<const zoscPeakCompressorParams*>(blocks[0]);
  const zoscPeakCompressorParams r = DynamicsBlend(5, first, count, blocks, weights);
  std::memcpy(out, &r, sizeof(r));
  return 0;
}

float PeakCompressorFrames(uint32_t rate, float ms) {
  const float frames = static_cast<float>(rate) * ms * 0.001f;
  return frames > 0 ? frames : 1.0f;
}

zoscResult PeakCompressorProcess(void* instance, uint32_t frames, const float* in, float* out, void*, void*, uint32_t) {
  if (instance == nullptr || in == nullptr || out == nullptr) return kDynamicsBadArgument;
  auto* s = static_cast<zoscPeakCompressorState*>(instance);
  if (zoscFxTryTakeOver(*s)) {
    s->used = s->set;
    zoscFxEndTakeOver(*s);
  }
  const zoscPeakCompressorParams& p = s->used;
  const float threshold = std::pow(10.0f, p.threshold / 20.0f);
  const float makeUp = std::pow(10.0f, p.makeUp / 20.0f);
  const float release = PeakCompressorFrames(s->sampleRate, p.release);
  const float attack = PeakCompressorFrames(s->sampleRate, p.attack);
  const uint32_t channels = s->channels;
  for (uint32_t f = 0; f < frames; ++f) {
    const float* x = in + size_t{f} * channels;
    float* y = out + size_t{f} * channels;
    float peak = 0;
    for (uint32_t c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(x[c]));
    if (peak >= threshold) {
      s->over = 1;
      s->target = peak / ((peak - threshold) / p.ratio + threshold);
      s->step = s->divisor < s->target ? (p.ratio - 1.0f) / attack : (s->target - s->divisor) / release;
    } else if (s->over != 0) {
      s->over = 0;
      s->target = 1.0f;
      s->step = (1.0f - s->divisor) / release;
    }
    s->divisor += s->step;
    if ((s->step > 0 && s->divisor > s->target) || (s->step < 0 && s->divisor < s->target)) s->divisor = s->target;
    const float g = makeUp / s->divisor;
    for (uint32_t c = 0; c < channels; ++c) {
      y[c] = DynamicsUnitChannel(c, p.processChannel2, p.processChannel3) ? x[c] : x[c] * g;
    }
  }
  return 0;
}

}  // namespace

const zoscCompressorParams& zoscCompressorDefaults() { return kCompressorDefaults; }
const zoscCurveLimiterParams& zoscCurveLimiterDefaults() { return kCurveLimiterDefaults; }
const zoscPeakCompressorParams& zoscPeakCompressorDefaults() { return kPeakCompressorDefaults; }

float zoscCurveLimiterCurve(const zoscCurveLimiterState& s, float level) {
  // A peak above 0 dB is held at the curve's 0 dB output. A segment without
  // width (a threshold at an end of the curve) gives its end point.
  if (level > s.curveIn[2]) return s.curveOut[2];
  const int k = level <= s.curveIn[1] ? 0 : 1;
  const float width = s.curveIn[k + 1] - s.curveIn[k];
  if (!(width > 0)) return s.curveOut[k + 1];
  return s.curveOut[k] + (level - s.curveIn[k]) * (s.curveOut[k + 1] - s.curveOut[k]) / width;
}

extern const zoscEffectDescriptor zoscFxCompressor = {
    kZoscEffectDescriptorMagic,
    96,
    zoscFourCC("BCOM"),
    0,
    {zoscFxNoWorkSize,
     zoscFxNoInit,
     zoscFxNoTerm,
     CompressorInstanceSize,
     CompressorCreate,
     {DynamicsDestroy, CompressorProcess, CompressorSetParams, CompressorGetParams, CompressorBlend,
      zoscFxNoExtension}},
};

extern const zoscEffectDescriptor zoscFxDc1 = {
    kZoscEffectDescriptorMagic,
    96,
    zoscFourCC("DC1 "),
    0,
    {zoscFxNoWorkSize,
     zoscFxNoInit,
     zoscFxNoTerm,
     CurveLimiterInstanceSize,
     CurveLimiterCreate,
     {DynamicsDestroy, CurveLimiterProcess, CurveLimiterSetParams, CurveLimiterGetParams, CurveLimiterBlend,
      zoscFxNoExtension}},
};

extern const zoscEffectDescriptor zoscFxZoCompressor = {
    kZoscEffectDescriptorMagic,
    96,
    zoscFourCC("FCOM"),
    0,
    {zoscFxNoWorkSize,
     zoscFxNoInit,
     zoscFxNoTerm,
     PeakCompressorInstanceSize,
     PeakCompressorCreate,
     {DynamicsDestroy, PeakCompressorProcess, PeakCompressorSetParams, PeakCompressorGetParams, PeakCompressorBlend,
      zoscFxNoExtension}},
};

// A gain effect plugin for tests: parameter block {gain dB, spare}, output =
// input x 10^(dB/20) on every channel. The instance state starts with the
// registration's work pointer, so a test can tell which registration made
// an instance. Failures of the size and create steps can be injected.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/zoscfourcc.h"
#include "mixer/zoscplugin.h"

struct ZoscGainParams {
  float gainDb = 0.0f;
  float spare = 0.0f;
};

struct ZoscGainEffectControl {
  zoscResult sizeResult = 0;
  zoscResult createResult = 0;
  uint32_t destroys = 0;
  uint32_t extensions = 0;
  uint32_t lastBlendCount = 99;
};
inline ZoscGainEffectControl& ZoscGainControl() {
  static ZoscGainEffectControl control;
  return control;
}

struct ZoscGainState {
  void* work;
  uint32_t channels;
  ZoscGainParams params;
};

inline zoscResult ZoscGainWorkSize(const void*, uint32_t, uint32_t* out) {
  *out = 16;
  return 0;
}
inline zoscResult ZoscGainInit(void*, const void*, uint32_t) { return 0; }
inline zoscResult ZoscGainTerm(void*) { return 0; }
inline zoscResult ZoscGainInstanceSize(void*, uint32_t, uint32_t, uint32_t, uint32_t* out) {
  *out = sizeof(ZoscGainState);
  return ZoscGainControl().sizeResult;
}
inline zoscResult ZoscGainCreate(void* instance, void* work, uint32_t channels, uint32_t, uint32_t, uint32_t* paramSize,
                                 uint32_t* second) {
  auto* state = static_cast<ZoscGainState*>(instance);
  state->work = work;
  state->channels = channels;
  state->params = ZoscGainParams{};
  *paramSize = sizeof(ZoscGainParams);
  *second = 4;  // extra-data bytes: the linear gain
  return ZoscGainControl().createResult;
}
inline zoscResult ZoscGainDestroy(void*) {
  ++ZoscGainControl().destroys;
  return 0;
}
inline zoscResult ZoscGainProcess(void* instance, uint32_t frames, const float* in, float* out, void*, void*,
                                  uint32_t) {
  const auto* state = static_cast<const ZoscGainState*>(instance);
  const float gain = std::pow(10.0f, state->params.gainDb / 20.0f);
  for (uint32_t i = 0; i < frames * state->channels; ++i) out[i] = in[i] * gain;
  return 0;
}
inline zoscResult ZoscGainSetParams(void* instance, const void* block, uint32_t size) {
  auto* state = static_cast<ZoscGainState*>(instance);
  std::memcpy(&state->params, block, size < sizeof(ZoscGainParams) ? size : sizeof(ZoscGainParams));
  return 0;
}
inline zoscResult ZoscGainGetParams(void* instance, void* out) {
  std::memcpy(out, &static_cast<ZoscGainState*>(instance)->params, sizeof(ZoscGainParams));
  return 0;
}
inline zoscResult ZoscGainBlend(void*, void* out, uint32_t count, const void* const* blocks, const float* weights) {
  ZoscGainControl().lastBlendCount = count;
  ZoscGainParams sum{};
  for (uint32_t i = 0; i < count; ++i) {
    const auto* p = static_cast<const ZoscGainParams*>(blocks[i]);
    sum.gainDb += weights[i] * p->gainDb;
    sum.spare += weights[i] * p->spare;
  }
  std::memcpy(out, &sum, sizeof(sum));
  return 0;
}
inline zoscResult ZoscGainExtension(void* instance, uint32_t, void* buffer, void*) {
  ++ZoscGainControl().extensions;
  const float gain = std::pow(10.0f, static_cast<ZoscGainState*>(instance)->params.gainDb / 20.0f);
  std::memcpy(buffer, &gain, sizeof(gain));
  return 0;
}

inline zoscEffectDescriptor ZoscGainEffectDescriptor(uint32_t id) {
  zoscEffectDescriptor d{};
  d.magic = kZoscEffectDescriptorMagic;
  d.size = 96;
  d.id = id;
  d.ops.getWorkSize = ZoscGainWorkSize;
  d.ops.init = ZoscGainInit;
  d.ops.term = ZoscGainTerm;
  d.ops.getInstanceSize = ZoscGainInstanceSize;
  d.ops.create = ZoscGainCreate;
  d.ops.instance.destroy = ZoscGainDestroy;
  d.ops.instance.process = ZoscGainProcess;
  d.ops.instance.setParams = ZoscGainSetParams;
  d.ops.instance.getParams = ZoscGainGetParams;
  d.ops.instance.blendParams = ZoscGainBlend;
  d.ops.instance.extension = ZoscGainExtension;
  return d;
}

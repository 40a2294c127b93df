#include "fx/zoscfxambisonic.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

constexpr zoscResult kAmbisonicBadArgument = 0x80000001;
constexpr float kAmbisonicDegrees = 3.14159265f / 180.0f;

zoscAmbisonicParams AmbisonicMakeDefaults() {
  zoscAmbisonicParams p{};
  for (int i = 0; i < 4; ++i) p.matrix[i][i] = 1.0f;
  return p;
}
const zoscAmbisonicParams kAmbisonicDefaults = AmbisonicMakeDefaults();

zoscResult AmbisonicInstanceSize(void*, uint32_t, uint32_t, uint32_t, uint32_t* outSize) {
  if (outSize != nullptr) *outSize = sizeof(zoscAmbisonicState);
  return 0;
}

zoscResult AmbisonicCreate(void* instance, void*, uint32_t channels, uint32_t, uint32_t, uint32_t* outParamSize,
                           uint32_t* outSecond) {
  if (instance == nullptr) return kAmbisonicBadArgument;
  std::memset(instance, 0, sizeof(zoscAmbisonicState));
  auto* s = static_cast<zoscAmbisonicState*>(instance);
  new (&s->dirty) std::atomic<uint32_t>(0);
  new (&s->lock) zoscFxLock();
  s->set = s->used = kAmbisonicDefaults;
  s->channels = channels;
  s->outputs = std::min(channels, kZoscAmbisonicSpeakers);
  if (outParamSize != nullptr) *outParamSize = sizeof(zoscAmbisonicParams);
  if (outSecond != nullptr) *outSecond = 0;
  return 0;
}

zoscResult AmbisonicDestroy(void*) { return 0; }

zoscResult AmbisonicSetParams(void* instance, const void* block, uint32_t size) {
  if (instance == nullptr || block == nullptr || size < 160) return kAmbisonicBadArgument;
  auto* s = static_cast<zoscAmbisonicState*>(instance);
  zoscAmbisonicParams p;
  std::memcpy(&p, block, 160);
  // The matrix only turns: no translation, no projection.
  for (int i = 0; i < 3; ++i) p.matrix[i][3] = p.matrix[3][i] = 0.0f;
  p.matrix[3][3] = 1.0f;
  zoscFxStoreBlock(*s, &s->set, &p, sizeof(p));
  return 0;
}

zoscResult AmbisonicGetParams(void* instance, void* out) {
  return zoscFxGetWholeBlock<zoscAmbisonicState, zoscAmbisonicParams>(instance, out, kAmbisonicBadArgument);
}

zoscResult AmbisonicBlend(void*, void*, uint32_t, const void* const*, const float*) { return 0; }
zoscResult AmbisonicExtension(void*, uint32_t, void*, void*) { return 0; }

// The harmonics of one speaker, weighted for the mode, over sqrt N.
struct AmbisonicWeights {
  float w[9];
};

AmbisonicWeights AmbisonicSpeakerWeights(uint32_t mode, float e, float phi, float n) {
  AmbisonicWeights r{};
  const float g = mode == 2 ? 1.0f / 3.0f : 0.5f;
  const float zero = mode == 0 ? 0.70710677f : g;
  const float ce = std::cos(e), se = std::sin(e);
  r.w[0] = zero;
  r.w[1] = g * std::sin(phi) * ce;
  r.w[2] = g * se;
  r.w[3] = g * std::cos(phi) * ce;
  if (mode == 2) {
    const float h2 = g / 2.0f * std::sqrt(3.0f);
    r.w[4] = h2 * std::sin(2 * phi) * ce * ce;
    r.w[5] = h2 * std::sin(phi) * std::sin(2 * e);
    r.w[6] = g / 2.0f * (3 * se * se - 1);
    r.w[7] = h2 * std::cos(phi) * std::sin(2 * e);
    r.w[8] = h2 * std::cos(2 * phi) * ce * ce;
  }
  const float scale = 1.0f / std::sqrt(n);
  for (float& v : r.w) v *= scale;
  return r;
}

zoscResult AmbisonicProcess(void* instance, uint32_t frames, const float* in, float* out, void*, void*, uint32_t) {
  if (instance == nullptr || in == nullptr || out == nullptr) return kAmbisonicBadArgument;
  auto* s = static_cast<zoscAmbisonicState*>(instance);
  if (zoscFxTryTakeOver(*s)) {
    s->used = s->set;
    zoscFxEndTakeOver(*s);
  }
  const zoscAmbisonicParams& p = s->used;
  const uint32_t channels = s->channels, outputs = s->outputs;
  zoscFxPassBus(in, out, frames, channels);
  uint32_t enabled = 0;
  for (uint32_t k = 0; k < outputs; ++k) enabled += p.speakers[k].enabled != 0 ? 1 : 0;
  AmbisonicWeights weights[kZoscAmbisonicSpeakers] = {};
  const bool decodes = enabled > 0 && p.mode <= 2;
  if (decodes) {
    for (uint32_t k = 0; k < outputs; ++k) {
      if (p.speakers[k].enabled == 0) continue;
      float e = 0, phi = 0;
      zoscAmbisonicDirection(p.matrix, p.speakers[k].azimuth, p.speakers[k].elevation, &e, &phi);
      weights[k] = AmbisonicSpeakerWeights(p.mode, e, phi, static_cast<float>(enabled));
    }
  }
  // Without a decoded field (no speaker, or a mode the decoder has not)
  // every speaker channel is silent.
  const uint32_t components = std::min<uint32_t>(channels, 9);
  for (uint32_t f = 0; f < frames; ++f) {
    float* frame = out + size_t{f} * channels;
    // Components the bus does not carry are 0.
    float c[9] = {};
    std::memcpy(c, frame, components * sizeof(float));
    if (p.mode == 0) {
      const float x = c[1];
      c[1] = c[2];
      c[2] = c[3];
      c[3] = x;
    }
    for (uint32_t k = 0; k < outputs; ++k) {
      float v = 0;
      if (decodes && p.speakers[k].enabled != 0) {
        for (int i = 0; i < 9; ++i) v += weights[k].w[i] * c[i];
      }
      frame[k] = v;
    }
  }
  return 0;
}

}  // namespace

const zoscAmbisonicParams& zoscAmbisonicDefaults() { return kAmbisonicDefaults; }

void zoscAmbisonicDirection(const float m[4][4], float azimuth, float elevation, float* outElevation,
                            float* outAzimuth) {
  const float a = azimuth * kAmbisonicDegrees, e = elevation * kAmbisonicDegrees;
  const float v[3] = {std::sin(a) * std::cos(e), std::sin(e), -std::cos(a) * std::cos(e)};
  float r[3] = {};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) r[j] += v[i] * m[i][j];
  }
  const float length = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
  const float polar = length > 0 ? std::acos(std::clamp(r[1] / length, -1.0f, 1.0f)) : 0.0f;
  *outElevation = 3.14159265f / 2.0f - polar;
  const float h = std::sqrt(r[0] * r[0] + r[2] * r[2]);
  float phi = h > 0 ? std::acos(std::clamp(-r[2] / h, -1.0f, 1.0f)) : 0.0f;
  if (r[0] > 0) phi = -phi;
  *outAzimuth = phi;
}

extern const zoscEffectDescriptor zoscFxAmbisonic = {
    kZoscEffectDescriptorMagic,
    96,
    zoscFourCC("AMBS"),
    0,
    {zoscFxNoWorkSize,
     zoscFxNoInit,
     zoscFxNoTerm,
     AmbisonicInstanceSize,
     AmbisonicCreate,
     {AmbisonicDestroy, AmbisonicProcess, AmbisonicSetParams, AmbisonicGetParams, AmbisonicBlend, AmbisonicExtension}},
};

#include "fx/zoscfxdownmix.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

const float kZoscDownMixCurves[4][10] = {
    {0, 0, 0, 0, 0, 0, 0, 0, -0.5f, -1.4f},
    {0, 0, 0, 2.0f, 2.5f, 0, 0, 0, -1.4f, 0},
    {0, 0, 0, 0, 0, 1.6f, -1.4f, -0.4f, -0.9f, -2.0f},
    {-6.3f, 6.7f, 5.8f, -18.0f, -16.4f, -18.0f, -18.0f, -18.0f, -18.0f, -18.0f},
};

namespace {

constexpr zoscResult kDownMixBadArgument = 0x80000001;
const zoscDownMixParams kDownMixDefaults = {0, 1.0f, 0.0f, 0.0f, 0.0f, 1};

uint32_t DownMixInstanceBytes(uint32_t rate) {
  return static_cast<uint32_t>(sizeof(zoscDownMixState)) + zoscPeakLimiterBytes(rate);
}

zoscResult DownMixInstanceSize(void*, uint32_t, uint32_t, uint32_t rate, uint32_t* outSize) {
  if (outSize != nullptr) *outSize = DownMixInstanceBytes(rate);
  return 0;
}

zoscResult DownMixCreate(void* instance, void*, uint32_t channels, uint32_t, uint32_t rate, uint32_t* outParamSize,
                         uint32_t* outSecond) {
  if (instance == nullptr) return kDownMixBadArgument;
  std::memset(instance, 0, DownMixInstanceBytes(rate));
  auto* s = static_cast<zoscDownMixState*>(instance);
  new (&s->dirty) std::atomic<uint32_t>(0);
  new (&s->lock) zoscFxLock();
  s->set = kDownMixDefaults;
  s->channels = channels;
  s->limiter.Init(rate, s->Line());
  for (int k = 0; k < 4; ++k) {
    s->eq[k].Prepare(static_cast<float>(rate));
    s->eq[k].SetGains(kZoscDownMixCurves[k]);
    s->eq[k].Update();
  }
  s->dirty.store(1, std::memory_order_release);
  if (outParamSize != nullptr) *outParamSize = sizeof(zoscDownMixParams);
  if (outSecond != nullptr) *outSecond = 0;
  return 0;
}

zoscResult DownMixDestroy(void*) { return 0; }

zoscResult DownMixSetParams(void* instance, const void* block, uint32_t size) {
  return zoscFxSetWholeBlock<zoscDownMixState, zoscDownMixParams>(instance, block, size, kDownMixBadArgument);
}

zoscResult DownMixGetParams(void* instance, void* out) {
  return zoscFxGetWholeBlock<zoscDownMixState, zoscDownMixParams>(instance, out, kDownMixBadArgument);
}

zoscResult DownMixBlend(void*, void* out, uint32_t count, const void* const* blocks, const float* weights) {
  if (out == nullptr || count == 0 || blocks == nullptr || blocks[0] == nullptr) return kDownMixBadArgument;
  zoscDownMixParams r{};
  for (uint32_t i = 0; i < count && blocks[i] != nullptr; ++i) {
    const auto* p = static_cast<const zoscDownMixParams*>(blocks[i]);
    const float w = weights == nullptr ? 0.0f : weights[i];
    r.mode = p->mode;
    r.limiter = p->limiter;
    r.surround += w * p->surround;
    r.width += w * p->width;
    r.gain += w * p->gain;
    r.lfeGain += w * p->lfeGain;
  }
  std::memcpy(out, &r, sizeof(r));
  return 0;
}

void DownMixApply(zoscDownMixState* s) {
  const zoscDownMixParams& p = s->set;
  s->gain = std::pow(10.0f, p.gain / 20.0f);
  s->lfeGain = std::pow(10.0f, p.lfeGain / 20.0f);
  s->mid = 1.0f - 0.95f * p.width;
  s->side = 1.0f + 0.95f * p.width;
  s->surround = p.surround;
  s->mode = p.mode;
  s->limiterOn = p.limiter != 0 ? 1 : 0;
}

void DownMixFrame(zoscDownMixState* s, const float* x, float* y) {
  const float g = s->gain, e = s->lfeGain, m = s->mid, sd = s->side, sur = s->surround;
  const float mf = g * (x[0] + x[1]) * m, sf = g * (x[0] - x[1]) * sd;
  float ms = g * (x[4] + x[5]) * m, ss = g * (x[4] - x[5]) * sd;
  float left = 0, right = 0;
  switch (s->mode) {
    case 0: {
      ms *= 0.73f;
      ss *= 1.95f;
      const float c = 0.8f * g * x[2], lfe = e * x[3];
      left = (lfe + mf + sf) * 0.5f + (ss + ms) * 0.35f * sur + c;
      right = (lfe + mf - sf) * 0.5f + (ms - ss) * 0.35f * sur + c;
      break;
    }
    case 1: {
      const float f1 = mf * 0.98f, s1 = sf * 1.26f;
      ms *= 0.79f;
      ss = s->eq[kZoscDownMixEqB].Process(g * (x[4] - x[5])) * sd * 1.55f;
      const float c = 0.75f * g * x[2], lfe = e * x[3];
      left = (ss + ms) * 0.324f * sur + (s1 + f1) * 0.3645f + c + lfe;
      right = (ms - ss) * 0.324f * sur + (f1 - s1) * 0.3645f + c + lfe;
      break;
    }
    case 2: {
      ms = s->eq[kZoscDownMixEqA].Process(g * (x[4] + x[5])) * m * 0.81f;
      ss = s->eq[kZoscDownMixEqC].Process(g * (x[4] - x[5])) * sd * 1.48f;
      const float c = 0.8f * g * x[2], lfe = s->eq[kZoscDownMixEqD].Process(e * x[3]);
      left = (ss + ms) * 0.45f * sur + (sf + mf) * 0.475f + c + lfe;
      right = (ms - ss) * 0.45f * sur + (mf - sf) * 0.475f + c + lfe;
      break;
    }
    case 3: {
      float six[6] = {(sf + mf) / 2, (mf - sf) / 2, g * x[2], e * x[3], (ss + ms) / 2, (ms - ss) / 2};
      if (s->limiterOn != 0) s->limiter.Process51(six, six);
      std::memcpy(y, six, sizeof(six));
      return;
    }
    default: std::memmove(y, x, 6 * sizeof(float)); return;
  }
  if (s->limiterOn != 0) {
    s->limiter.ProcessStereo(&y[0], &y[1], left, right);
  } else {
    y[0] = left;
    y[1] = right;
  }
  for (int c = 2; c < 6; ++c) y[c] = 0.0f;
}

zoscResult DownMixProcess(void* instance, uint32_t frames, const float* in, float* out, void*, void*, uint32_t) {
  if (instance == nullptr || in == nullptr || out == nullptr) return kDownMixBadArgument;
  auto* s = static_cast<zoscDownMixState*>(instance);
  if (s->channels != 6) {
    zoscFxPassBus(in, out, frames, s->channels);
    return 0;
  }
  if (zoscFxTryTakeOver(*s)) {
    DownMixApply(s);
    zoscFxEndTakeOver(*s);
  }
  for (uint32_t f = 0; f < frames; ++f) {
    float x[6];
    std::memcpy(x, in + size_t{f} * 6, sizeof(x));
    DownMixFrame(s, x, out + size_t{f} * 6);
  }
  return 0;
}

}  // namespace

const zoscDownMixParams& zoscDownMixDefaults() { return kDownMixDefaults; }

extern const zoscEffectDescriptor zoscFxDownMix = {
    kZoscEffectDescriptorMagic,
    96,
    zoscFourCC("DDRC"),
    0,
    {zoscFxNoWorkSize,
     zoscFxNoInit,
     zoscFxNoTerm,
     DownMixInstanceSize,
     DownMixCreate,
     {DownMixDestroy, DownMixProcess, DownMixSetParams, DownMixGetParams, DownMixBlend, zoscFxNoExtension}},
};

#include "fx/zoscfxearlyreflection.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "dsp/zoscmultitapdelay.h"

const zoscEarlyReflectionTap kZoscReflectionPatterns[2][kZoscReflectionCount] = {
    {{0.00f, 1.00f},
     {0.04f, 0.89f},
     {0.16f, 0.91f},
     {0.21f, 0.85f},
     {0.36f, 0.81f},
     {0.49f, 0.78f},
     {0.51f, 0.82f},
     {0.63f, 0.71f},
     {0.77f, 0.79f},
     {0.81f, 0.62f},
     {0.94f, 0.77f},
     {1.00f, 0.61f}},
    {{0.00f, 1.00f},
     {0.05f, 0.80f},
     {0.09f, 0.90f},
     {0.21f, 0.80f},
     {0.29f, 0.80f},
     {0.49f, 0.70f},
     {0.51f, 0.80f},
     {0.63f, 0.50f},
     {0.75f, 0.60f},
     {0.81f, 0.70f},
     {0.94f, 0.50f},
     {1.00f, 0.40f}},
};

namespace {

constexpr zoscResult kReflectFxBadArgument = 0x80000001;
constexpr float kReflectPi = 3.14159265358979f;

const zoscEarlyReflectionParams kReflectDefaults = {0, -3.0f, 40.0f, 10.0f, 0.4f, 2000.0f, 50.0f, 0};

uint32_t ReflectRound16(uint32_t floats) { return (floats * 4 + 15) / 16 * 16; }

uint32_t ReflectInstanceBytes(uint32_t channels, uint32_t period, uint32_t rate) {
  return static_cast<uint32_t>(sizeof(zoscEarlyReflectionState)) +
         ReflectRound16(channels * zoscEarlyReflectionRingLength(period, rate)) + ReflectRound16(channels * period) +
         64 * channels;
}

zoscResult ReflectInstanceSize(void*, uint32_t channels, uint32_t period, uint32_t rate, uint32_t* outSize) {
  if (outSize != nullptr) *outSize = ReflectInstanceBytes(channels, period, rate);
  return 0;
}

zoscResult ReflectCreate(void* instance, void*, uint32_t channels, uint32_t period, uint32_t rate,
                         uint32_t* outParamSize, uint32_t* outSecond) {
  if (instance == nullptr) return kReflectFxBadArgument;
  std::memset(instance, 0, ReflectInstanceBytes(channels, period, rate));
  auto* state = static_cast<zoscEarlyReflectionState*>(instance);
  new (&state->dirty) std::atomic<uint32_t>(0);
  new (&state->lock) zoscFxLock();
  state->set = kReflectDefaults;
  state->used = kReflectDefaults;
  state->ringLength = zoscEarlyReflectionRingLength(period, rate);
  state->channels = channels;
  state->sampleRate = rate;
  state->periodFrames = period;
  auto* bytes = reinterpret_cast<uint8_t*>(state + 1);
  state->ring = reinterpret_cast<float*>(bytes);
  state->overlap = reinterpret_cast<float*>(bytes + ReflectRound16(channels * state->ringLength));
  if (outParamSize != nullptr) *outParamSize = sizeof(zoscEarlyReflectionParams);
  if (outSecond != nullptr) *outSecond = 0;
  return 0;
}

zoscResult ReflectDestroy(void*) { return 0; }

zoscResult ReflectSetParams(void* instance, const void* block, uint32_t size) {
  if (instance == nullptr || block == nullptr || size < sizeof(zoscEarlyReflectionParams)) {
    return kReflectFxBadArgument;
  }
  auto* state = static_cast<zoscEarlyReflectionState*>(instance);
  zoscEarlyReflectionParams p;
  std::memcpy(&p, block, sizeof(p));
  zoscResult answer = 0;
  if (p.pattern >= 2) {
    p.pattern = 1;
    answer = kZoscReflectionCorrected;
  }
  // Compared so that a value that is not a number is corrected as well.
  if (!(p.longestMs >= 0.0f && p.longestMs <= 200.0f)) {
    p.longestMs = p.longestMs > 200.0f ? 200.0f : 0.0f;
    answer = kZoscReflectionCorrected;
  }
  if (!(p.shortestMs >= 0.0f && p.shortestMs <= p.longestMs)) {
    p.shortestMs = p.shortestMs > p.longestMs ? p.longestMs : 0.0f;
    answer = kZoscReflectionCorrected;
  }
  if (!(p.mix >= 0.0f)) p.mix = 0.0f;
  if (p.mix > 1.0f) p.mix = 1.0f;
  if (!(p.lowPassHz >= 0.0f)) p.lowPassHz = 0.0f;
  if (!(p.highPassHz >= 0.0f)) p.highPassHz = 0.0f;
  zoscFxStoreBlock(*state, &state->set, &p, sizeof(p));
  return answer;
}

zoscResult ReflectGetParams(void* instance, void* out) {
  if (instance == nullptr || out == nullptr) return kReflectFxBadArgument;
  auto* state = static_cast<zoscEarlyReflectionState*>(instance);
  zoscFxLoadBlock(*state, out, &state->set, sizeof(zoscEarlyReflectionParams));
  return 0;
}

zoscResult ReflectBlend(void*, void* out, uint32_t count, const void* const* blocks, const float*) {
  if (out == nullptr || count == 0 || blocks == nullptr || blocks[0] == nullptr) return kReflectFxBadArgument;
  std::memcpy(out, blocks[0], sizeof(zoscEarlyReflectionParams));
  return 0;
}

// One render of n frames with the set p, its frame 0 at ring frame `from`.
void ReflectRender(const zoscEarlyReflectionState& state, const zoscEarlyReflectionParams& p, uint32_t from, uint32_t n,
                   float* out) {
  const uint32_t c = state.channels, length = state.ringLength;
  const zoscEarlyReflectionTap* pattern = kZoscReflectionPatterns[p.pattern != 0 ? 1 : 0];
  for (uint32_t r = 0; r < kZoscReflectionCount; ++r) {
    const float ms = p.shortestMs + (p.longestMs - p.shortestMs) * pattern[r].position;
    auto delay = static_cast<uint32_t>(std::floor(ms * 0.001f * static_cast<float>(state.sampleRate)));
    delay %= length;
    const float gain = pattern[r].gain;
    uint32_t at = (from + length - delay) % length;
    for (uint32_t f = 0; f < n; ++f) {
      const float* frame = state.ring + size_t{at} * c;
      for (uint32_t k = 0; k < c; ++k) out[size_t{f} * c + k] += gain * frame[k];
      if (++at == length) at = 0;
    }
  }
  // The band: a low-pass, then a high-pass (the input less a low-pass),
  // both from zero states, each frame passing once.
  zoscDelayLowPass low{}, high{};
  zoscDesignLowPassQ08(p.lowPassHz, static_cast<float>(state.sampleRate), &low);
  zoscDesignLowPassQ08(p.highPassHz, static_cast<float>(state.sampleRate), &high);
  for (uint32_t k = 0; k < c; ++k) {
    low.w1 = low.w2 = high.w1 = high.w2 = 0;
    for (uint32_t f = 0; f < n; ++f) {
      float& s = out[size_t{f} * c + k];
      const float lowPassed = zoscBiquadStep(&low, s);
      s = lowPassed - zoscBiquadStep(&high, lowPassed);
    }
  }
  // The Hann window over the period.
  for (uint32_t f = 0; f < n; ++f) {
    const float at = static_cast<float>(static_cast<int64_t>(f) - static_cast<int64_t>(n % 2));
    const float w = (1.0f - std::cos(2.0f * kReflectPi * at / static_cast<float>(n))) * 0.5f;
    for (uint32_t k = 0; k < c; ++k) out[size_t{f} * c + k] *= w;
  }
}

zoscResult ReflectProcess(void* instance, uint32_t frames, const float* in, float* out, void*, void* scratch,
                          uint32_t scratchSize) {
  if (instance == nullptr || in == nullptr || out == nullptr) return kReflectFxBadArgument;
  auto* state = static_cast<zoscEarlyReflectionState*>(instance);
  const uint32_t c = state->channels, n = frames;
  if (c == 0 || n == 0) return 0;
  const size_t block = size_t{c} * n;
  // A period longer than the one the instance was made for, or a scratch
  // too small for it, passes the bus unchanged.
  if (n > state->periodFrames || scratch == nullptr || scratchSize / sizeof(float) < 3 * block) {
    zoscFxPassBus(in, out, n, c);
    return kReflectFxBadArgument;
  }
  float* r0 = static_cast<float*>(scratch);
  float* r1 = r0 + block;
  float* w = r1 + block;
  std::memset(r0, 0, 2 * block * sizeof(float));
  zoscEarlyReflectionParams p0 = state->used, p1 = state->used;
  if (zoscFxTryTakeOver(*state)) {
    const zoscEarlyReflectionParams& next = state->set;
    const zoscEarlyReflectionParams& last = state->used;
    p0 = next;
    p1.pattern = last.pattern;
    p1.gainDb = (next.gainDb + last.gainDb) * 0.5f;
    p1.longestMs = (next.longestMs + last.longestMs) * 0.5f;
    p1.shortestMs = (next.shortestMs + last.shortestMs) * 0.5f;
    p1.mix = (next.mix + last.mix) * 0.5f;
    p1.lowPassHz = (next.lowPassHz + last.lowPassHz) * 0.5f;
    p1.highPassHz = (next.highPassHz + last.highPassHz) * 0.5f;
    state->used = next;
    zoscFxEndTakeOver(*state);
  }
  const uint32_t length = state->ringLength;
  // The input block into the ring, wrapping.
  for (uint32_t f = 0; f < n; ++f) {
    std::memcpy(state->ring + size_t{(state->write + f) % length} * c, in + size_t{f} * c, c * sizeof(float));
  }
  ReflectRender(*state, p0, state->write, n, r0);
  ReflectRender(*state, p1, (state->write + length - n / 2) % length, n, r1);
  // Overlap-add of the two renders half a period apart.
  std::memcpy(w, state->overlap, block * sizeof(float));
  for (size_t i = 0; i < block; ++i) state->overlap[i] = r0[i] * 0.5f;
  const uint32_t half = n / 2;
  for (uint32_t f = 0; f < n; ++f) {
    float* target = f < half ? w + size_t{f + half} * c : state->overlap + size_t{f - half} * c;
    for (uint32_t k = 0; k < c; ++k) target[k] += r1[size_t{f} * c + k] * 0.5f;
  }
  // The equal-power crossfade with the dry signal two periods back.
  const float mix = state->used.mix;
  const float s = std::sin(mix * kReflectPi / 2), co = std::cos(mix * kReflectPi / 2);
  const float gain = std::pow(10.0f, state->used.gainDb / 20.0f);
  const uint32_t dryStart = (state->write + 2 * (length - (n % length))) % length;
  for (uint32_t f = 0; f < n; ++f) {
    const float* dry = state->ring + size_t{(dryStart + f) % length} * c;
    for (uint32_t k = 0; k < c; ++k) {
      out[size_t{f} * c + k] = (co * dry[k] + s * w[size_t{f} * c + k]) * gain;
    }
  }
  state->write = (state->write + n) % length;
  return 0;
}

}  // namespace

uint32_t zoscEarlyReflectionRingLength(uint32_t periodFrames, uint32_t rate) {
  return periodFrames / 2 + periodFrames + static_cast<uint32_t>(0.2 * rate);
}

const zoscEarlyReflectionParams& zoscEarlyReflectionDefaults() { return kReflectDefaults; }

extern const zoscEffectDescriptor zoscFxEarlyReflection = {
    kZoscEffectDescriptorMagic,
    96,
    zoscFourCC("EREF"),
    0,
    {zoscFxNoWorkSize,
     zoscFxNoInit,
     zoscFxNoTerm,
     ReflectInstanceSize,
     ReflectCreate,
     {ReflectDestroy, ReflectProcess, ReflectSetParams, ReflectGetParams, ReflectBlend, zoscFxNoExtension}},
};

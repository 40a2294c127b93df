#include "fx/zoscfxpitchshift.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <new>

#include "dsp/zoscspectral.h"
#include "effect/zoscfft.h"

namespace {

constexpr zoscResult kPitchFxBadArgument = 0x80000001;
constexpr float kPitchPi = 3.14159265358979f;
constexpr uint32_t kPitchHalf = kZoscPitchFrame / 2;

const zoscPitchShiftParams kPitchFxDefaults = {0.0f, 1, 60.0f, 6000.0f};

zoscResult PitchFxWorkSize(const void*, uint32_t, uint32_t* outSize) {
  if (outSize != nullptr) *outSize = zoscPitchShiftWork::Bytes();
  return 0;
}

zoscResult PitchFxInit(void* memory, const void*, uint32_t) {
  if (memory == nullptr) return kPitchFxBadArgument;
  std::memset(memory, 0, zoscPitchShiftWork::Bytes());
  zoscPitchShiftWork* work = zoscPitchShiftWork::From(memory);
  zoscFftBuildTwiddles(work->twiddles, kZoscPitchFrame);
  for (uint32_t k = 0; k < kZoscPitchFrame; ++k) {
    work->window[k] = 0.5f - 0.5f * std::cos(2.0f * kPitchPi * static_cast<float>(k) / kZoscPitchFrame);
  }
  return 0;
}

zoscResult PitchFxInstanceSize(void*, uint32_t, uint32_t, uint32_t, uint32_t* outSize) {
  if (outSize != nullptr) *outSize = sizeof(zoscPitchShiftState);
  return 0;
}

zoscResult PitchFxCreate(void* instance, void* work, uint32_t channels, uint32_t, uint32_t rate, uint32_t* outParamSize,
                         uint32_t* outSecond) {
  if (instance == nullptr || work == nullptr) return kPitchFxBadArgument;
  std::memset(instance, 0, sizeof(zoscPitchShiftState));
  auto* state = static_cast<zoscPitchShiftState*>(instance);
  new (&state->dirty) std::atomic<uint32_t>(0);
  new (&state->lock) zoscFxLock();
  state->set = kPitchFxDefaults;
  state->used = kPitchFxDefaults;
  state->channels = channels;
  state->sampleRate = rate;
  state->work = zoscPitchShiftWork::From(work);
  // The output starts with a frame of silence ahead of its reader.
  for (zoscPitchShiftChannel& ring : state->rings) ring.outputWrite = kZoscPitchFrame;
  state->dirty.store(1, std::memory_order_release);
  if (outParamSize != nullptr) *outParamSize = sizeof(zoscPitchShiftParams);
  if (outSecond != nullptr) *outSecond = 0;
  return 0;
}

zoscResult PitchFxDestroy(void*) { return 0; }

zoscResult PitchFxSetParams(void* instance, const void* block, uint32_t size) {
  if (instance == nullptr || block == nullptr) return kPitchFxBadArgument;
  auto* state = static_cast<zoscPitchShiftState*>(instance);
  state->lock.lock();
  std::memcpy(&state->set, block, std::min<uint32_t>(size, sizeof(zoscPitchShiftParams)));
  state->dirty.store(1, std::memory_order_release);
  state->lock.unlock();
  return 0;
}

zoscResult PitchFxGetParams(void* instance, void* out) {
  if (instance == nullptr || out == nullptr) return kPitchFxBadArgument;
  auto* state = static_cast<zoscPitchShiftState*>(instance);
  zoscFxLoadBlock(*state, out, &state->set, sizeof(zoscPitchShiftParams));
  return 0;
}

// Only the shift is blended; the rest of the output stays as it was.
zoscResult PitchFxBlend(void*, void* out, uint32_t count, const void* const* blocks, const float* weights) {
  if (out == nullptr || blocks == nullptr || weights == nullptr) return kPitchFxBadArgument;
  float cents = 0.0f;
  for (uint32_t i = 0; i < count && blocks[i] != nullptr; ++i) {
    float v;
    std::memcpy(&v, blocks[i], sizeof(v));
    cents += weights[i] * v;
  }
  std::memcpy(out, &cents, sizeof(cents));
  return 0;
}

// Adds the windowed inverse of work.out into the output ring from `at`.
void PitchFxAddFrame(zoscPitchShiftWork& work, zoscPitchShiftChannel& ring, uint32_t at) {
  zoscFftInverse(work.outRe, work.outIm, work.twiddles, kZoscPitchLog2);
  for (uint32_t k = 0; k < kZoscPitchFrame; ++k) {
    ring.output[(at + k) % kZoscPitchRing] += work.window[k] * work.outRe[k];
  }
}

void PitchFxFrame(zoscPitchShiftState& state, zoscPitchShiftChannel& ring, float ratio) {
  zoscPitchShiftWork& work = *state.work;
  for (uint32_t k = 0; k < kZoscPitchFrame; ++k) work.frameRe[k] = ring.input[(ring.inputRead + k) % kZoscPitchRing];
  ring.inputRead = (ring.inputRead + kZoscPitchHop) % kZoscPitchRing;
  ring.inputHeld -= kZoscPitchHop;
  std::memset(work.frameIm, 0, sizeof(work.frameIm));
  zoscFftForward(work.frameRe, work.frameIm, work.twiddles, kZoscPitchLog2);
  const auto rate = static_cast<float>(state.sampleRate);
  const zoscPitchShiftParams& p = state.used;
  const float second = ratio > 1.0f ? ratio / 2.0f : ratio * 2.0f;
  // Polar form of the bins the band reads.
  uint32_t top = zoscPitchShiftHighestRead(ratio, rate, p.highestHz);
  if (p.octave != 0) top = std::max(top, zoscPitchShiftHighestRead(second, rate, p.highestHz));
  for (uint32_t i = 0; i <= top; ++i) {
    const float re = work.frameRe[i], im = work.frameIm[i];
    work.magnitude[i] = std::sqrt(re * re + im * im);
    work.phase[i] = std::atan2(im, re);
  }
  zoscPitchShiftSpectrum(work.frameRe, work.frameIm, work.magnitude, work.phase, ratio, rate, p.lowestHz, p.highestHz,
                         work.outRe, work.outIm);
  // The octave layer goes into the same place with the same window: its
  // spectrum is added before the one inverse transform.
  if (p.octave != 0) {
    zoscPitchShiftSpectrum(work.frameRe, work.frameIm, work.magnitude, work.phase, second, rate, p.lowestHz,
                           p.highestHz, work.outRe, work.outIm, true);
  }
  PitchFxAddFrame(work, ring, ring.outputWrite);
  ring.outputWrite = (ring.outputWrite + kZoscPitchHop) % kZoscPitchRing;
}

uint32_t PitchFxOutputHeld(const zoscPitchShiftChannel& ring) {
  return (ring.outputWrite + kZoscPitchRing - ring.outputRead) % kZoscPitchRing;
}

zoscResult PitchFxProcess(void* instance, uint32_t frames, const float* in, float* out, void*, void*, uint32_t) {
  if (instance == nullptr || in == nullptr || out == nullptr) return kPitchFxBadArgument;
  auto* state = static_cast<zoscPitchShiftState*>(instance);
  if (zoscFxTryTakeOver(*state)) {
    state->used = state->set;
    zoscFxEndTakeOver(*state);
  }
  const uint32_t channels = state->channels;
  if (channels == 0 || frames == 0) return 0;
  const float ratio = std::exp2(-state->used.cents / 1200.0f);
  const float gain = state->used.octave != 0 ? 1.4f : 2.0f;
  const uint32_t taking = std::min(channels, kZoscPitchChannels);
  // Pieces of at most a hop keep the input ring from overrunning.
  for (uint32_t start = 0; start < frames; start += kZoscPitchHop) {
    const uint32_t n = std::min(kZoscPitchHop, frames - start);
    for (uint32_t c = 0; c < taking; ++c) {
      zoscPitchShiftChannel& ring = state->rings[c];
      const float* src = in + size_t{start} * channels + c;
      float* dst = out + size_t{start} * channels + c;
      uint32_t at = (ring.inputRead + ring.inputHeld) % kZoscPitchRing;
      for (uint32_t f = 0; f < n; ++f) {
        ring.input[at] = src[size_t{f} * channels];
        at = (at + 1) % kZoscPitchRing;
      }
      ring.inputHeld += n;
      while (ring.inputHeld > kZoscPitchFrame && kZoscPitchRing - PitchFxOutputHeld(ring) > kZoscPitchFrame) {
        PitchFxFrame(*state, ring, ratio);
      }
      if (PitchFxOutputHeld(ring) < n) {
        for (uint32_t f = 0; f < n; ++f) dst[size_t{f} * channels] = 0.0f;
        continue;
      }
      for (uint32_t f = 0; f < n; ++f) {
        float& s = ring.output[ring.outputRead];
        dst[size_t{f} * channels] = s * gain;
        s = 0.0f;
        ring.outputRead = (ring.outputRead + 1) % kZoscPitchRing;
      }
    }
    // Channels from the seventh on are not written.
  }
  return 0;
}

}  // namespace

uint32_t zoscPitchShiftWork::Bytes() {
  return 16 + static_cast<uint32_t>(offsetof(zoscPitchShiftWork, twiddles)) +
         zoscFftTwiddleCount(kZoscPitchFrame) * static_cast<uint32_t>(sizeof(float));
}

zoscPitchShiftWork* zoscPitchShiftWork::From(void* work) {
  const auto at = (reinterpret_cast<uintptr_t>(work) + 15) & ~uintptr_t{15};
  return reinterpret_cast<zoscPitchShiftWork*>(at);
}

const zoscPitchShiftParams& zoscPitchShiftDefaults() { return kPitchFxDefaults; }

uint32_t zoscPitchShiftHighestRead(float ratio, float rate, float highestHz) {
  const float bins = highestHz * kZoscPitchFrame / rate;
  const float b = std::min(bins, static_cast<float>(kPitchHalf)) * std::max(ratio, 0.0f);
  // Compared as floats first: a huge ratio or band reads at most one past
  // half the frame.
  if (!(b < static_cast<float>(kPitchHalf))) return kPitchHalf + 1;
  return static_cast<uint32_t>(b) + 1;
}

void zoscPitchShiftSpectrum(const float* re, const float* im, const float* mag, const float* phase, float ratio,
                            float rate, float lowestHz, float highestHz, float* outRe, float* outIm, bool add) {
  for (uint32_t i = 0; i < kZoscPitchFrame; ++i) {
    const float b = static_cast<float>(i) * ratio;
    if (!(b <= static_cast<float>(kPitchHalf)) || i > kPitchHalf) {
      if (!add) {
        outRe[i] = 0.0f;
        outIm[i] = 0.0f;
      }
      continue;
    }
    const float hz = static_cast<float>(i) * rate / kZoscPitchFrame;
    if (hz < lowestHz || hz > highestHz) {
      outRe[i] = add ? outRe[i] + re[i] : re[i];
      outIm[i] = add ? outIm[i] + im[i] : im[i];
      continue;
    }
    const auto j = static_cast<uint32_t>(b);
    const float t = b - static_cast<float>(j);
    const float m = (1 - t) * mag[j] + t * mag[j + 1];
    const float a = (1 - t) * phase[j] + t * phase[j + 1];
    float sine, cosine;
    ::sincosf(a, &sine, &cosine);
    outRe[i] = add ? outRe[i] + m * cosine : m * cosine;
    outIm[i] = add ? outIm[i] + m * sine : m * sine;
  }
}

extern const zoscEffectDescriptor zoscFxPitchShift = {
    kZoscEffectDescriptorMagic,
    96,
    zoscFourCC("PTSH"),
    0,
    {PitchFxWorkSize,
     PitchFxInit,
     zoscFxNoTerm,
     PitchFxInstanceSize,
     PitchFxCreate,
     {PitchFxDestroy, PitchFxProcess, PitchFxSetParams, PitchFxGetParams, PitchFxBlend, zoscFxNoExtension}},
};

#include "fx/zoscfxdelay.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr zoscResult kDelayFxBadArgument = 0x80000001;

zoscDelayFxParams DelayFxMakeDefaults() {
  zoscDelayFxParams p{};
  p.unused = 1.0f;
  for (int t = 0; t < 2; ++t) {
    zoscDelayTapParams& tap = p.taps[t];
    tap.enabled = 1;
    tap.time = 0.5f;
    tap.inputGain = 0.8f;
    tap.feedback = 0.6f;
    tap.cutoff = 800.0f;
    tap.mix = 0.5f;
    tap.inputWeights[t] = 1.0f;
    tap.outputWeights[t] = 1.0f;
  }
  return p;
}
const zoscDelayFxParams kDelayFxDefaults = DelayFxMakeDefaults();

uint32_t DelayFxInstanceBytes(uint32_t rate) {
  return static_cast<uint32_t>(sizeof(zoscDelayFxState)) + kZoscDelayTaps * zoscDelayFxLongestLine(rate);
}

zoscResult DelayFxInstanceSize(void*, uint32_t, uint32_t, uint32_t rate, uint32_t* outSize) {
  if (outSize != nullptr) *outSize = DelayFxInstanceBytes(rate);
  return 0;
}

zoscResult DelayFxCreate(void* instance, void*, uint32_t channels, uint32_t periodFrames, uint32_t rate,
                         uint32_t* outParamSize, uint32_t* outSecond) {
  if (instance == nullptr) return kDelayFxBadArgument;
  std::memset(instance, 0, DelayFxInstanceBytes(rate));
  auto* state = static_cast<zoscDelayFxState*>(instance);
  new (&state->dirty) std::atomic<uint32_t>(0);
  new (&state->lock) zoscFxLock();
  state->set = kDelayFxDefaults;
  state->sampleRate = rate;
  state->delay.tapCount = kZoscDelayTaps;
  state->delay.activeTaps = kZoscDelayTaps;
  state->delay.frames = periodFrames;
  state->delay.channels = channels;
  state->delay.lines = state->Lines();
  state->dirty.store(1, std::memory_order_release);
  if (outParamSize != nullptr) *outParamSize = sizeof(zoscDelayFxParams);
  if (outSecond != nullptr) *outSecond = 0;
  return 0;
}

zoscResult DelayFxDestroy(void*) { return 0; }

zoscResult DelayFxSetParams(void* instance, const void* block, uint32_t size) {
  if (instance == nullptr || block == nullptr || size < sizeof(zoscDelayFxParams)) return kDelayFxBadArgument;
  auto* state = static_cast<zoscDelayFxState*>(instance);
  zoscFxStoreBlock(*state, &state->set, block, sizeof(zoscDelayFxParams));
  return 0;
}

zoscResult DelayFxGetParams(void* instance, void* out) {
  if (instance == nullptr || out == nullptr) return kDelayFxBadArgument;
  auto* state = static_cast<zoscDelayFxState*>(instance);
  zoscFxLoadBlock(*state, out, &state->set, sizeof(zoscDelayFxParams));
  return 0;
}

zoscResult DelayFxBlend(void*, void* out, uint32_t count, const void* const* blocks, const float*) {
  if (out == nullptr || count == 0 || blocks == nullptr || blocks[0] == nullptr) return kDelayFxBadArgument;
  std::memcpy(out, blocks[0], sizeof(zoscDelayFxParams));
  return 0;
}

zoscResult DelayFxProcess(void* instance, uint32_t frames, const float* in, float* out, void*, void* scratch,
                          uint32_t scratchSize) {
  if (instance == nullptr || in == nullptr || out == nullptr) return kDelayFxBadArgument;
  auto* state = static_cast<zoscDelayFxState*>(instance);
  // Every change lays the lines out again and empties them; a delay that is
  // negative or not a number has no line and keeps its tap's input mix.
  if (zoscFxTryTakeOver(*state)) {
    state->delay.Configure(state->set.taps, state->sampleRate, zoscDelayFxLongestLine(state->sampleRate));
    zoscFxEndTakeOver(*state);
  }
  const uint32_t channels = state->delay.channels;
  if (channels == 0 || frames == 0) return 0;
  const uint32_t perFrame = zoscMultiTapDelay::ScratchFloats(1, channels) * sizeof(float);
  const uint32_t piece = scratch == nullptr ? 0 : scratchSize / perFrame;
  if (piece == 0) return kDelayFxBadArgument;
  for (uint32_t start = 0; start < frames; start += piece) {
    const uint32_t n = std::min(piece, frames - start);
    state->delay.frames = n;
    state->delay.Process(in + size_t{start} * channels, out + size_t{start} * channels, static_cast<float*>(scratch));
  }
  return 0;
}

}  // namespace

const zoscDelayFxParams& zoscDelayFxDefaults() { return kDelayFxDefaults; }

extern const zoscEffectDescriptor zoscFxDelay = {
    kZoscEffectDescriptorMagic,
    96,
    zoscFourCC("ZDLY"),
    0,
    {zoscFxNoWorkSize,
     zoscFxNoInit,
     zoscFxNoTerm,
     DelayFxInstanceSize,
     DelayFxCreate,
     {DelayFxDestroy, DelayFxProcess, DelayFxSetParams, DelayFxGetParams, DelayFxBlend, zoscFxNoExtension}},
};

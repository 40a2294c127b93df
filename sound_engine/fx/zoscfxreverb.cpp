#include "fx/zoscfxreverb.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr zoscResult kReverbFxBadArgument = 0x80000001;

zoscLightReverbParams LightReverbMakeDefaults() {
  zoscLightReverbParams p{};
  zoscLightReverbUnitParams& u = p.units[0];
  u.inputWeights[0][0] = 1;
  u.inputWeights[1][1] = 1;
  u.leftOutWeights[0] = 1;
  u.rightOutWeights[1] = 1;
  u.level = 1;
  u.freeze = 0;
  u.roomSize = 0.5f;
  u.damping = 0.5f;
  u.wetMix = 1.0f / 3.0f;
  u.width = 1;
  u.filterHz = 0;
  u.preDelaySeconds = 0;
  return p;
}

const zoscLightReverbParams kLightReverbDefaults = LightReverbMakeDefaults();
const zoscFreeverbParams kFreeverbFxDefaults = {0, 0.5f, 0.5f, 1.0f / 3.0f, 0, 1};

zoscSingleFreeverbParams SingleFreeverbMakeDefaults() {
  zoscSingleFreeverbParams p{};
  p.records[0] = {1, 0.5f, 0.5f, 1.0f / 3.0f, 1, 0};
  p.records[1] = {1, 0.5f, 0.5f, 1.0f / 3.0f, 0, 0};
  return p;
}
const zoscSingleFreeverbParams kSingleFreeverbDefaults = SingleFreeverbMakeDefaults();

template <typename State>
State* ReverbFxState(void* instance) {
  return static_cast<State*>(instance);
}

// Clears the instance and starts its header.
template <typename State>
State* ReverbFxStart(void* instance, uint32_t channels) {
  std::memset(instance, 0, sizeof(State));
  auto* state = static_cast<State*>(instance);
  new (&state->guard) zoscFxGuard{};
  state->guard.channels = channels;
  state->guard.dirty.store(1, std::memory_order_relaxed);
  return state;
}

zoscResult ReverbFxSizeAnswer(uint32_t* out, uint32_t size) {
  if (out != nullptr) *out = size;
  return 0;
}

// ---- LightReverb ----

zoscResult LightReverbInstanceSize(void*, uint32_t, uint32_t, uint32_t, uint32_t* outSize) {
  return ReverbFxSizeAnswer(outSize, sizeof(zoscLightReverbState));
}

zoscResult LightReverbCreate(void* instance, void*, uint32_t channels, uint32_t, uint32_t, uint32_t* outParamSize,
                             uint32_t* outSecond) {
  if (instance == nullptr) return kReverbFxBadArgument;
  zoscLightReverbState* state = ReverbFxStart<zoscLightReverbState>(instance, channels);
  for (zoscFreeverb& unit : state->units) unit.Init();
  state->set = kLightReverbDefaults;
  if (outParamSize != nullptr) *outParamSize = sizeof(zoscLightReverbParams);
  if (outSecond != nullptr) *outSecond = 0;
  return 0;
}

zoscResult ReverbFxDestroy(void*) { return 0; }

zoscResult LightReverbSetParams(void* instance, const void* block, uint32_t size) {
  if (instance == nullptr || block == nullptr || size < sizeof(zoscLightReverbParams)) return kReverbFxBadArgument;
  auto* state = ReverbFxState<zoscLightReverbState>(instance);
  zoscFxStoreBlock(state->guard, &state->set, block, sizeof(zoscLightReverbParams));
  return 0;
}

zoscResult LightReverbGetParams(void* instance, void* out) {
  if (instance == nullptr || out == nullptr) return kReverbFxBadArgument;
  auto* state = ReverbFxState<zoscLightReverbState>(instance);
  zoscFxLoadBlock(state->guard, out, &state->set, sizeof(zoscLightReverbParams));
  return 0;
}

// Copies the first block given; there is no weighting.
template <uint32_t kSize>
zoscResult ReverbFxBlendFirst(void*, void* out, uint32_t count, const void* const* blocks, const float*) {
  if (out == nullptr || count == 0 || blocks == nullptr || blocks[0] == nullptr) return kReverbFxBadArgument;
  std::memcpy(out, blocks[0], kSize);
  return 0;
}

void LightReverbApply(zoscLightReverbState& state) {
  state.used = state.set;
  for (int i = 0; i < 2; ++i) {
    const zoscLightReverbUnitParams& p = state.used.units[i];
    zoscFreeverb& unit = state.units[i];
    unit.SetMode(p.freeze);
    if (state.used.roomMode == 1) {
      unit.SetRoomSizeUnscaled(p.roomSize);
    } else {
      unit.SetRoomSize(p.roomSize);
    }
    unit.SetDamp(p.damping);
    unit.SetWet(p.wetMix);
    unit.SetDry(1 - p.wetMix);
    unit.SetWidth(p.width);
    unit.SetLowCut(p.filterHz);
    unit.SetPreDelay(p.preDelaySeconds);
  }
}

zoscResult LightReverbProcess(void* instance, uint32_t frames, const float* in, float* out, void*, void* scratch,
                              uint32_t scratchSize) {
  if (instance == nullptr || in == nullptr || out == nullptr) return kReverbFxBadArgument;
  auto* state = ReverbFxState<zoscLightReverbState>(instance);
  if (zoscFxTryTakeOver(state->guard)) {
    LightReverbApply(*state);
    zoscFxEndTakeOver(state->guard);
  }
  const uint32_t channels = state->guard.channels;
  if (channels == 0 || frames == 0) return 0;
  const uint32_t taking = std::min(channels, kZoscLightReverbChannels);
  // The scratch holds the units' stereo input and output and the bus
  // accumulator; a scratch too small for the period is walked in pieces.
  const uint32_t perFrame = (4 + channels) * sizeof(float);
  const uint32_t piece = scratch == nullptr ? 0 : scratchSize / perFrame;
  if (piece == 0) return kReverbFxBadArgument;
  float* unitIn = static_cast<float*>(scratch);
  for (uint32_t start = 0; start < frames; start += piece) {
    const uint32_t n = std::min(piece, frames - start);
    float* unitOut = unitIn + 2 * n;
    float* acc = unitOut + 2 * n;
    std::memset(acc, 0, size_t{channels} * n * sizeof(float));
    const float* src = in + size_t{start} * channels;
    for (int u = 0; u < 2; ++u) {
      const zoscLightReverbUnitParams& p = state->used.units[u];
      if (!(p.level > 0)) continue;
      for (uint32_t f = 0; f < n; ++f) {
        float l = 0, r = 0;
        for (uint32_t c = 0; c < taking; ++c) {
          const float s = src[size_t{f} * channels + c];
          l += s * p.inputWeights[c][0];
          r += s * p.inputWeights[c][1];
        }
        unitIn[2 * f] = l;
        unitIn[2 * f + 1] = r;
      }
      state->units[u].ProcessStereo(unitIn, unitIn + 1, unitOut, unitOut + 1, n, 2);
      for (uint32_t f = 0; f < n; ++f) {
        const float l = unitOut[2 * f], r = unitOut[2 * f + 1];
        for (uint32_t c = 0; c < taking; ++c) {
          acc[size_t{f} * channels + c] += l * p.leftOutWeights[c] + r * p.rightOutWeights[c];
        }
      }
    }
    std::memcpy(out + size_t{start} * channels, acc, size_t{channels} * n * sizeof(float));
  }
  return 0;
}

// ---- Freeverb ----

zoscResult FreeverbFxInstanceSize(void*, uint32_t, uint32_t, uint32_t, uint32_t* outSize) {
  return ReverbFxSizeAnswer(outSize, sizeof(zoscFreeverbFxState));
}

zoscResult FreeverbFxCreate(void* instance, void*, uint32_t channels, uint32_t, uint32_t, uint32_t* outParamSize,
                            uint32_t* outSecond) {
  if (instance == nullptr) return kReverbFxBadArgument;
  zoscFreeverbFxState* state = ReverbFxStart<zoscFreeverbFxState>(instance, channels);
  state->unit.Init();
  state->set = kFreeverbFxDefaults;
  if (outParamSize != nullptr) *outParamSize = sizeof(zoscFreeverbParams);
  if (outSecond != nullptr) *outSecond = 0;
  return 0;
}

zoscResult FreeverbFxSetParams(void* instance, const void* block, uint32_t size) {
  if (instance == nullptr || block == nullptr || size < sizeof(zoscFreeverbParams)) return kReverbFxBadArgument;
  auto* state = ReverbFxState<zoscFreeverbFxState>(instance);
  zoscFxStoreBlock(state->guard, &state->set, block, sizeof(zoscFreeverbParams));
  return 0;
}

zoscResult FreeverbFxGetParams(void* instance, void* out) {
  if (instance == nullptr || out == nullptr) return kReverbFxBadArgument;
  auto* state = ReverbFxState<zoscFreeverbFxState>(instance);
  zoscFxLoadBlock(state->guard, out, &state->set, sizeof(zoscFreeverbParams));
  return 0;
}

// Each value is the weighted sum over the blocks in order, up to the first
// missing one.
zoscResult FreeverbFxBlend(void*, void* out, uint32_t count, const void* const* blocks, const float* weights) {
  if (out == nullptr || blocks == nullptr || weights == nullptr) return kReverbFxBadArgument;
  float sum[6] = {};
  for (uint32_t i = 0; i < count && blocks[i] != nullptr; ++i) {
    float v[6];
    std::memcpy(v, blocks[i], sizeof(v));
    for (int k = 0; k < 6; ++k) sum[k] += weights[i] * v[k];
  }
  std::memcpy(out, sum, sizeof(sum));
  return 0;
}

zoscResult FreeverbFxProcess(void* instance, uint32_t frames, const float* in, float* out, void*, void*, uint32_t) {
  if (instance == nullptr || in == nullptr || out == nullptr) return kReverbFxBadArgument;
  auto* state = ReverbFxState<zoscFreeverbFxState>(instance);
  if (zoscFxTryTakeOver(state->guard)) {
    const zoscFreeverbParams& p = state->set;
    zoscFreeverb& unit = state->unit;
    unit.SetMode(p.freeze);
    unit.SetRoomSize(p.roomSize);
    unit.SetDamp(p.damping);
    unit.SetWet(p.wetLevel);
    unit.SetDry(p.dryLevel);
    unit.SetWidth(p.width);
    zoscFxEndTakeOver(state->guard);
  }
  const uint32_t channels = state->guard.channels;
  zoscFxPassBus(in, out, frames, channels);
  // A bus of fewer than two channels passes unchanged.
  if (channels < 2 || frames == 0) return 0;
  state->unit.ProcessStereo(out, out + 1, out, out + 1, frames, channels);
  return 0;
}

// ---- SingleChannel_Freeverb ----

zoscResult SingleFreeverbInstanceSize(void*, uint32_t, uint32_t, uint32_t, uint32_t* outSize) {
  return ReverbFxSizeAnswer(outSize, sizeof(zoscSingleFreeverbState));
}

zoscResult SingleFreeverbCreate(void* instance, void*, uint32_t channels, uint32_t, uint32_t, uint32_t* outParamSize,
                                uint32_t* outSecond) {
  if (instance == nullptr) return kReverbFxBadArgument;
  zoscSingleFreeverbState* state = ReverbFxStart<zoscSingleFreeverbState>(instance, channels);
  for (zoscFreeverb& unit : state->units) unit.Init();
  state->set = kSingleFreeverbDefaults;
  if (outParamSize != nullptr) *outParamSize = sizeof(zoscSingleFreeverbParams);
  if (outSecond != nullptr) *outSecond = 0;
  return 0;
}

zoscResult SingleFreeverbSetParams(void* instance, const void* block, uint32_t size) {
  if (instance == nullptr || block == nullptr || size < sizeof(zoscSingleFreeverbParams)) {
    return kReverbFxBadArgument;
  }
  auto* state = ReverbFxState<zoscSingleFreeverbState>(instance);
  zoscFxStoreBlock(state->guard, &state->set, block, sizeof(zoscSingleFreeverbParams));
  return 0;
}

zoscResult SingleFreeverbGetParams(void* instance, void* out) {
  if (instance == nullptr || out == nullptr) return kReverbFxBadArgument;
  auto* state = ReverbFxState<zoscSingleFreeverbState>(instance);
  zoscFxLoadBlock(state->guard, out, &state->set, sizeof(zoscSingleFreeverbParams));
  return 0;
}

zoscResult SingleFreeverbProcess(void* instance, uint32_t frames, const float* in, float* out, void*, void*, uint32_t) {
  if (instance == nullptr || in == nullptr || out == nullptr) return kReverbFxBadArgument;
  auto* state = ReverbFxState<zoscSingleFreeverbState>(instance);
  const uint32_t channels = state->guard.channels;
  // Channels past the ninth have no unit and pass unchanged.
  const uint32_t served = std::min(channels, kZoscSingleFreeverbChannels);
  if (zoscFxTryTakeOver(state->guard)) {
    state->used = state->set;
    const zoscSingleFreeverbRecord& all = state->used.records[kZoscSingleFreeverbAllRecord];
    for (uint32_t r = 0; r < served; ++r) {
      const zoscSingleFreeverbRecord& p = all.enable != 0 ? all : state->used.records[r];
      zoscFreeverb& unit = state->units[r];
      unit.SetRoomSize(p.roomSize);
      unit.SetDamp(p.damping);
      unit.SetWet(p.mix);
      unit.SetDry(1 - p.mix);
      unit.SetLowCut(p.filterHz);
      unit.SetPreDelay(p.preDelaySeconds);
    }
    zoscFxEndTakeOver(state->guard);
  }
  zoscFxPassBus(in, out, frames, channels);
  if (frames == 0) return 0;
  for (uint32_t r = 0; r < served; ++r) {
    if (state->used.records[r].enable > 0) state->units[r].ProcessMono(out + r, frames, channels);
  }
  return 0;
}

}  // namespace

const zoscLightReverbParams& zoscLightReverbDefaults() { return kLightReverbDefaults; }
const zoscFreeverbParams& zoscFreeverbDefaults() { return kFreeverbFxDefaults; }
const zoscSingleFreeverbParams& zoscSingleFreeverbDefaults() { return kSingleFreeverbDefaults; }

extern const zoscEffectDescriptor zoscFxLightReverb = {
    kZoscEffectDescriptorMagic,
    96,
    zoscFourCC("IMRV"),
    0,
    {zoscFxNoWorkSize,
     zoscFxNoInit,
     zoscFxNoTerm,
     LightReverbInstanceSize,
     LightReverbCreate,
     {ReverbFxDestroy, LightReverbProcess, LightReverbSetParams, LightReverbGetParams,
      ReverbFxBlendFirst<sizeof(zoscLightReverbParams)>, zoscFxNoExtension}},
};

extern const zoscEffectDescriptor zoscFxFreeverb = {
    kZoscEffectDescriptorMagic,
    96,
    zoscFourCC("FRVB"),
    0,
    {zoscFxNoWorkSize,
     zoscFxNoInit,
     zoscFxNoTerm,
     FreeverbFxInstanceSize,
     FreeverbFxCreate,
     {ReverbFxDestroy, FreeverbFxProcess, FreeverbFxSetParams, FreeverbFxGetParams, FreeverbFxBlend,
      zoscFxNoExtension}},
};

extern const zoscEffectDescriptor zoscFxSingleChannelFreeverb = {
    kZoscEffectDescriptorMagic,
    96,
    zoscFourCC("SCRV"),
    0,
    {zoscFxNoWorkSize,
     zoscFxNoInit,
     zoscFxNoTerm,
     SingleFreeverbInstanceSize,
     SingleFreeverbCreate,
     {ReverbFxDestroy, SingleFreeverbProcess, SingleFreeverbSetParams, SingleFreeverbGetParams,
      ReverbFxBlendFirst<sizeof(zoscSingleFreeverbParams)>, zoscFxNoExtension}},
};

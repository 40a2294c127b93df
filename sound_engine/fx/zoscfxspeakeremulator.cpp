#include <algorithm>
#include <cstring>
#include <new>

#include "fx/zoscfxbinaural.h"

namespace {

constexpr zoscResult kEmulatorBadArgument = 0x80000001;
constexpr zoscResult kEmulatorScratchShort = 0x80000004;

zoscSpeakerEmulatorParams EmulatorMakeDefaults() {
  zoscSpeakerEmulatorParams p{};
  const float azimuths[6] = {-30.0f, 30.0f, 0.0f, 0.0f, -110.0f, 110.0f};
  for (int k = 0; k < 6; ++k) p.speakers[k] = {k == 3 ? 0u : 1u, azimuths[k], 0.0f, 0.0f};
  return p;
}
const zoscSpeakerEmulatorParams kEmulatorDefaults = EmulatorMakeDefaults();

// The emulator drives the binaural plugin through its descriptor alone.
const zoscEffectOps& EmulatorInner() { return zoscFxBinaural.ops; }

uint32_t EmulatorInnerWorkBytes() {
  uint32_t size = 0;
  EmulatorInner().getWorkSize(nullptr, 0, &size);
  return size;
}

// The work: the pointer to the inner work, then that work (16-byte aligned).
void* EmulatorInnerWork(void* work) {
  void* inner = nullptr;
  std::memcpy(&inner, work, sizeof(inner));
  return inner;
}

zoscResult EmulatorWorkSize(const void*, uint32_t, uint32_t* outSize) {
  if (outSize != nullptr) *outSize = EmulatorInnerWorkBytes() + 32;
  return 0;
}

zoscResult EmulatorInit(void* work, const void* args, uint32_t argsSize) {
  if (work == nullptr) return kEmulatorBadArgument;
  auto address = reinterpret_cast<uintptr_t>(static_cast<uint8_t*>(work) + sizeof(void*));
  void* inner = reinterpret_cast<void*>((address + 15) & ~uintptr_t{15});
  std::memcpy(work, &inner, sizeof(inner));
  return EmulatorInner().init(inner, args, argsSize);
}

zoscResult EmulatorTerm(void* work) {
  if (work == nullptr) return 0;
  return EmulatorInner().term(EmulatorInnerWork(work));
}

uint32_t EmulatorHeaderBytes() { return (static_cast<uint32_t>(sizeof(zoscSpeakerEmulatorState)) + 15) / 16 * 16; }

uint32_t EmulatorInnerBytes(void* work, uint32_t frames, uint32_t rate) {
  uint32_t size = 0;
  EmulatorInner().getInstanceSize(work != nullptr ? EmulatorInnerWork(work) : nullptr, 2, frames, rate, &size);
  return (size + 15) / 16 * 16;
}

uint32_t EmulatorInstanceBytes(void* work, uint32_t channels, uint32_t frames, uint32_t rate) {
  return EmulatorHeaderBytes() +
         std::min(channels, kZoscSpeakerEmulatorSpeakers) * EmulatorInnerBytes(work, frames, rate);
}

zoscResult EmulatorInstanceSize(void* work, uint32_t channels, uint32_t frames, uint32_t rate, uint32_t* outSize) {
  if (outSize != nullptr) *outSize = EmulatorInstanceBytes(work, channels, frames, rate);
  return 0;
}

zoscResult EmulatorCreate(void* instance, void* work, uint32_t channels, uint32_t frames, uint32_t rate,
                          uint32_t* outParamSize, uint32_t* outSecond) {
  if (instance == nullptr || work == nullptr) return kEmulatorBadArgument;
  std::memset(instance, 0, EmulatorInstanceBytes(work, channels, frames, rate));
  auto* s = static_cast<zoscSpeakerEmulatorState*>(instance);
  new (&s->dirty) std::atomic<uint32_t>(0);
  new (&s->lock) zoscFxLock();
  s->set = kEmulatorDefaults;
  s->channels = channels;
  s->speakers = std::min(channels, kZoscSpeakerEmulatorSpeakers);
  const uint32_t each = EmulatorInnerBytes(work, frames, rate);
  auto* base = static_cast<uint8_t*>(instance) + EmulatorHeaderBytes();
  for (uint32_t k = 0; k < s->speakers; ++k) {
    s->instances[k] = base + size_t{k} * each;
    uint32_t paramSize = 0, second = 0;
    const zoscResult made =
        EmulatorInner().create(s->instances[k], EmulatorInnerWork(work), 2, frames, rate, &paramSize, &second);
    if (made != 0) return made;
  }
  s->dirty.store(1, std::memory_order_release);
  if (outParamSize != nullptr) *outParamSize = sizeof(zoscSpeakerEmulatorParams);
  if (outSecond != nullptr) *outSecond = 0;
  return 0;
}

zoscResult EmulatorDestroy(void* instance) {
  if (instance == nullptr) return kEmulatorBadArgument;
  auto* s = static_cast<zoscSpeakerEmulatorState*>(instance);
  for (uint32_t k = 0; k < s->speakers; ++k) EmulatorInner().instance.destroy(s->instances[k]);
  return 0;
}

zoscResult EmulatorSetParams(void* instance, const void* block, uint32_t size) {
  if (instance == nullptr || block == nullptr || size < sizeof(zoscSpeakerEmulatorParams)) {
    return kEmulatorBadArgument;
  }
  auto* s = static_cast<zoscSpeakerEmulatorState*>(instance);
  zoscFxStoreBlock(*s, &s->set, block, sizeof(zoscSpeakerEmulatorParams));
  return 0;
}

zoscResult EmulatorGetParams(void* instance, void* out) {
  return zoscFxGetWholeBlock<zoscSpeakerEmulatorState, zoscSpeakerEmulatorParams>(instance, out, kEmulatorBadArgument);
}

zoscResult EmulatorBlend(void*, void* out, uint32_t count, const void* const* blocks, const float* weights) {
  if (out == nullptr || count == 0 || blocks == nullptr || blocks[0] == nullptr) return kEmulatorBadArgument;
  zoscSpeakerEmulatorParams r{};
  for (uint32_t i = 0; i < count && blocks[i] != nullptr; ++i) {
    const auto* p = static_cast<const zoscSpeakerEmulatorParams*>(blocks[i]);
    const float w = weights == nullptr ? 0.0f : weights[i];
    for (uint32_t k = 0; k < kZoscSpeakerEmulatorSpeakers; ++k) {
      r.speakers[k].enabled = p->speakers[k].enabled;
      r.speakers[k].azimuth += w * p->speakers[k].azimuth;
      r.speakers[k].elevation += w * p->speakers[k].elevation;
      r.speakers[k].distance += w * p->speakers[k].distance;
    }
  }
  std::memcpy(out, &r, sizeof(r));
  return 0;
}

zoscResult EmulatorProcess(void* instance, uint32_t frames, const float* in, float* out, void* aux, void* scratch,
                           uint32_t scratchSize) {
  if (instance == nullptr || in == nullptr || out == nullptr) return kEmulatorBadArgument;
  auto* s = static_cast<zoscSpeakerEmulatorState*>(instance);
  if (zoscFxTryTakeOver(*s)) {
    s->used = s->set;
    zoscFxEndTakeOver(*s);
    for (uint32_t k = 0; k < s->speakers; ++k) {
      const zoscSpeakerEmulatorSpeaker& v = s->used.speakers[k];
      const zoscBinauralParams p = {v.enabled, v.distance, v.azimuth, v.elevation, 0, 0.0f};
      EmulatorInner().instance.setParams(s->instances[k], &p, sizeof(p));
    }
  }
  // Three stereo buffers, then the rest for the binaural instances.
  const size_t stereo = size_t{frames} * 2;
  auto* begin = static_cast<uint8_t*>(scratch);
  if (scratch == nullptr) return kEmulatorScratchShort;
  uint8_t* end = begin + scratchSize;
  auto* stereoIn = static_cast<float*>(scratch);
  float* stereoOut = stereoIn + stereo;
  float* sum = stereoOut + stereo;
  auto restAddress = (reinterpret_cast<uintptr_t>(sum + stereo) + 15) & ~uintptr_t{15};
  auto* rest = reinterpret_cast<uint8_t*>(restAddress);
  if (rest >= end || static_cast<size_t>(end - rest) < stereo) return kEmulatorScratchShort;
  const auto restSize = static_cast<uint32_t>(end - rest);
  std::memset(sum, 0, stereo * sizeof(float));
  const uint32_t channels = s->channels;
  for (uint32_t k = 0; k < s->speakers; ++k) {
    if (s->used.speakers[k].enabled == 0) continue;
    for (uint32_t f = 0; f < frames; ++f) {
      stereoIn[2 * f] = in[size_t{f} * channels + k];
      stereoIn[2 * f + 1] = 0.0f;
    }
    // An instance that skips its processing adds nothing.
    std::memset(stereoOut, 0, stereo * sizeof(float));
    EmulatorInner().instance.process(s->instances[k], frames, stereoIn, stereoOut, aux, rest, restSize);
    for (size_t i = 0; i < stereo; ++i) sum[i] += stereoOut[i];
  }
  for (uint32_t f = 0; f < frames; ++f) {
    const float* x = in + size_t{f} * channels;
    float* y = out + size_t{f} * channels;
    for (uint32_t c = 0; c < channels; ++c) {
      const bool speaker = c < s->speakers;
      const bool enabled = speaker && s->used.speakers[c].enabled != 0;
      if (c < 2) {
        y[c] = (c < s->speakers ? sum[2 * f + c] : 0.0f) + (enabled ? 0.0f : x[c]);
      } else {
        y[c] = enabled ? 0.0f : x[c];
      }
    }
  }
  return 0;
}

}  // namespace

const zoscSpeakerEmulatorParams& zoscSpeakerEmulatorDefaults() { return kEmulatorDefaults; }

extern const zoscEffectDescriptor zoscFxSpeakerEmulator = {
    kZoscEffectDescriptorMagic,
    96,
    zoscFourCC("SPEM"),
    0,
    {EmulatorWorkSize,
     EmulatorInit,
     EmulatorTerm,
     EmulatorInstanceSize,
     EmulatorCreate,
     {EmulatorDestroy, EmulatorProcess, EmulatorSetParams, EmulatorGetParams, EmulatorBlend, zoscFxNoExtension}},
};

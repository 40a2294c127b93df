#include "mixer/zosccorevoice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "memory/zoscmemory.h"
#include "mixer/zosccore.h"
#include "mixer/zoscsoundformat.h"

namespace {

constexpr float kCoreFilterScaleHz = 48000.0f;
constexpr float kCoreFilterOpenHz = 24000.0f;

// Offsets of the channel arrays behind the fixed fields, in floats.
struct CoreVoiceLayout {
  uint32_t c;
  uint32_t a;
  uint32_t gains() const { return 0; }
  uint32_t panTarget() const { return c; }
  uint32_t panCurrent() const { return c + c * a; }
  uint32_t rendererA() const { return c + 2 * c * a; }
  uint32_t rendererB() const { return rendererA() + a; }
  uint32_t rendererC() const { return rendererB() + a; }
  uint32_t lowB() const { return rendererC() + c; }
  uint32_t lowA() const { return lowB() + a; }
  uint32_t highB() const { return lowA() + a; }
  uint32_t highA() const { return highB() + a; }
  uint32_t stateA() const { return highA() + a; }
  uint32_t stateB() const { return stateA() + a; }
  uint32_t shorts() const { return stateB() + a; }
};

CoreVoiceLayout CoreVoiceLayoutOf(const zoscCoreVoice* voice) {
  return {voice->rendererState[2], voice->outputChannels};
}

float* CoreVoiceFloats(zoscCoreVoice* voice) {
  return reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(voice) + kZoscCoreVoiceFixedBytes);
}

bool CoreVoiceValid(const zoscCoreVoice* voice) { return voice->link.magic == kZoscCoreVoiceMagic; }

uint32_t CoreMsToPeriods(uint32_t milliseconds) {
  const zoscSystem& system = zoscCoreSystem();
  const uint64_t divisor = uint64_t{system.periodFrames} * 1000;
  if (divisor == 0) return 0;
  return static_cast<uint32_t>(uint64_t{milliseconds} * system.sampleRate / divisor);
}

}  // namespace

uint32_t zoscCoreVoiceBlockSize(uint32_t sourceChannels, uint32_t outputChannels) {
  return kZoscCoreVoiceFixedBytes + 10 * sourceChannels + 8 * outputChannels * (sourceChannels + 4);
}

uint32_t zoscCoreVoiceSourceChannels(const zoscCoreVoice* voice) { return voice->rendererState[2]; }

float* zoscCoreVoiceChannelGains(zoscCoreVoice* v) { return CoreVoiceFloats(v) + CoreVoiceLayoutOf(v).gains(); }
float* zoscCoreVoicePanTarget(zoscCoreVoice* v) { return CoreVoiceFloats(v) + CoreVoiceLayoutOf(v).panTarget(); }
float* zoscCoreVoicePanCurrent(zoscCoreVoice* v) { return CoreVoiceFloats(v) + CoreVoiceLayoutOf(v).panCurrent(); }
float* zoscCoreVoiceRendererA(zoscCoreVoice* v) { return CoreVoiceFloats(v) + CoreVoiceLayoutOf(v).rendererA(); }
float* zoscCoreVoiceRendererB(zoscCoreVoice* v) { return CoreVoiceFloats(v) + CoreVoiceLayoutOf(v).rendererB(); }
float* zoscCoreVoiceRendererC(zoscCoreVoice* v) { return CoreVoiceFloats(v) + CoreVoiceLayoutOf(v).rendererC(); }
float* zoscCoreVoiceOutputLowPassB(zoscCoreVoice* v) { return CoreVoiceFloats(v) + CoreVoiceLayoutOf(v).lowB(); }
float* zoscCoreVoiceOutputLowPassA(zoscCoreVoice* v) { return CoreVoiceFloats(v) + CoreVoiceLayoutOf(v).lowA(); }
float* zoscCoreVoiceOutputHighPassB(zoscCoreVoice* v) { return CoreVoiceFloats(v) + CoreVoiceLayoutOf(v).highB(); }
float* zoscCoreVoiceOutputHighPassA(zoscCoreVoice* v) { return CoreVoiceFloats(v) + CoreVoiceLayoutOf(v).highA(); }
float* zoscCoreVoiceFilterStateA(zoscCoreVoice* v) { return CoreVoiceFloats(v) + CoreVoiceLayoutOf(v).stateA(); }
float* zoscCoreVoiceFilterStateB(zoscCoreVoice* v) { return CoreVoiceFloats(v) + CoreVoiceLayoutOf(v).stateB(); }
int16_t* zoscCoreVoiceRendererShort(zoscCoreVoice* v) {
  return reinterpret_cast<int16_t*>(CoreVoiceFloats(v) + CoreVoiceLayoutOf(v).shorts());
}

void zoscLowPassCoefficients(float hz, float* b, float* a) {
  if (hz >= kCoreFilterOpenHz) {
    *b = 1.0f;
    *a = 0.0f;
  } else if (hz > 0.0f) {
    const float c = std::cos(2.0f * 3.14159265358979f * hz / kCoreFilterScaleHz);
    const float k = 2.0f - c;
    *a = std::sqrt(k * k - 1.0f) - k;
    *b = 1.0f + *a;
  } else {
    *b = 0.000003f;
    *a = -0.999997f;
  }
}

void zoscHighPassCoefficients(float hz, float* b, float* a) {
  if (hz > 0.0f) {
    zoscLowPassCoefficients(hz, b, a);
  } else if (*b != 0.0f) {
    *b = 0.000003f;
    *a = -0.999997f;
  } else {
    *a = 0.0f;
  }
}

zoscResult zoscCreateVoice(const void* data, uint32_t dataSize, uint32_t available, const zoscCodecStreamInfo* loop,
                           zoscCoreVoice** out) {
  if (data == nullptr || out == nullptr) return kZoscCoreNull;
  *out = nullptr;
  uint32_t id = 0;
  if (zoscIdentifySound(data, available, &id) != kZoscOk || id == 0) return kZoscPluginUnknownFormat;
  const zoscCodecRegistration* registration = zoscFindCodecRegistration(id);
  if (registration == nullptr) return kZoscPluginNoCodec;
  const uint32_t rate = zoscPlugins().sampleRate;
  uint32_t total = 0;
  zoscResult result = zoscGetCodecStreamSize(registration, data, dataSize, available, rate, loop, &total);
  if (result != kZoscOk) return zoscMapStreamResult(result);
  void* memory = zoscAllocAligned(16, total);
  if (memory == nullptr) return kZoscPluginNoMemory;
  result = zoscOpenCodecStream(memory, total, registration, data, dataSize, available, rate, loop);
  if (result != kZoscOk) {
    zoscFree(memory);
    return zoscMapStreamResult(result);
  }
  auto* stream = static_cast<zoscCodecStream*>(memory);
  stream->codecId = id;

  const uint32_t c = stream->info.channels;
  const uint32_t a = std::max(c, zoscCoreSystem().channels);
  const uint32_t size = zoscCoreVoiceBlockSize(c, a);
  auto* voice = static_cast<zoscCoreVoice*>(zoscPoolAlloc(size));
  if (voice == nullptr) {
    zoscDestroyCodecStream(stream);
    return kZoscPluginNoMemory;
  }
  // Zeroed as plain bytes: the atomics are lock-free words.
  std::memset(static_cast<void*>(voice), 0, size);
  voice->link.magic = kZoscCoreVoiceMagic;
  voice->link.size = size - 24;
  voice->stream = stream;
  voice->streamStateEnd = stream->stateEnd;
  voice->streamWritableEnd = stream->writableEnd;
  voice->positionSet = 1;
  voice->targetVolume = 1.0f;
  voice->currentVolume = 1.0f;
  voice->pitch = 1.0f;
  voice->playbackRate = stream->info.sampleRate;
  voice->lowPassHz = kCoreFilterOpenHz;
  zoscLowPassCoefficients(voice->lowPassHz, &voice->lowPassB, &voice->lowPassA);
  voice->highPassHz = 0.0f;
  zoscHighPassCoefficients(voice->highPassHz, &voice->highPassB, &voice->highPassA);
  voice->outputChannels = a;
  voice->rendererState[2] = c;
  voice->fadeLevel = 1.0f;
  std::fill_n(voice->sendLevels, kZoscVoiceBusSlots, 1.0f);
  std::fill_n(voice->effectLevels, kZoscVoiceEffectSlots, 1.0f);
  std::fill_n(zoscCoreVoiceChannelGains(voice), c, 1.0f);
  float* target = zoscCoreVoicePanTarget(voice);
  float* current = zoscCoreVoicePanCurrent(voice);
  for (uint32_t row = 0; row < c; ++row) {
    target[row * a + row] = 1.0f;
    current[row * a + row] = 1.0f;
  }
  std::fill_n(zoscCoreVoiceOutputLowPassB(voice), a, 1.0f);
  *out = voice;
  return kZoscOk;
}

zoscResult zoscCreateVoiceLinkedLooped(const void* data, uint32_t dataSize, uint32_t available,
                                       const zoscCodecStreamInfo* loop, zoscCoreVoice** out) {
  if (data == nullptr || out == nullptr) return kZoscCoreNull;
  const zoscResult result = zoscCreateVoice(data, dataSize, available, loop, out);
  if (result != kZoscOk) return result;
  zoscCoreCommand command{};
  command.code = zoscFourCC("vlkt");
  command.size = 16;
  command.target = zoscCoreSystem().voices;
  command.first.pointer = *out;
  if (zoscCorePost(&command) != kZoscOk) {
    zoscDestroyVoice(*out);
    *out = nullptr;
    return kZoscCoreRingFull;
  }
  return kZoscOk;
}

zoscResult zoscCreateVoiceLinked(const void* data, uint32_t dataSize, uint32_t available, zoscCoreVoice** out) {
  return zoscCreateVoiceLinkedLooped(data, dataSize, available, nullptr, out);
}

zoscResult zoscDestroyVoice(zoscCoreVoice* voice) {
  if (voice == nullptr) return kZoscCoreNull;
  if (!CoreVoiceValid(voice)) return kZoscCoreBadVoice;
  voice->link.magic = 0;
  zoscCodecStream* stream = voice->stream;
  zoscPoolFree(voice);
  zoscDestroyCodecStream(stream);
  return kZoscOk;
}

zoscResult zoscVoiceGetFormat(const zoscCoreVoice* voice, zoscSoundFormatInfo* out) {
  if (voice == nullptr || out == nullptr) return kZoscCoreNull;
  if (!CoreVoiceValid(voice)) return kZoscCoreBadVoice;
  const zoscCodecStream* stream = voice->stream;
  *out = zoscSoundFormatInfo{stream->codecId,
                             stream->info.frames,
                             stream->info.channels,
                             stream->info.sampleRate,
                             stream->info.loopStart,
                             stream->info.loopEnd,
                             0};
  return kZoscOk;
}

namespace {

template <typename Read>
zoscResult CoreVoiceQuery(const zoscCoreVoice* voice, uint32_t* out, Read read) {
  if (voice == nullptr || out == nullptr) return kZoscCoreNull;
  if (!CoreVoiceValid(voice)) return kZoscCoreBadVoice;
  *out = read(*voice);
  return kZoscOk;
}

}  // namespace

zoscResult zoscVoiceGetPosition(const zoscCoreVoice* voice, uint32_t* out) {
  return CoreVoiceQuery(voice, out,
                        [](const zoscCoreVoice& v) { return v.playPosition.load(std::memory_order_relaxed); });
}

zoscResult zoscVoiceGetElapsedMs(const zoscCoreVoice* voice, uint32_t* out) {
  return CoreVoiceQuery(voice, out, [](const zoscCoreVoice& v) {
    const zoscSystem& system = zoscCoreSystem();
    if (system.sampleRate == 0) return 0u;
    return static_cast<uint32_t>(uint64_t{v.rendersWithOutput} * system.periodFrames * 1000 / system.sampleRate);
  });
}

zoscResult zoscVoiceGetLastError(const zoscCoreVoice* voice, uint32_t* out) {
  return CoreVoiceQuery(voice, out, [](const zoscCoreVoice& v) { return v.lastError.load(std::memory_order_relaxed); });
}

zoscResult zoscVoiceGetUnderruns(const zoscCoreVoice* voice, uint32_t* out) {
  return CoreVoiceQuery(voice, out, [](const zoscCoreVoice& v) { return v.underruns.load(std::memory_order_relaxed); });
}

bool zoscVoiceIsEnded(const zoscCoreVoice* voice) {
  return voice != nullptr && CoreVoiceValid(voice) && voice->ended != 0;
}

bool zoscVoiceIsPlaying(const zoscCoreVoice* voice) {
  return voice != nullptr && CoreVoiceValid(voice) && (voice->playing != 0 || voice->active != 0);
}

bool zoscVoiceCanDestroy(const zoscCoreVoice* voice) {
  return voice != nullptr && CoreVoiceValid(voice) && voice->finished != 0 &&
         zoscCodecStreamIsFinished(voice->stream) && !zoscCoreListIsLinked(&voice->link);
}

bool zoscVoiceIsDataReady(const zoscCoreVoice* voice) {
  if (voice == nullptr || !CoreVoiceValid(voice)) return false;
  const auto frames = static_cast<uint32_t>(static_cast<float>(zoscCoreSystem().periodFrames) * voice->pitch);
  return zoscCodecStreamIsDataReady(voice->stream, frames);
}

void zoscVoiceStart(zoscCoreVoice* voice) {
  if (voice->positionSet == 0 || voice->playing != 0) {
    zoscCodecStreamSeek(voice->stream, 0);
    voice->positionSet = 1;
    voice->rendererState[0] = 0;
    voice->rendererState[1] = 0;
  }
  voice->playing = 1;
  voice->ended = 0;
  voice->finished = 0;
  if (voice->fadeInLength != 0) {
    voice->fadeState = 1;
    voice->fadeCounter = voice->fadeInLength;
  }
}

void zoscVoiceStop(zoscCoreVoice* voice) {
  voice->playing = 0;
  voice->prepared = 0;
}

void zoscVoiceStopFade(zoscCoreVoice* voice) {
  if (voice->fadeOutLength != 0) {
    if (voice->fadeInLength != 0) {
      voice->fadeLevel = static_cast<float>(voice->fadeInLength - std::min(voice->fadeCounter, voice->fadeInLength)) /
                         static_cast<float>(voice->fadeInLength);
    }
    voice->fadeState = 2;
    voice->fadeCounter = voice->fadeOutLength;
    return;
  }
  voice->positionSet = 0;
  voice->prepared = 0;
  voice->playing = 0;
}

void zoscVoiceKeyOff(zoscCoreVoice* voice) {
  voice->released = 1;
  zoscCodecStreamKeyOff(voice->stream);
}

void zoscVoicePrepare(zoscCoreVoice* voice) { voice->prepared = 1; }

void zoscVoiceSeek(zoscCoreVoice* voice, uint32_t frame) {
  voice->positionSet = 1;
  voice->rendererState[0] = 0;
  voice->rendererState[1] = 0;
  zoscCodecStreamSeek(voice->stream, frame);
}

void zoscVoiceSetVolume(zoscCoreVoice* voice, float volume) {
  voice->targetVolume = volume;
  if (voice->active == 0) voice->currentVolume = voice->fadeInLength != 0 ? 0.0f : volume;
}

void zoscVoiceSetPitch(zoscCoreVoice* voice, float pitch) {
  if (!(pitch > 0.0f) || !std::isfinite(pitch)) return;
  voice->pitch = std::clamp(pitch, 1.0f / 128.0f, 128.0f);
  voice->playbackRate =
      static_cast<uint32_t>(static_cast<double>(voice->stream->info.sampleRate) * static_cast<double>(voice->pitch));
}

void zoscVoiceSetLowPass(zoscCoreVoice* voice, float hz) {
  voice->lowPassHz = hz;
  zoscLowPassCoefficients(hz, &voice->lowPassB, &voice->lowPassA);
}

void zoscVoiceSetHighPass(zoscCoreVoice* voice, float hz) {
  voice->highPassHz = hz;
  zoscHighPassCoefficients(hz, &voice->highPassB, &voice->highPassA);
}

zoscResult zoscVoiceSetOutputLowPass(zoscCoreVoice* voice, uint32_t output, float hz) {
  if (output >= voice->outputChannels) return kZoscOutOfMemory;
  zoscLowPassCoefficients(hz, zoscCoreVoiceOutputLowPassB(voice) + output, zoscCoreVoiceOutputLowPassA(voice) + output);
  return kZoscOk;
}

zoscResult zoscVoiceSetOutputHighPass(zoscCoreVoice* voice, uint32_t output, float hz) {
  if (output >= voice->outputChannels) return kZoscOutOfMemory;
  zoscHighPassCoefficients(hz, zoscCoreVoiceOutputHighPassB(voice) + output,
                           zoscCoreVoiceOutputHighPassA(voice) + output);
  return kZoscOk;
}

zoscResult zoscVoiceSetChannelGain(zoscCoreVoice* voice, uint32_t channel, float gain) {
  // The gains are one per source channel.
  if (channel >= zoscCoreVoiceSourceChannels(voice)) return kZoscOutOfMemory;
  zoscCoreVoiceChannelGains(voice)[channel] = gain;
  return kZoscOk;
}

zoscResult zoscVoiceSetPanRow(zoscCoreVoice* voice, uint32_t channel, const float* row, uint32_t bytes) {
  // The matrices hold one row of A entries per source channel.
  if (channel >= zoscCoreVoiceSourceChannels(voice)) return kZoscOutOfMemory;
  const uint32_t a = voice->outputChannels;
  const uint32_t copied = std::min(bytes, a * 4u);
  std::memcpy(zoscCoreVoicePanTarget(voice) + channel * a, row, copied);
  if (voice->active == 0) std::memcpy(zoscCoreVoicePanCurrent(voice) + channel * a, row, copied);
  return kZoscOk;
}

void zoscVoiceSetFadeLengths(zoscCoreVoice* voice, uint32_t fadeInMs, uint32_t fadeOutMs) {
  voice->fadeInLength = CoreMsToPeriods(fadeInMs);
  voice->fadeOutLength = CoreMsToPeriods(fadeOutMs);
  if (voice->playing != 0 && voice->active == 0 && voice->fadeInLength != 0) {
    voice->fadeState = 1;
    voice->fadeCounter = voice->fadeInLength;
  }
}

void zoscVoiceSetFadeOutLength(zoscCoreVoice* voice, uint32_t fadeOutMs) {
  voice->fadeOutLength = CoreMsToPeriods(fadeOutMs);
  voice->fadeCounter = voice->fadeOutLength;
}

zoscResult zoscVoiceAddBus(zoscCoreVoice* voice, zoscCoreBus* bus) {
  for (zoscCoreBus*& slot : voice->buses) {
    if (slot == nullptr) {
      slot = bus;
      return kZoscOk;
    }
  }
  return kZoscAlreadyInitialized;
}

zoscResult zoscVoiceSetBusSend(zoscCoreVoice* voice, zoscCoreBus* bus, float level) {
  for (uint32_t i = 0; i < kZoscVoiceBusSlots; ++i) {
    if (voice->buses[i] == bus) {
      voice->sendLevels[i] = level;
      return kZoscOk;
    }
  }
  return kZoscShutDown;
}

zoscResult zoscVoiceSetEffect(zoscCoreVoice* voice, uint32_t slot, zoscEffectInstance* instance) {
  if (slot >= kZoscVoiceEffectSlots) return kZoscNotInitialized;
  voice->effects[slot] = instance;
  return kZoscOk;
}

void zoscVoiceSetCallback(zoscCoreVoice* voice, uint32_t slot, zoscVoiceTapFn function, void* data, void* user) {
  if (slot < 3) voice->callbacks[slot] = zoscVoiceCallback{function, data, user};
}

zoscResult zoscVoiceWriteState(zoscCoreVoice* voice, uint32_t offset, const void* bytes, uint32_t size) {
  const uint64_t end = uint64_t{kZoscCodecStreamHeaderSize} + offset + size;
  if (end > voice->streamWritableEnd) return kZoscShutDown;
  std::memcpy(static_cast<uint8_t*>(voice->stream->State()) + offset, bytes, size);
  return kZoscOk;
}

zoscResult zoscVoiceWriteStateUnchecked(zoscCoreVoice* voice, uint32_t offset, const void* bytes, uint32_t size) {
  const uint64_t end = uint64_t{kZoscCodecStreamHeaderSize} + offset + size;
  if (end <= voice->streamWritableEnd) std::memcpy(static_cast<uint8_t*>(voice->stream->State()) + offset, bytes, size);
  return kZoscOk;
}

zoscResult zoscVoiceGetWriteRegion(zoscCoreVoice* voice, void** pointer, uint32_t* size, uint32_t* fileOffset) {
  return zoscCodecStreamGetWriteRegion(voice->stream, pointer, size, fileOffset);
}

zoscResult zoscVoiceCommitWrite(zoscCoreVoice* voice, uint32_t bytes) {
  return zoscCodecStreamCommitWrite(voice->stream, bytes);
}

// Buses.

uint32_t zoscCoreBusBlockSize(uint32_t channels, uint32_t periodFrames) {
  return kZoscCoreBusFixedBytes + 4 * channels * (periodFrames + 3);
}

float* zoscCoreBusMix(zoscCoreBus* bus) {
  return reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(bus) + kZoscCoreBusFixedBytes);
}
float* zoscCoreBusPeaks(zoscCoreBus* bus) { return zoscCoreBusMix(bus) + bus->channels * bus->periodFrames; }
float* zoscCoreBusLevels(zoscCoreBus* bus) { return zoscCoreBusPeaks(bus) + bus->channels; }
float* zoscCoreBusOutputGains(zoscCoreBus* bus) { return zoscCoreBusLevels(bus) + bus->channels; }

zoscResult zoscCreateBus(uint32_t channels, zoscCoreBus** out) {
  if (out == nullptr) return kZoscCoreNull;
  *out = nullptr;
  const zoscSystem& system = zoscCoreSystem();
  if (channels < 1 || channels > kZoscMaxMixChannels) channels = system.channels;
  const uint32_t size = zoscCoreBusBlockSize(channels, system.periodFrames);
  auto* bus = static_cast<zoscCoreBus*>(zoscPoolAlloc(size));
  if (bus == nullptr) return kZoscNullPointer;
  std::memset(bus, 0, size);
  bus->link.magic = kZoscCoreBusMagic;
  bus->link.size = size - 24;
  bus->sampleRate = system.sampleRate;
  bus->periodFrames = system.periodFrames;
  bus->channels = channels;
  bus->inputVolume = 1.0f;
  bus->outputLevel = 1.0f;
  bus->effectLevel = 1.0f;
  std::fill_n(zoscCoreBusOutputGains(bus), channels, 1.0f);
  *out = bus;
  return kZoscOk;
}

zoscResult zoscCreateBusLinked(uint32_t channels, zoscCoreBus** out) {
  if (out == nullptr) return kZoscCoreNull;
  const zoscResult result = zoscCreateBus(channels, out);
  if (result != kZoscOk) return result;
  zoscCoreCommand command{};
  command.code = zoscFourCC("blnk");
  command.size = 16;
  command.target = zoscCoreSystem().buses;
  command.first.pointer = *out;
  if (zoscCorePost(&command) != kZoscOk) {
    zoscDestroyBus(*out);
    *out = nullptr;
    return kZoscCoreRingFull;
  }
  return kZoscOk;
}

zoscResult zoscCreateMasterBus(zoscCoreBus** out) { return zoscCreateBus(zoscCoreSystem().channels, out); }

zoscResult zoscDestroyBus(zoscCoreBus* bus) {
  if (bus == nullptr) return kZoscCoreNull;
  if (bus->link.magic != kZoscCoreBusMagic) return kZoscCoreBadBus;
  bus->link.magic = 0;
  zoscPoolFree(bus);
  return kZoscOk;
}

zoscResult zoscBusGetPeaks(zoscCoreBus* bus, float* out) {
  if (bus == nullptr || out == nullptr) return kZoscCoreNull;
  if (bus->link.magic != kZoscCoreBusMagic) return kZoscCoreBadBus;
  std::memcpy(out, zoscCoreBusPeaks(bus), bus->channels * sizeof(float));
  return kZoscOk;
}

zoscResult zoscBusGetLevels(zoscCoreBus* bus, float* out) {
  if (bus == nullptr || out == nullptr) return kZoscCoreNull;
  if (bus->link.magic != kZoscCoreBusMagic) return kZoscCoreBadBus;
  std::memcpy(out, zoscCoreBusLevels(bus), bus->channels * sizeof(float));
  return kZoscOk;
}

bool zoscBusCanFree(const zoscCoreBus* bus) {
  return bus != nullptr && bus->link.magic == kZoscCoreBusMagic && bus->removal != 0 &&
         !zoscCoreListIsLinked(&bus->link);
}

void zoscBusSetParent(zoscCoreBus* bus, zoscCoreBus* parent) {
  if (bus->capture != nullptr || parent == nullptr) return;
  if (!zoscCoreListIsLinked(&parent->link) && parent->capture == nullptr) {
    zoscCoreBus* master = zoscCoreMasterBus();
    if (master != nullptr && master != parent) zoscCoreListInsertBefore(&master->link, &parent->link);
  }
  zoscCoreListUnlink(&bus->link);
  zoscCoreListInsertBefore(&parent->link, &bus->link);
  bus->parent = parent;
}

void zoscBusSetInputVolume(zoscCoreBus* bus, float volume) { bus->inputVolume = volume; }
void zoscBusSetOutputLevel(zoscCoreBus* bus, float level) { bus->outputLevel = level; }
void zoscBusSetEffect(zoscCoreBus* bus, zoscEffectInstance* instance) { bus->effect = instance; }
void zoscBusSetEffectLevel(zoscCoreBus* bus, float level) { bus->effectLevel = level; }
void zoscBusSetMetering(zoscCoreBus* bus, uint8_t enabled) { bus->metering = enabled; }

void zoscBusRelease(zoscCoreBus* bus) {
  bus->released = 1;
  bus->effect = nullptr;
}

void zoscBusSetOutputGain(zoscCoreBus* bus, uint32_t channel, float gain) {
  if (channel < bus->channels) zoscCoreBusOutputGains(bus)[channel] = gain;
}

// Lists: a head is a link whose previous stays null; records are linked
// between the head and null.

void zoscCoreListAppend(zoscPluginLink* head, zoscPluginLink* record) {
  zoscPluginLink* last = head;
  while (last->next != nullptr) last = last->next;
  zoscCoreListInsertAfter(last, record);
}

void zoscCoreListInsertAfter(zoscPluginLink* at, zoscPluginLink* record) {
  record->previous = at;
  record->next = at->next;
  if (at->next != nullptr) at->next->previous = record;
  at->next = record;
}

void zoscCoreListInsertBefore(zoscPluginLink* at, zoscPluginLink* record) {
  if (at->previous == nullptr) return;  // a head or an unlinked record
  zoscCoreListInsertAfter(at->previous, record);
}

void zoscCoreListUnlink(zoscPluginLink* record) {
  if (record->previous != nullptr) record->previous->next = record->next;
  if (record->next != nullptr) record->next->previous = record->previous;
  record->next = nullptr;
  record->previous = nullptr;
}

bool zoscCoreListIsLinked(const zoscPluginLink* record) { return record->previous != nullptr; }

namespace {

zoscCoreVoice* CoreOpVoice(void* record) { return static_cast<zoscCoreVoice*>(record); }
zoscCoreBus* CoreOpBus(void* record) { return static_cast<zoscCoreBus*>(record); }

zoscCoreRecordOps MakeCoreVoiceRecordOps() {
  zoscCoreRecordOps ops;
  ops.voiceStart = [](void* v) { zoscVoiceStart(CoreOpVoice(v)); };
  ops.voiceStop = [](void* v) { zoscVoiceStop(CoreOpVoice(v)); };
  ops.voicePrepare = [](void* v) { zoscVoicePrepare(CoreOpVoice(v)); };
  ops.voiceKeyOff = [](void* v) { zoscVoiceKeyOff(CoreOpVoice(v)); };
  ops.voiceSeek = [](void* v, uint32_t frame) { zoscVoiceSeek(CoreOpVoice(v), frame); };
  ops.voiceSetPitch = [](void* v, float pitch) { zoscVoiceSetPitch(CoreOpVoice(v), pitch); };
  ops.voiceSetVolume = [](void* v, float volume) { zoscVoiceSetVolume(CoreOpVoice(v), volume); };
  ops.voiceSetLowPass = [](void* v, float hz) { zoscVoiceSetLowPass(CoreOpVoice(v), hz); };
  ops.voiceSetHighPass = [](void* v, float hz) { zoscVoiceSetHighPass(CoreOpVoice(v), hz); };
  ops.voiceSetChannelGain = [](void* v, uint32_t channel, float gain) {
    zoscVoiceSetChannelGain(CoreOpVoice(v), channel, gain);
  };
  ops.voiceSetPanRow = [](void* v, uint32_t channel, uint32_t bytes, const uint8_t* row) {
    zoscCoreVoice* voice = CoreOpVoice(v);
    if (channel >= zoscCoreVoiceSourceChannels(voice)) return;
    float values[32] = {};
    std::memcpy(values, row, std::min<uint32_t>(bytes, sizeof(values)));
    zoscVoiceSetPanRow(voice, channel, values, std::min<uint32_t>(bytes, sizeof(values)));
  };
  ops.voiceAddBus = [](void* v, void* b) { zoscVoiceAddBus(CoreOpVoice(v), CoreOpBus(b)); };
  ops.voiceSetEffect = [](void* v, uint32_t slot, void* instance) {
    zoscVoiceSetEffect(CoreOpVoice(v), slot, static_cast<zoscEffectInstance*>(instance));
  };
  ops.voiceSetEffectLevel = [](void* v, float level) { CoreOpVoice(v)->effectLevels[0] = level; };
  ops.voiceListAppend = [](void* head, void* v) {
    zoscCoreListAppend(static_cast<zoscPluginLink*>(head), &CoreOpVoice(v)->link);
  };
  ops.busLinkAfter = [](void* b, void* added) {
    // Only a bus that is not linked yet; after the list head it stands
    // first, before the master bus, which stays last.
    zoscPluginLink* link = &CoreOpBus(added)->link;
    if (link->next == nullptr && link->previous == nullptr) {
      zoscCoreListInsertAfter(static_cast<zoscPluginLink*>(b), link);
    }
  };
  ops.busLinkBefore = [](void* b, void* added) {
    zoscCoreListInsertBefore(&CoreOpBus(b)->link, &CoreOpBus(added)->link);
  };
  ops.busSetParent = [](void* b, void* parent) {
    zoscCoreBus* bus = CoreOpBus(b);
    zoscCoreBus* target = CoreOpBus(parent);
    zoscCoreListUnlink(&bus->link);
    zoscCoreListInsertBefore(&target->link, &bus->link);
    bus->parent = target;
  };
  ops.busRelease = [](void* b) { zoscBusRelease(CoreOpBus(b)); };
  ops.busSetInputVolume = [](void* b, float volume) { zoscBusSetInputVolume(CoreOpBus(b), volume); };
  ops.busSetOutputLevel = [](void* b, float level) { zoscBusSetOutputLevel(CoreOpBus(b), level); };
  ops.busSetEffectLevel = [](void* b, float level) { zoscBusSetEffectLevel(CoreOpBus(b), level); };
  ops.busSetEffect = [](void* b, void* instance) {
    zoscBusSetEffect(CoreOpBus(b), static_cast<zoscEffectInstance*>(instance));
  };
  ops.busSetOutputGain = [](void* b, uint32_t channel, float gain) {
    zoscBusSetOutputGain(CoreOpBus(b), channel, gain);
  };
  ops.busSetMetering = [](void* b, uint8_t enabled) { zoscBusSetMetering(CoreOpBus(b), enabled); };
  return ops;
}

}  // namespace

const zoscCoreRecordOps* zoscCoreVoiceRecordOps() {
  static const zoscCoreRecordOps ops = MakeCoreVoiceRecordOps();
  return &ops;
}

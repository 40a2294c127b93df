// Mixer-core voices and buses. A core voice plays one codec stream with its
// volume, pitch, filters, fades, channel gains, a pan matrix from its C
// source channels to A = max(C, mix channels) outputs, five bus sends and
// four insert effects; a core bus is one period of float mix with volume,
// per-channel output gains, an effect, metering and a parent. Both are made
// on the update side, linked by core commands, changed and rendered only on
// the mixer thread, unlinked at period end and freed by their owner.
//
// Voice block: the fixed fields (336 bytes), then the channel arrays in this
// order: gain [C], pan target [C][A], pan current [C][A], renderer state
// [A] and [A], renderer state [C], per-output low-pass b [A] and a [A],
// high-pass b [A] and a [A], filter state [A] and [A], and last the 16-bit
// renderer state [C] (kept last so every float array stays aligned).
#pragma once

#include <atomic>
#include <cstdint>

#include "core/zoscresult.h"
#include "mixer/zosccommandring.h"
#include "mixer/zoscplugin.h"

struct zoscCodecStream;
struct zoscSoundFormatInfo;

constexpr uint32_t kZoscCoreVoiceMagic = zoscFourCC("ZSVO");
constexpr uint32_t kZoscCoreBusMagic = zoscFourCC("ZSBU");
constexpr uint32_t kZoscCoreVoiceFixedBytes = 336;
constexpr uint32_t kZoscCoreBusFixedBytes = 88;
constexpr uint32_t kZoscVoiceBusSlots = 5;
constexpr uint32_t kZoscVoiceEffectSlots = 4;

// A voice callback: (user, sample rate, channels, frames, buffer) -> result.
using zoscVoiceTapFn = int32_t (*)(void* user, uint32_t sampleRate, uint32_t channels, uint32_t frames, void* buffer);
struct zoscVoiceCallback {
  zoscVoiceTapFn function;
  void* data;  // the tap's buffer
  void* user;
};
// The three callback slots: feed ("afcb", 16-bit added), process ("oacb",
// float replaced), capture ("pacb", 16-bit view).
constexpr uint32_t kZoscVoiceCallbackFeed = 0;
constexpr uint32_t kZoscVoiceCallbackProcess = 1;
constexpr uint32_t kZoscVoiceCallbackCapture = 2;

struct zoscCoreVoice {
  zoscPluginLink link;  // "ZSVO", block size - 24
  zoscCodecStream* stream;
  uint32_t streamStateEnd;
  uint32_t streamWritableEnd;
  // The flags and counters the update side queries while the mixer thread
  // writes them are relaxed atomics; their values may lag by a period.
  std::atomic<uint8_t> playing;
  std::atomic<uint8_t> active;
  std::atomic<uint8_t> released;
  std::atomic<uint8_t> finished;
  std::atomic<uint8_t> ended;
  uint8_t positionSet;
  uint8_t prepared;
  uint8_t reservedFlag;
  float targetVolume;
  float currentVolume;
  float pitch;
  float lowPassHz;
  float highPassHz;
  uint32_t outputChannels;  // A
  std::atomic<uint32_t> loopCount;
  std::atomic<uint32_t> playPosition;
  std::atomic<uint32_t> framesDecoded;
  std::atomic<uint32_t> rendersWithOutput;
  uint32_t playbackRate;
  uint32_t rendererState[3];  // phase, carried samples, source channels
  struct zoscCoreBus* buses[kZoscVoiceBusSlots];
  float sendLevels[kZoscVoiceBusSlots];
  zoscEffectInstance* effects[kZoscVoiceEffectSlots];
  float effectLevels[kZoscVoiceEffectSlots];
  float lowPassB;
  float lowPassA;
  float highPassB;
  float highPassA;
  uint32_t fadeState;  // 0 none, 1 fading in, 2 fading out
  uint32_t fadeCounter;
  uint32_t fadeInLength;
  uint32_t fadeOutLength;
  float fadeLevel;
  std::atomic<uint32_t> lastError;
  std::atomic<uint32_t> underruns;
  zoscVoiceCallback callbacks[3];
};
static_assert(sizeof(zoscCoreVoice) <= kZoscCoreVoiceFixedBytes);
static_assert(std::atomic<uint32_t>::is_always_lock_free && std::atomic<uint8_t>::is_always_lock_free);

struct zoscCoreBus {
  zoscPluginLink link;  // "ZSBU", block size - 24
  uint32_t sampleRate;
  uint32_t periodFrames;
  uint32_t channels;
  float inputVolume;
  zoscCoreBus* parent;
  float outputLevel;
  zoscEffectInstance* effect;
  float effectLevel;
  uint8_t released;
  uint8_t removal;
  uint8_t metering;
  float* capture;
};
static_assert(sizeof(zoscCoreBus) <= kZoscCoreBusFixedBytes);

// Voice layout.
uint32_t zoscCoreVoiceBlockSize(uint32_t sourceChannels, uint32_t outputChannels);
uint32_t zoscCoreVoiceSourceChannels(const zoscCoreVoice* voice);
float* zoscCoreVoiceChannelGains(zoscCoreVoice* voice);
float* zoscCoreVoicePanTarget(zoscCoreVoice* voice);   // [C][A]
float* zoscCoreVoicePanCurrent(zoscCoreVoice* voice);  // [C][A]
float* zoscCoreVoiceRendererA(zoscCoreVoice* voice);   // [A]
float* zoscCoreVoiceRendererB(zoscCoreVoice* voice);   // [A]
float* zoscCoreVoiceRendererC(zoscCoreVoice* voice);   // [C]
float* zoscCoreVoiceOutputLowPassB(zoscCoreVoice* voice);
float* zoscCoreVoiceOutputLowPassA(zoscCoreVoice* voice);
float* zoscCoreVoiceOutputHighPassB(zoscCoreVoice* voice);
float* zoscCoreVoiceOutputHighPassA(zoscCoreVoice* voice);
float* zoscCoreVoiceFilterStateA(zoscCoreVoice* voice);     // [A]
float* zoscCoreVoiceFilterStateB(zoscCoreVoice* voice);     // [A]
int16_t* zoscCoreVoiceRendererShort(zoscCoreVoice* voice);  // [C]

// Creation and destruction (update side).
zoscResult zoscCreateVoice(const void* data, uint32_t dataSize, uint32_t available, const zoscCodecStreamInfo* loop,
                           zoscCoreVoice** out);
zoscResult zoscCreateVoiceLinked(const void* data, uint32_t dataSize, uint32_t available, zoscCoreVoice** out);
zoscResult zoscCreateVoiceLinkedLooped(const void* data, uint32_t dataSize, uint32_t available,
                                       const zoscCodecStreamInfo* loop, zoscCoreVoice** out);
zoscResult zoscDestroyVoice(zoscCoreVoice* voice);

// Queries: 0, 0x80000015 for null, 0x8000001a for a wrong magic.
zoscResult zoscVoiceGetFormat(const zoscCoreVoice* voice, zoscSoundFormatInfo* out);
zoscResult zoscVoiceGetPosition(const zoscCoreVoice* voice, uint32_t* out);
zoscResult zoscVoiceGetElapsedMs(const zoscCoreVoice* voice, uint32_t* out);
zoscResult zoscVoiceGetLastError(const zoscCoreVoice* voice, uint32_t* out);
zoscResult zoscVoiceGetUnderruns(const zoscCoreVoice* voice, uint32_t* out);
bool zoscVoiceIsEnded(const zoscCoreVoice* voice);
bool zoscVoiceIsPlaying(const zoscCoreVoice* voice);
bool zoscVoiceCanDestroy(const zoscCoreVoice* voice);
bool zoscVoiceIsDataReady(const zoscCoreVoice* voice);

// Mixer-thread operations (no checks beyond the ones named).
void zoscVoiceStart(zoscCoreVoice* voice);
void zoscVoiceStop(zoscCoreVoice* voice);
void zoscVoiceStopFade(zoscCoreVoice* voice);
void zoscVoiceKeyOff(zoscCoreVoice* voice);
void zoscVoicePrepare(zoscCoreVoice* voice);
void zoscVoiceSeek(zoscCoreVoice* voice, uint32_t frame);
void zoscVoiceSetVolume(zoscCoreVoice* voice, float volume);
void zoscVoiceSetPitch(zoscCoreVoice* voice, float pitch);
void zoscVoiceSetLowPass(zoscCoreVoice* voice, float hz);
void zoscVoiceSetHighPass(zoscCoreVoice* voice, float hz);
zoscResult zoscVoiceSetOutputLowPass(zoscCoreVoice* voice, uint32_t output, float hz);
zoscResult zoscVoiceSetOutputHighPass(zoscCoreVoice* voice, uint32_t output, float hz);
// Both refuse a source channel not below C with 0x80000004.
zoscResult zoscVoiceSetChannelGain(zoscCoreVoice* voice, uint32_t channel, float gain);
zoscResult zoscVoiceSetPanRow(zoscCoreVoice* voice, uint32_t channel, const float* row, uint32_t bytes);
void zoscVoiceSetFadeLengths(zoscCoreVoice* voice, uint32_t fadeInMs, uint32_t fadeOutMs);
void zoscVoiceSetFadeOutLength(zoscCoreVoice* voice, uint32_t fadeOutMs);
zoscResult zoscVoiceAddBus(zoscCoreVoice* voice, zoscCoreBus* bus);
zoscResult zoscVoiceSetBusSend(zoscCoreVoice* voice, zoscCoreBus* bus, float level);
zoscResult zoscVoiceSetEffect(zoscCoreVoice* voice, uint32_t slot, zoscEffectInstance* instance);
void zoscVoiceSetCallback(zoscCoreVoice* voice, uint32_t slot, zoscVoiceTapFn function, void* data, void* user);
zoscResult zoscVoiceWriteState(zoscCoreVoice* voice, uint32_t offset, const void* bytes, uint32_t size);
zoscResult zoscVoiceWriteStateUnchecked(zoscCoreVoice* voice, uint32_t offset, const void* bytes, uint32_t size);
zoscResult zoscVoiceGetWriteRegion(zoscCoreVoice* voice, void** pointer, uint32_t* size, uint32_t* fileOffset);
zoscResult zoscVoiceCommitWrite(zoscCoreVoice* voice, uint32_t bytes);

// One-pole coefficients on the fixed 48 kHz scale.
void zoscLowPassCoefficients(float hz, float* b, float* a);
void zoscHighPassCoefficients(float hz, float* b, float* a);

// Buses.
uint32_t zoscCoreBusBlockSize(uint32_t channels, uint32_t periodFrames);
float* zoscCoreBusMix(zoscCoreBus* bus);  // [frames x channels]
float* zoscCoreBusPeaks(zoscCoreBus* bus);
float* zoscCoreBusLevels(zoscCoreBus* bus);
float* zoscCoreBusOutputGains(zoscCoreBus* bus);
zoscResult zoscCreateBus(uint32_t channels, zoscCoreBus** out);
zoscResult zoscCreateBusLinked(uint32_t channels, zoscCoreBus** out);
zoscResult zoscCreateMasterBus(zoscCoreBus** out);
zoscResult zoscDestroyBus(zoscCoreBus* bus);
zoscResult zoscBusGetPeaks(zoscCoreBus* bus, float* out);
zoscResult zoscBusGetLevels(zoscCoreBus* bus, float* out);
bool zoscBusCanFree(const zoscCoreBus* bus);
void zoscBusSetParent(zoscCoreBus* bus, zoscCoreBus* parent);
void zoscBusSetInputVolume(zoscCoreBus* bus, float volume);
void zoscBusSetOutputLevel(zoscCoreBus* bus, float level);
void zoscBusSetEffect(zoscCoreBus* bus, zoscEffectInstance* instance);
void zoscBusSetEffectLevel(zoscCoreBus* bus, float level);
void zoscBusSetMetering(zoscCoreBus* bus, uint8_t enabled);
void zoscBusRelease(zoscCoreBus* bus);
void zoscBusSetOutputGain(zoscCoreBus* bus, uint32_t channel, float gain);

// List links of the core lists (mixer thread).
void zoscCoreListAppend(zoscPluginLink* head, zoscPluginLink* record);
void zoscCoreListInsertAfter(zoscPluginLink* at, zoscPluginLink* record);
void zoscCoreListInsertBefore(zoscPluginLink* at, zoscPluginLink* record);
void zoscCoreListUnlink(zoscPluginLink* record);
bool zoscCoreListIsLinked(const zoscPluginLink* record);

// The record operations the core commands run, installed at core start.
const zoscCoreRecordOps* zoscCoreVoiceRecordOps();

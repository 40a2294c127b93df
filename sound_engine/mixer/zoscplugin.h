// The plugin interface of the mixer core: every codec and every effect is a
// static descriptor (magic, size, four-character id, a table of operations
// with C calling rules). Registering one copies its header and operations
// into a record from engine memory, with the plugin's shared work behind
// it, and links the record at the front of the codec or effect list, so a
// lookup by id finds the plugin registered last. Codec streams (one per
// voice) and effect instances (one per inserted effect) are single blocks:
// a header with copies of the per-stream or per-instance operations, then
// the plugin's own state.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/zoscfourcc.h"
#include "core/zoscresult.h"

struct zoscSoundFormatInfo;

constexpr uint32_t kZoscCodecDescriptorMagic = zoscFourCC("ZSDP");
constexpr uint32_t kZoscEffectDescriptorMagic = zoscFourCC("ZSFP");
constexpr uint32_t kZoscCodecRecordMagic = zoscFourCC("ZSDI");
constexpr uint32_t kZoscEffectRecordMagic = zoscFourCC("ZSFI");
constexpr uint32_t kZoscEffectInstanceMagic = zoscFourCC("ZSFX");

// Results of the plugin interface (plugin operations answer their own codes,
// mapped by zoscMapPluginResult and zoscMapStreamResult).
constexpr zoscResult kZoscPluginBadArgument = 0x80000001;
constexpr zoscResult kZoscPluginNoMemory = 0x80000005;
constexpr zoscResult kZoscPluginInstanceFailed = 0x8000000e;
constexpr zoscResult kZoscPluginBadCodecMagic = 0x8000000f;
constexpr zoscResult kZoscPluginBadEffectMagic = 0x80000010;
constexpr zoscResult kZoscPluginUnknownFormat = 0x80000011;
constexpr zoscResult kZoscPluginNoCodec = 0x80000012;
constexpr zoscResult kZoscPluginNoEffect = 0x80000013;
constexpr zoscResult kZoscPluginNullInstance = 0x80000015;
constexpr zoscResult kZoscPluginBadInstance = 0x8000001e;

// What a plugin's Decode, Open and size operations answer.
constexpr zoscResult kZoscCodecHeaderShort = 0x80000007;
constexpr zoscResult kZoscCodecLayoutUnsupported = 0x80000008;
constexpr zoscResult kZoscCodecNotMyFormat = 0x80000009;
constexpr zoscResult kZoscCodecOutOfMemory = 0x80000004;
constexpr zoscResult kZoscCodecReserved = 0x8000000a;
constexpr zoscResult kZoscCodecNeedsWholeData = 0x8000000b;
// What an effect answers for an extension it does not have.
constexpr zoscResult kZoscEffectNotSupported = 0x80000006;

// Decode flags.
constexpr uint32_t kZoscDecodeEnded = 1;
constexpr uint32_t kZoscDecodeLooped = 2;

// The stream figures an Open reports; as a loop override only the loop
// fields are set.
struct zoscCodecStreamInfo {
  uint32_t frames;
  uint32_t channels;
  uint32_t sampleRate;
  uint32_t loopStart;
  uint32_t loopEnd;
};

extern "C" {
using zoscPluginGetWorkSizeFn = zoscResult (*)(const void* args, uint32_t argsSize, uint32_t* outSize);
using zoscPluginInitFn = zoscResult (*)(void* work, const void* args, uint32_t argsSize);
using zoscPluginTermFn = zoscResult (*)(void* work);

using zoscCodecGetStreamSizeFn = zoscResult (*)(void* work, const void* data, uint32_t dataSize, uint32_t available,
                                                uint32_t sampleRate, const zoscCodecStreamInfo* loop,
                                                uint32_t* outSize);
using zoscCodecOpenStreamFn = zoscResult (*)(void* stream, void* work, const void* data, uint32_t dataSize,
                                             uint32_t available, uint32_t sampleRate, const zoscCodecStreamInfo* loop,
                                             zoscCodecStreamInfo* outInfo, uint32_t* outStateSize,
                                             uint32_t* outWritableSize);
using zoscCodecCloseStreamFn = zoscResult (*)(void* stream);
using zoscCodecDecodeFn = zoscResult (*)(void* stream, uint32_t frames, int16_t** channels, uint32_t* outFrames,
                                         uint32_t* outPosition, uint32_t* flags, void* scratch, uint32_t scratchSize);
using zoscCodecKeyOffFn = zoscResult (*)(void* stream);
using zoscCodecIsFinishedFn = uint32_t (*)(void* stream);
using zoscCodecSeekFn = zoscResult (*)(void* stream, uint32_t frame);
using zoscCodecIsDataReadyFn = uint32_t (*)(void* stream, uint32_t frames);
using zoscCodecGetWriteRegionFn = zoscResult (*)(void* stream, void** outPointer, uint32_t* outSize,
                                                 uint32_t* outFileOffset);
using zoscCodecCommitWriteFn = zoscResult (*)(void* stream, uint32_t bytes);

using zoscEffectGetInstanceSizeFn = zoscResult (*)(void* work, uint32_t channels, uint32_t periodFrames,
                                                   uint32_t sampleRate, uint32_t* outSize);
using zoscEffectCreateFn = zoscResult (*)(void* instance, void* work, uint32_t channels, uint32_t periodFrames,
                                          uint32_t sampleRate, uint32_t* outParamSize, uint32_t* outSecond);
using zoscEffectDestroyFn = zoscResult (*)(void* instance);
using zoscEffectProcessFn = zoscResult (*)(void* instance, uint32_t frames, const float* in, float* out, void* aux,
                                           void* scratch, uint32_t scratchSize);
using zoscEffectSetParamsFn = zoscResult (*)(void* instance, const void* block, uint32_t size);
using zoscEffectGetParamsFn = zoscResult (*)(void* instance, void* out);
using zoscEffectBlendParamsFn = zoscResult (*)(void* instance, void* out, uint32_t count, const void* const* blocks,
                                               const float* weights);
using zoscEffectExtensionFn = zoscResult (*)(void* instance, uint32_t argument, void* b, void* c);
}

// The per-stream operations (codec slots 5-12), copied into every stream.
struct zoscCodecStreamOps {
  zoscCodecCloseStreamFn closeStream;
  zoscCodecDecodeFn decode;
  zoscCodecKeyOffFn keyOff;
  zoscCodecIsFinishedFn isFinished;
  zoscCodecSeekFn seek;
  zoscCodecIsDataReadyFn isDataReady;
  zoscCodecGetWriteRegionFn getWriteRegion;
  zoscCodecCommitWriteFn commitWrite;
};

struct zoscCodecOps {
  zoscPluginGetWorkSizeFn getWorkSize;
  zoscPluginInitFn init;
  zoscPluginTermFn term;
  zoscCodecGetStreamSizeFn getStreamSize;
  zoscCodecOpenStreamFn openStream;
  zoscCodecStreamOps stream;
};
static_assert(sizeof(zoscCodecOps) == 13 * sizeof(void*));

// The per-instance operations (effect slots 5-10), copied into every instance.
struct zoscEffectInstanceOps {
  zoscEffectDestroyFn destroy;
  zoscEffectProcessFn process;
  zoscEffectSetParamsFn setParams;
  zoscEffectGetParamsFn getParams;
  zoscEffectBlendParamsFn blendParams;
  zoscEffectExtensionFn extension;
};

struct zoscEffectOps {
  zoscPluginGetWorkSizeFn getWorkSize;
  zoscPluginInitFn init;
  zoscPluginTermFn term;
  zoscEffectGetInstanceSizeFn getInstanceSize;
  zoscEffectCreateFn create;
  zoscEffectInstanceOps instance;
};
static_assert(sizeof(zoscEffectOps) == 11 * sizeof(void*));

struct zoscCodecDescriptor {
  uint32_t magic;  // "ZSDP"
  uint32_t size;   // 112: what follows these two words
  uint32_t id;
  uint32_t zero;
  zoscCodecOps ops;
};
static_assert(sizeof(zoscCodecDescriptor) == 8 + 112);

struct zoscEffectDescriptor {
  uint32_t magic;  // "ZSFP"
  uint32_t size;   // 96
  uint32_t id;
  uint32_t zero;
  zoscEffectOps ops;
};
static_assert(sizeof(zoscEffectDescriptor) == 8 + 96);

// The link every record of a plugin list starts with. A list head is such a
// link as well: its magic names the list, its next is the first record and
// its previous stays null, so unlinking the first record needs no case.
struct zoscPluginLink {
  uint32_t magic;
  uint32_t size;
  zoscPluginLink* next;
  zoscPluginLink* previous;
};

struct zoscCodecRegistration {
  zoscPluginLink link;  // "ZSDI", 128 + work size
  uint32_t descriptorMagic;
  uint32_t descriptorSize;
  uint32_t id;
  uint32_t zero;
  zoscCodecOps ops;
  void* work;  // the bytes after the header, or null for no work
};
static_assert(sizeof(zoscCodecRegistration) == 152);

struct zoscEffectRegistration {
  zoscPluginLink link;  // "ZSFI", 112 + work size
  uint32_t descriptorMagic;
  uint32_t descriptorSize;
  uint32_t id;
  uint32_t zero;
  zoscEffectOps ops;
  void* work;
};
static_assert(sizeof(zoscEffectRegistration) == 136);

constexpr uint32_t kZoscCodecStreamHeaderSize = 144;
struct zoscCodecStream {
  uint32_t magic;  // "ZSDI"
  uint32_t size;   // total - 24
  void* reserved[2];
  const void* data;
  uint32_t dataSize;
  uint32_t codecId;
  zoscCodecStreamInfo info;
  zoscCodecStreamOps ops;
  uint32_t stateEnd;     // 144 + state size
  uint32_t writableEnd;  // 144 + writable state size
  alignas(16) unsigned char state[1];

  void* State() { return state; }
};
static_assert(offsetof(zoscCodecStream, state) == kZoscCodecStreamHeaderSize);

constexpr uint32_t kZoscEffectInstanceHeaderSize = 96;
struct zoscEffectInstance {
  uint32_t magic;  // "ZSFX"
  uint32_t size;   // instance size + 72
  void* reserved[2];
  zoscEffectInstanceOps ops;
  float unityA;  // 1.0, not read
  float unityB;  // 1.0, not read
  uint8_t bypass;
  uint32_t paramSize;
  uint32_t secondValue;
  alignas(16) unsigned char state[1];

  void* State() { return state; }
};
static_assert(offsetof(zoscEffectInstance, state) == kZoscEffectInstanceHeaderSize);

// The built-in codec descriptors, each defined beside its decoder in codec/.
extern const zoscCodecDescriptor zoscCodecWav;
extern const zoscCodecDescriptor zoscCodecCaf;
extern const zoscCodecDescriptor zoscCodecVag;
extern const zoscCodecDescriptor zoscCodecIvag;
extern const zoscCodecDescriptor zoscCodecDsp;
extern const zoscCodecDescriptor zoscCodecIdsp;
extern const zoscCodecDescriptor zoscCodecPsg;
extern const zoscCodecDescriptor zoscCodecEss;
extern const zoscCodecDescriptor zoscCodecMic;
extern const zoscCodecDescriptor zoscCodecWavetable;
extern const zoscCodecDescriptor zoscCodecAt9;
// The transform codecs of the "PLVQ" container, keyed by the settings.
extern const zoscCodecDescriptor zoscCodecIs14;
extern const zoscCodecDescriptor zoscCodecIs22;

// The built-in effect descriptors, each defined beside its plugin in fx/.
extern const zoscEffectDescriptor zoscFxLightReverb;
extern const zoscEffectDescriptor zoscFxFreeverb;
extern const zoscEffectDescriptor zoscFxSingleChannelFreeverb;
extern const zoscEffectDescriptor zoscFxDelay;
extern const zoscEffectDescriptor zoscFxPitchShift;
extern const zoscEffectDescriptor zoscFxEarlyReflection;
extern const zoscEffectDescriptor zoscFxEq;
extern const zoscEffectDescriptor zoscFxEq8Band;
extern const zoscEffectDescriptor zoscFxMpeq;
extern const zoscEffectDescriptor zoscFxGraphicEq;
extern const zoscEffectDescriptor zoscFxCompressor;
extern const zoscEffectDescriptor zoscFxDc1;
extern const zoscEffectDescriptor zoscFxZoCompressor;
extern const zoscEffectDescriptor zoscFxGate;
extern const zoscEffectDescriptor zoscFxDistortion;
extern const zoscEffectDescriptor zoscFxDownMix;
extern const zoscEffectDescriptor zoscFxBinaural;
extern const zoscEffectDescriptor zoscFxSpeakerEmulator;
extern const zoscEffectDescriptor zoscFxAmbisonic;
extern const zoscEffectDescriptor zoscFxRadio;

// The two lists and the figures of the running output that streams and
// instances are made for. The mixer core starts them before it registers
// the built-ins and stops them at its shutdown.
struct zoscPluginLists {
  zoscPluginLink* codecs = nullptr;
  zoscPluginLink* effects = nullptr;
  uint32_t sampleRate = 0;
  uint32_t periodFrames = 0;
};
zoscPluginLists& zoscPlugins();
// Makes the two list heads; 0x80000005 without memory.
zoscResult zoscStartPluginLists(uint32_t sampleRate, uint32_t periodFrames);
// Unlinks, terminates and frees every effect registration, then every codec
// registration, then the heads.
void zoscStopPluginLists();

zoscResult zoscRegisterCodecPlugin(const zoscCodecDescriptor* descriptor, const void* args, uint32_t argsSize,
                                   uint32_t* outId);
zoscResult zoscRegisterEffectPlugin(const zoscEffectDescriptor* descriptor, uint32_t* outId);
// Registers the built-in plugins in their fixed order, skipping any whose
// record cannot be made; `streamKey` is the address of the client settings'
// key pointer, handed to the enciphered codecs. Answers 0.
zoscResult zoscRegisterBuiltinPlugins(const uint8_t* const* streamKey);

// The first registration of the id, or null.
zoscCodecRegistration* zoscFindCodecRegistration(uint32_t id);
zoscEffectRegistration* zoscFindEffectRegistration(uint32_t id);

// Effect registrations in caller memory, outside the list.
zoscResult zoscGetEffectRegistrationSize(const zoscEffectDescriptor* descriptor, uint32_t* outSize);
zoscResult zoscInitEffectRegistration(void* memory, const zoscEffectDescriptor* descriptor);
zoscResult zoscTermEffectRegistration(zoscEffectRegistration* registration);

// A plugin's result as a core code, and a core code of the stream path as
// the code voice creation answers.
zoscResult zoscMapPluginResult(zoscResult plugin);
zoscResult zoscMapStreamResult(zoscResult core);

// Codec streams. The size and open calls answer core codes.
zoscResult zoscGetCodecStreamSize(const zoscCodecRegistration* registration, const void* data, uint32_t dataSize,
                                  uint32_t available, uint32_t sampleRate, const zoscCodecStreamInfo* loop,
                                  uint32_t* outSize);
zoscResult zoscOpenCodecStream(void* memory, uint32_t totalSize, const zoscCodecRegistration* registration,
                               const void* data, uint32_t dataSize, uint32_t available, uint32_t sampleRate,
                               const zoscCodecStreamInfo* loop);
// The loop override a format record gives: set when its loop runs forwards.
bool zoscLoopOverrideFromFormat(const zoscSoundFormatInfo* format, zoscCodecStreamInfo* out);
// The whole path for a block of sound data, answering the codes of voice
// creation: identification, the codec of the id, the loop override, the
// stream block from engine memory and the Open.
zoscResult zoscCreateCodecStream(const void* data, uint32_t dataSize, uint32_t available,
                                 const zoscSoundFormatInfo* format, zoscCodecStream** out);
// Closes the stream, clears its magic and frees its block.
void zoscDestroyCodecStream(zoscCodecStream* stream);

// Stream forwarders; they check nothing.
zoscResult zoscCodecStreamDecode(zoscCodecStream* stream, uint32_t frames, int16_t** channels, uint32_t* outFrames,
                                 uint32_t* outPosition, uint32_t* flags, void* scratch, uint32_t scratchSize);
bool zoscCodecStreamIsDataReady(zoscCodecStream* stream, uint32_t frames);
bool zoscCodecStreamIsFinished(zoscCodecStream* stream);
zoscResult zoscCodecStreamSeek(zoscCodecStream* stream, uint32_t frame);
zoscResult zoscCodecStreamGetWriteRegion(zoscCodecStream* stream, void** outPointer, uint32_t* outSize,
                                         uint32_t* outFileOffset);
zoscResult zoscCodecStreamCommitWrite(zoscCodecStream* stream, uint32_t bytes);
zoscResult zoscCodecStreamKeyOff(zoscCodecStream* stream);

// Effect instances.
zoscResult zoscCreateEffectInstance(uint32_t id, zoscEffectInstance** out, uint32_t channels);
zoscResult zoscDestroyEffectInstance(zoscEffectInstance* instance);
zoscResult zoscEffectInstanceSetParams(zoscEffectInstance* instance, const void* block, uint32_t size, void* c);
zoscResult zoscEffectInstanceGetParams(zoscEffectInstance* instance, void* out, void* b, void* c);
zoscResult zoscEffectInstanceBlendParams(zoscEffectInstance* instance, void* out, uint32_t count,
                                         const void* const* blocks, const float* weights);
zoscResult zoscEffectInstanceExtension(zoscEffectInstance* instance, uint32_t argument, void* b, void* c);
zoscResult zoscEffectInstanceSetBypass(zoscEffectInstance* instance, uint8_t flag);
zoscResult zoscEffectInstanceGetParamSize(zoscEffectInstance* instance, uint32_t* out);
zoscResult zoscEffectInstanceGetReserved(zoscEffectInstance* instance, uint32_t* out);
// Runs Process unless the instance is bypassed.
zoscResult zoscEffectInstanceProcess(zoscEffectInstance* instance, uint32_t frames, const float* in, float* out,
                                     void* aux, void* scratch, uint32_t scratchSize);

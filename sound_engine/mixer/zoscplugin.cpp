#include "mixer/zoscplugin.h"

#include <array>
#include <cstring>

#include "memory/zoscmemory.h"
#include "mixer/zoscsoundformat.h"

namespace {

constexpr uint32_t kPluginCodecHeader = sizeof(zoscCodecRegistration);
constexpr uint32_t kPluginEffectHeader = sizeof(zoscEffectRegistration);

// The built-in plugins in registration order. Each plugin adds its row when
// it is built; the enciphered codecs take the key pointer as argument.
struct BuiltinPlugin {
  const zoscCodecDescriptor* codec;
  const zoscEffectDescriptor* effect;
  bool takesKey;
};
constexpr std::array<BuiltinPlugin, 33> kPluginBuiltins = {{
    {&zoscCodecWav, nullptr, false},
    {&zoscCodecIs14, nullptr, true},
    {&zoscCodecIs22, nullptr, true},
    {&zoscCodecCaf, nullptr, false},
    {&zoscCodecVag, nullptr, false},
    {&zoscCodecIvag, nullptr, false},
    {&zoscCodecDsp, nullptr, false},
    {&zoscCodecIdsp, nullptr, false},
    {&zoscCodecPsg, nullptr, false},
    {&zoscCodecEss, nullptr, false},
    {&zoscCodecMic, nullptr, false},
    {&zoscCodecWavetable, nullptr, false},
    {&zoscCodecAt9, nullptr, false},
    {nullptr, &zoscFxLightReverb, false},
    {nullptr, &zoscFxFreeverb, false},
    {nullptr, &zoscFxSingleChannelFreeverb, false},
    {nullptr, &zoscFxDelay, false},
    {nullptr, &zoscFxPitchShift, false},
    {nullptr, &zoscFxEarlyReflection, false},
    {nullptr, &zoscFxEq, false},
    {nullptr, &zoscFxEq8Band, false},
    {nullptr, &zoscFxMpeq, false},
    {nullptr, &zoscFxGraphicEq, false},
    {nullptr, &zoscFxCompressor, false},
    {nullptr, &zoscFxDc1, false},
    {nullptr, &zoscFxZoCompressor, false},
    {nullptr, &zoscFxGate, false},
    {nullptr, &zoscFxDistortion, false},
    {nullptr, &zoscFxDownMix, false},
    {nullptr, &zoscFxBinaural, false},
    {nullptr, &zoscFxSpeakerEmulator, false},
    {nullptr, &zoscFxAmbisonic, false},
    {nullptr, &zoscFxRadio, false},
}};

void PluginLinkFront(zoscPluginLink* head, zoscPluginLink* record) {
  record->next = head->next;
  if (head->next != nullptr) head->next->previous = record;
  head->next = record;
  record->previous = head;
}

void PluginUnlink(zoscPluginLink* record) {
  if (record->previous != nullptr) record->previous->next = record->next;
  if (record->next != nullptr) record->next->previous = record->previous;
  record->next = nullptr;
  record->previous = nullptr;
}

zoscPluginLink* PluginMakeHead(uint32_t magic) {
  auto* head = static_cast<zoscPluginLink*>(zoscAlloc(sizeof(zoscPluginLink)));
  if (head == nullptr) return nullptr;
  *head = zoscPluginLink{magic, 0, nullptr, nullptr};
  return head;
}

bool PluginInstanceUsable(const zoscEffectInstance* instance) {
  return instance != nullptr && instance->magic == kZoscEffectInstanceMagic;
}

}  // namespace

zoscPluginLists& zoscPlugins() {
  static zoscPluginLists lists;
  return lists;
}

zoscResult zoscStartPluginLists(uint32_t sampleRate, uint32_t periodFrames) {
  zoscPluginLists& lists = zoscPlugins();
  lists.sampleRate = sampleRate;
  lists.periodFrames = periodFrames;
  lists.codecs = PluginMakeHead(kZoscCodecRecordMagic);
  lists.effects = PluginMakeHead(kZoscEffectRecordMagic);
  if (lists.codecs == nullptr || lists.effects == nullptr) {
    zoscStopPluginLists();
    return kZoscPluginNoMemory;
  }
  return kZoscOk;
}

void zoscStopPluginLists() {
  zoscPluginLists& lists = zoscPlugins();
  if (lists.effects != nullptr) {
    while (lists.effects->next != nullptr) {
      auto* record = reinterpret_cast<zoscEffectRegistration*>(lists.effects->next);
      PluginUnlink(&record->link);
      if (record->ops.term != nullptr) record->ops.term(record->work);
      record->link.magic = 0;
      zoscFree(record);
    }
  }
  if (lists.codecs != nullptr) {
    while (lists.codecs->next != nullptr) {
      auto* record = reinterpret_cast<zoscCodecRegistration*>(lists.codecs->next);
      PluginUnlink(&record->link);
      if (record->ops.term != nullptr) record->ops.term(record->work);
      record->link.magic = 0;
      zoscFree(record);
    }
  }
  zoscFree(lists.effects);
  zoscFree(lists.codecs);
  lists = zoscPluginLists{};
}

zoscResult zoscRegisterCodecPlugin(const zoscCodecDescriptor* descriptor, const void* args, uint32_t argsSize,
                                   uint32_t* outId) {
  zoscPluginLists& lists = zoscPlugins();
  if (descriptor == nullptr) return kZoscPluginBadCodecMagic;
  if (lists.codecs == nullptr) return kZoscPluginNoMemory;
  uint32_t workSize = 0;
  if (descriptor->ops.getWorkSize != nullptr) descriptor->ops.getWorkSize(args, argsSize, &workSize);
  auto* record = static_cast<zoscCodecRegistration*>(zoscAlloc(size_t{kPluginCodecHeader} + workSize));
  if (record == nullptr) return kZoscPluginNoMemory;
  std::memset(static_cast<void*>(record), 0, size_t{kPluginCodecHeader} + workSize);
  record->link.magic = kZoscCodecRecordMagic;
  record->link.size = 128 + workSize;
  record->descriptorMagic = descriptor->magic;
  record->descriptorSize = descriptor->size;
  record->id = descriptor->id;
  record->zero = descriptor->zero;
  record->ops = descriptor->ops;
  if (record->descriptorMagic != kZoscCodecDescriptorMagic) {
    zoscFree(record);
    return kZoscPluginBadCodecMagic;
  }
  record->work = workSize != 0 ? reinterpret_cast<uint8_t*>(record) + kPluginCodecHeader : nullptr;
  if (record->ops.init != nullptr) record->ops.init(record->work, args, argsSize);
  PluginLinkFront(lists.codecs, &record->link);
  if (outId != nullptr) *outId = record->id;
  return kZoscOk;
}

zoscResult zoscRegisterEffectPlugin(const zoscEffectDescriptor* descriptor, uint32_t* outId) {
  zoscPluginLists& lists = zoscPlugins();
  if (descriptor == nullptr) return kZoscPluginBadEffectMagic;
  if (lists.effects == nullptr) return kZoscPluginNoMemory;
  uint32_t workSize = 0;
  if (descriptor->ops.getWorkSize != nullptr) descriptor->ops.getWorkSize(nullptr, 0, &workSize);
  auto* record = static_cast<zoscEffectRegistration*>(zoscAlloc(size_t{kPluginEffectHeader} + workSize));
  if (record == nullptr) return kZoscPluginNoMemory;
  if (zoscInitEffectRegistration(record, descriptor) != kZoscOk) {
    zoscFree(record);
    return kZoscPluginBadEffectMagic;
  }
  PluginLinkFront(lists.effects, &record->link);
  if (outId != nullptr) *outId = record->id;
  return kZoscOk;
}

zoscResult zoscRegisterBuiltinPlugins(const uint8_t* const* streamKey) {
  for (const BuiltinPlugin& plugin : kPluginBuiltins) {
    if (plugin.codec != nullptr) {
      zoscRegisterCodecPlugin(plugin.codec, plugin.takesKey ? static_cast<const void*>(streamKey) : nullptr,
                              plugin.takesKey ? 8 : 0, nullptr);
    } else if (plugin.effect != nullptr) {
      zoscRegisterEffectPlugin(plugin.effect, nullptr);
    }
  }
  return kZoscOk;
}

zoscCodecRegistration* zoscFindCodecRegistration(uint32_t id) {
  const zoscPluginLists& lists = zoscPlugins();
  if (lists.codecs == nullptr) return nullptr;
  for (zoscPluginLink* link = lists.codecs->next; link != nullptr; link = link->next) {
    auto* record = reinterpret_cast<zoscCodecRegistration*>(link);
    if (record->id == id) return record;
  }
  return nullptr;
}

zoscEffectRegistration* zoscFindEffectRegistration(uint32_t id) {
  const zoscPluginLists& lists = zoscPlugins();
  if (lists.effects == nullptr) return nullptr;
  for (zoscPluginLink* link = lists.effects->next; link != nullptr; link = link->next) {
    auto* record = reinterpret_cast<zoscEffectRegistration*>(link);
    if (record->id == id) return record;
  }
  return nullptr;
}

zoscResult zoscGetEffectRegistrationSize(const zoscEffectDescriptor* descriptor, uint32_t* outSize) {
  uint32_t workSize = 0;
  if (descriptor != nullptr && descriptor->ops.getWorkSize != nullptr) {
    descriptor->ops.getWorkSize(nullptr, 0, &workSize);
  }
  if (outSize != nullptr) *outSize = workSize + kPluginEffectHeader;
  return kZoscOk;
}

zoscResult zoscInitEffectRegistration(void* memory, const zoscEffectDescriptor* descriptor) {
  if (memory == nullptr || descriptor == nullptr || descriptor->magic != kZoscEffectDescriptorMagic) {
    return kZoscPluginBadArgument;
  }
  uint32_t workSize = 0;
  if (descriptor->ops.getWorkSize != nullptr) descriptor->ops.getWorkSize(nullptr, 0, &workSize);
  std::memset(memory, 0, size_t{kPluginEffectHeader} + workSize);
  auto* record = static_cast<zoscEffectRegistration*>(memory);
  record->link.magic = kZoscEffectRecordMagic;
  record->link.size = 112 + workSize;
  record->descriptorMagic = descriptor->magic;
  record->descriptorSize = descriptor->size;
  record->id = descriptor->id;
  record->zero = descriptor->zero;
  record->ops = descriptor->ops;
  record->work = workSize != 0 ? static_cast<uint8_t*>(memory) + kPluginEffectHeader : nullptr;
  if (record->ops.init != nullptr) record->ops.init(record->work, nullptr, 0);
  return kZoscOk;
}

zoscResult zoscTermEffectRegistration(zoscEffectRegistration* registration) {
  if (registration == nullptr) return kZoscOk;
  if (registration->ops.term != nullptr) registration->ops.term(registration->work);
  registration->link.magic = 0;
  return kZoscOk;
}

zoscResult zoscMapPluginResult(zoscResult plugin) {
  switch (plugin) {
    case kZoscOk: return kZoscOk;
    case kZoscCodecHeaderShort: return 0x80000001;
    case kZoscCodecLayoutUnsupported: return 0x80000002;
    case kZoscCodecNotMyFormat: return 0x80000003;
    case kZoscCodecOutOfMemory: return 0x80000004;
    case kZoscCodecReserved: return 0x80000005;
    case kZoscCodecNeedsWholeData: return 0x80000006;
    default: return 0x80000000;
  }
}

zoscResult zoscMapStreamResult(zoscResult core) {
  switch (core) {
    case kZoscOk: return kZoscOk;
    case 0x80000001: return 0x8000001d;
    case 0x80000002: return 0x8000001c;
    case 0x80000003: return 0x80000011;
    case 0x80000004: return 0x80000005;
    case 0x80000005: return 0x8000001f;
    case 0x80000006: return 0x80000020;
    default: return 0x8000000d;
  }
}

zoscResult zoscGetCodecStreamSize(const zoscCodecRegistration* registration, const void* data, uint32_t dataSize,
                                  uint32_t available, uint32_t sampleRate, const zoscCodecStreamInfo* loop,
                                  uint32_t* outSize) {
  uint32_t stateSize = 0;
  const zoscResult result =
      registration->ops.getStreamSize(registration->work, data, dataSize, available, sampleRate, loop, &stateSize);
  if (result != kZoscOk) {
    if (outSize != nullptr) *outSize = 0;
    return zoscMapPluginResult(result);
  }
  if (outSize != nullptr) *outSize = stateSize + kZoscCodecStreamHeaderSize;
  return kZoscOk;
}

zoscResult zoscOpenCodecStream(void* memory, uint32_t totalSize, const zoscCodecRegistration* registration,
                               const void* data, uint32_t dataSize, uint32_t available, uint32_t sampleRate,
                               const zoscCodecStreamInfo* loop) {
  std::memset(memory, 0, totalSize);
  auto* stream = static_cast<zoscCodecStream*>(memory);
  stream->magic = kZoscCodecRecordMagic;
  stream->size = totalSize - 24;
  stream->data = data;
  stream->dataSize = dataSize;
  stream->ops = registration->ops.stream;
  uint32_t stateSize = 0, writableSize = 0;
  const zoscResult result = registration->ops.openStream(stream->State(), registration->work, data, dataSize, available,
                                                         sampleRate, loop, &stream->info, &stateSize, &writableSize);
  if (result != kZoscOk) return zoscMapPluginResult(result);
  stream->codecId = registration->id;
  stream->stateEnd = kZoscCodecStreamHeaderSize + stateSize;
  stream->writableEnd = kZoscCodecStreamHeaderSize + writableSize;
  return kZoscOk;
}

bool zoscLoopOverrideFromFormat(const zoscSoundFormatInfo* format, zoscCodecStreamInfo* out) {
  if (format == nullptr || !(format->loopStart < format->loopEnd)) return false;
  *out = zoscCodecStreamInfo{0, 0, 0, format->loopStart, format->loopEnd};
  return true;
}

zoscResult zoscCreateCodecStream(const void* data, uint32_t dataSize, uint32_t available,
                                 const zoscSoundFormatInfo* format, zoscCodecStream** out) {
  if (out == nullptr) return kZoscPluginNullInstance;
  *out = nullptr;
  uint32_t id = 0;
  if (zoscIdentifySound(data, available, &id) != kZoscOk || id == 0) return kZoscPluginUnknownFormat;
  const zoscCodecRegistration* registration = zoscFindCodecRegistration(id);
  if (registration == nullptr) return kZoscPluginNoCodec;
  zoscCodecStreamInfo override{};
  const zoscCodecStreamInfo* loop = zoscLoopOverrideFromFormat(format, &override) ? &override : nullptr;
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
  *out = static_cast<zoscCodecStream*>(memory);
  return kZoscOk;
}

void zoscDestroyCodecStream(zoscCodecStream* stream) {
  if (stream == nullptr) return;
  if (stream->ops.closeStream != nullptr) stream->ops.closeStream(stream->State());
  stream->magic = 0;
  zoscFree(stream);
}

zoscResult zoscCodecStreamDecode(zoscCodecStream* stream, uint32_t frames, int16_t** channels, uint32_t* outFrames,
                                 uint32_t* outPosition, uint32_t* flags, void* scratch, uint32_t scratchSize) {
  return stream->ops.decode(stream->State(), frames, channels, outFrames, outPosition, flags, scratch, scratchSize);
}

bool zoscCodecStreamIsDataReady(zoscCodecStream* stream, uint32_t frames) {
  return (stream->ops.isDataReady(stream->State(), frames) & 0xFF) != 0;
}

bool zoscCodecStreamIsFinished(zoscCodecStream* stream) { return stream->ops.isFinished(stream->State()) != 0; }

zoscResult zoscCodecStreamSeek(zoscCodecStream* stream, uint32_t frame) {
  return stream->ops.seek(stream->State(), frame);
}

zoscResult zoscCodecStreamGetWriteRegion(zoscCodecStream* stream, void** outPointer, uint32_t* outSize,
                                         uint32_t* outFileOffset) {
  return stream->ops.getWriteRegion(stream->State(), outPointer, outSize, outFileOffset);
}

zoscResult zoscCodecStreamCommitWrite(zoscCodecStream* stream, uint32_t bytes) {
  return stream->ops.commitWrite(stream->State(), bytes);
}

zoscResult zoscCodecStreamKeyOff(zoscCodecStream* stream) { return stream->ops.keyOff(stream->State()); }

zoscResult zoscCreateEffectInstance(uint32_t id, zoscEffectInstance** out, uint32_t channels) {
  if (out == nullptr) return kZoscPluginNullInstance;
  *out = nullptr;
  zoscEffectRegistration* registration = zoscFindEffectRegistration(id);
  if (registration == nullptr) return kZoscPluginNoEffect;
  const zoscPluginLists& lists = zoscPlugins();
  uint32_t size = 0;
  if (registration->ops.getInstanceSize(registration->work, channels, lists.periodFrames, lists.sampleRate, &size) !=
      kZoscOk) {
    return kZoscPluginInstanceFailed;
  }
  const size_t total = size_t{size} + kZoscEffectInstanceHeaderSize;
  void* memory = zoscAllocAligned(16, total);
  if (memory == nullptr) return kZoscPluginNoMemory;
  std::memset(memory, 0, total);
  auto* instance = static_cast<zoscEffectInstance*>(memory);
  instance->magic = kZoscEffectInstanceMagic;
  instance->size = size + 72;
  instance->ops = registration->ops.instance;
  instance->unityA = 1.0f;
  instance->unityB = 1.0f;
  uint32_t paramSize = 0, second = 0;
  if (registration->ops.create(instance->State(), registration->work, channels, lists.periodFrames, lists.sampleRate,
                               &paramSize, &second) != kZoscOk) {
    zoscFree(memory);
    return kZoscPluginInstanceFailed;
  }
  instance->paramSize = paramSize;
  instance->secondValue = second;
  *out = instance;
  return kZoscOk;
}

zoscResult zoscDestroyEffectInstance(zoscEffectInstance* instance) {
  if (instance == nullptr) return kZoscPluginNullInstance;
  if (instance->magic != kZoscEffectInstanceMagic) return kZoscPluginBadInstance;
  if (instance->ops.destroy != nullptr) instance->ops.destroy(instance->State());
  instance->magic = 0;
  zoscFree(instance);
  return kZoscOk;
}

zoscResult zoscEffectInstanceSetParams(zoscEffectInstance* instance, const void* block, uint32_t size, void*) {
  if (instance == nullptr || block == nullptr) return kZoscPluginNullInstance;
  if (!PluginInstanceUsable(instance)) return kZoscPluginBadInstance;
  if (instance->ops.setParams != nullptr) instance->ops.setParams(instance->State(), block, size);
  return kZoscOk;
}

zoscResult zoscEffectInstanceGetParams(zoscEffectInstance* instance, void* out, void*, void*) {
  if (instance == nullptr || out == nullptr) return kZoscPluginNullInstance;
  if (!PluginInstanceUsable(instance)) return kZoscPluginBadInstance;
  if (instance->ops.getParams != nullptr) instance->ops.getParams(instance->State(), out);
  return kZoscOk;
}

zoscResult zoscEffectInstanceBlendParams(zoscEffectInstance* instance, void* out, uint32_t count,
                                         const void* const* blocks, const float* weights) {
  if (instance == nullptr || out == nullptr) return kZoscPluginNullInstance;
  if (!PluginInstanceUsable(instance)) return kZoscPluginBadInstance;
  if (instance->ops.blendParams != nullptr) instance->ops.blendParams(instance->State(), out, count, blocks, weights);
  return kZoscOk;
}

zoscResult zoscEffectInstanceExtension(zoscEffectInstance* instance, uint32_t argument, void* b, void* c) {
  if (instance == nullptr) return kZoscPluginNullInstance;
  if (!PluginInstanceUsable(instance)) return kZoscPluginBadInstance;
  if (instance->ops.extension != nullptr) instance->ops.extension(instance->State(), argument, b, c);
  return kZoscOk;
}

zoscResult zoscEffectInstanceSetBypass(zoscEffectInstance* instance, uint8_t flag) {
  if (instance == nullptr) return kZoscPluginNullInstance;
  if (!PluginInstanceUsable(instance)) return kZoscPluginBadInstance;
  instance->bypass = flag;
  return kZoscOk;
}

zoscResult zoscEffectInstanceGetParamSize(zoscEffectInstance* instance, uint32_t* out) {
  if (instance == nullptr || out == nullptr) return kZoscPluginNullInstance;
  if (!PluginInstanceUsable(instance)) return kZoscPluginBadInstance;
  *out = instance->paramSize;
  return kZoscOk;
}

zoscResult zoscEffectInstanceGetReserved(zoscEffectInstance* instance, uint32_t* out) {
  if (instance == nullptr || out == nullptr) return kZoscPluginNullInstance;
  if (!PluginInstanceUsable(instance)) return kZoscPluginBadInstance;
  *out = instance->secondValue;
  return kZoscOk;
}

zoscResult zoscEffectInstanceProcess(zoscEffectInstance* instance, uint32_t frames, const float* in, float* out,
                                     void* aux, void* scratch, uint32_t scratchSize) {
  if (instance->bypass != 0) return kZoscOk;
  return instance->ops.process(instance->State(), frames, in, out, aux, scratch, scratchSize);
}

#include "object/zosceffectholder.h"

#include <cstring>

#include "core/zoscfourcc.h"
#include "mixer/zosccore.h"

namespace {

struct zoscEffectTypeRow {
  const char* name;
  uint32_t id;
};

constexpr zoscEffectTypeRow kZoscEffectTypeRows[] = {
    {"LightReverb", zoscFourCC("IMRV")},
    {"Compressor", zoscFourCC("BCOM")},
    {"EQ", zoscFourCC("ZPEQ")},
    {"Delay", zoscFourCC("ZDLY")},
    {"Freeverb", zoscFourCC("FRVB")},
    {"Distortion", zoscFourCC("DIST")},
    {"ZOCompressor", zoscFourCC("FCOM")},
    {"MPEQ", zoscFourCC("MPEQ")},
    {"DC1", zoscFourCC("DC1 ")},
    {"Vita_Distortion", zoscFourCC("VDST")},
    {"GEQ", zoscFourCC("GEQ ")},
    {"PitchShift", zoscFourCC("PTSH")},
    {"DownMix", zoscFourCC("DDRC")},
    {"Gate", zoscFourCC("GATE")},
    {"SpeakerEmulator", zoscFourCC("SPEM")},
    {"Radio", zoscFourCC("RDIO")},
    {"Ambisonic", zoscFourCC("AMBS")},
    {"Binaural", zoscFourCC("BNRL")},
    {"EarlyReflection", zoscFourCC("EREF")},
    {"SingleChannel_Freeverb", zoscFourCC("SCRV")},
    {"EQ_8Band", zoscFourCC("EBEQ")},
};

}  // namespace

uint32_t zoscEffectIdFromName(const char* name) {
  for (const zoscEffectTypeRow& row : kZoscEffectTypeRows) {
    if (std::strncmp(name, row.name, 31) == 0) return row.id;
  }
  // Only the name's own bytes: a shorter name is not read past its end.
  uint32_t id = 0;
  for (int i = 0; i < 4 && name[i] != '\0'; ++i) id |= uint32_t{static_cast<uint8_t>(name[i])} << (8 * i);
  return id;
}

bool zoscEffectHolder::Valid() const { return instance_ != nullptr && instance_->magic == kZoscEffectInstanceMagic; }

zoscResult zoscEffectHolder::Create(const char* typeName, uint32_t* outParamSize, uint32_t* outSecond) {
  instance_ = nullptr;
  if (typeName == nullptr) return kZoscNotFound;
  const zoscEffectRegistration* registration = zoscFindEffectRegistration(zoscEffectIdFromName(typeName));
  if (registration == nullptr) return kZoscNotFound;
  const zoscPluginLists& lists = zoscPlugins();
  uint32_t size = 0;
  if (registration->ops.getInstanceSize == nullptr || registration->ops.create == nullptr ||
      registration->ops.getInstanceSize(registration->work, channels_, lists.periodFrames, lists.sampleRate, &size) !=
          kZoscOk) {
    return kZoscNotFound;
  }
  const size_t total = size_t{size} + kZoscEffectInstanceHeaderSize;
  void* block = zoscPoolAlloc(total);
  if (block == nullptr) return kZoscNotFound;
  std::memset(block, 0, total);
  auto* instance = static_cast<zoscEffectInstance*>(block);
  instance->magic = kZoscEffectInstanceMagic;
  instance->size = size + 72;
  instance->ops = registration->ops.instance;
  instance->unityA = 1.0f;
  instance->unityB = 1.0f;
  instance->bypass = 0;
  uint32_t paramSize = 0, second = 0;
  if (registration->ops.create(instance->State(), registration->work, channels_, lists.periodFrames, lists.sampleRate,
                               &paramSize, &second) != kZoscOk) {
    instance->magic = 0;
    zoscPoolFree(block);
    return kZoscNotFound;
  }
  instance->paramSize = paramSize;
  instance->secondValue = second;
  instance_ = instance;
  if (outParamSize != nullptr) *outParamSize = paramSize;
  if (outSecond != nullptr) *outSecond = second;
  return kZoscOk;
}

zoscResult zoscEffectHolder::Release() {
  if (Valid()) {
    if (instance_->ops.destroy != nullptr) instance_->ops.destroy(instance_->State());
    instance_->magic = 0;
    zoscPoolFree(instance_);
  }
  instance_ = nullptr;
  return kZoscOk;
}

zoscResult zoscEffectHolder::SetParams(const void* block, uint32_t size, void* c) {
  if (Valid() && block != nullptr) zoscEffectInstanceSetParams(instance_, block, size, c);
  return kZoscOk;
}

zoscResult zoscEffectHolder::GetParams(void* out, void* b, void* c) {
  if (Valid() && out != nullptr) zoscEffectInstanceGetParams(instance_, out, b, c);
  return kZoscOk;
}

zoscResult zoscEffectHolder::BlendParams(void* out, const zoscEffectBlendSet* set) {
  if (set == nullptr) return kZoscOk;
  uint32_t count = 0;
  while (count < 4 && set->blocks[count] != nullptr) ++count;
  if (Valid() && out != nullptr) zoscEffectInstanceBlendParams(instance_, out, count, set->blocks, set->weights);
  return kZoscOk;
}

zoscResult zoscEffectHolder::ReadExtraData(void* buffer, void* b, void*) {
  if (Valid() && buffer != nullptr && instance_->ops.extension != nullptr) {
    // The plugin's argument word cannot carry a pointer: the buffer goes in
    // the first pointer argument, the caller's first extra one after it.
    instance_->ops.extension(instance_->State(), 0, buffer, b);
  }
  return kZoscOk;
}

zoscResult zoscEffectHolder::SetBypass(uint8_t value) {
  if (Valid()) instance_->bypass = value;
  return kZoscOk;
}

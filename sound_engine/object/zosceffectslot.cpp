#include "object/zosceffectslot.h"

#include <algorithm>
#include <cstring>

#include "memory/zoscmemory.h"
#include "object/zoscbus.h"
#include "object/zoscglobals.h"

namespace {

constexpr uint32_t kZoscNoPreset = 0xFFFFFFFFu;

uint32_t SlotWord(const uint8_t* value, uint32_t valueSize, uint32_t index) {
  uint32_t word = 0;
  if (valueSize >= 4 * (index + 1)) std::memcpy(&word, value + 4 * index, 4);
  return word;
}

float SlotFloat(const uint8_t* value, uint32_t valueSize, uint32_t index) {
  float number = 0.0f;
  if (valueSize >= 4 * (index + 1)) std::memcpy(&number, value + 4 * index, 4);
  return number;
}

void* SlotPointer(const uint8_t* value, uint32_t valueSize, uint32_t index) {
  void* pointer = nullptr;
  if (valueSize >= sizeof(void*) * (index + 1)) std::memcpy(&pointer, value + sizeof(void*) * index, sizeof(void*));
  return pointer;
}

}  // namespace

zoscEffectSlot::~zoscEffectSlot() {
  holder_.Release();
  FreeBuffers();
}

void zoscEffectSlot::Bind(const zoscFxPresetDesc* desc) {
  desc_ = desc;
  if (desc != nullptr) zoscObject::Bind(desc->header.name, static_cast<int32_t>(desc->header.index), nullptr, 0);
}

void zoscEffectSlot::FreeBuffers() {
  zoscFree(bufferA_);
  zoscFree(bufferB_);
  zoscFree(bufferC_);
  zoscFree(extra_);
  bufferA_ = bufferB_ = bufferC_ = extra_ = nullptr;
  bufferBytes_ = 0;
}

uint32_t zoscEffectSlot::PresetBytes(uint32_t index) const {
  if (desc_ == nullptr || index >= desc_->presetCount || desc_->presets == nullptr) return 0;
  return desc_->presets[index].parameterWords * 4;
}

zoscResult zoscEffectSlot::Prepare(const zoscPresetRequest& request) {
  prepared_ = true;
  const uint32_t presets = GetPresetCount();
  effectType_ = desc_ != nullptr ? desc_->effectType : nullptr;
  if (effectType_ == nullptr && request.indices[0] != kZoscNoPreset && request.indices[0] < presets) {
    effectType_ = desc_->presets[request.indices[0]].sourceEffectType;
  }
  if (effectType_ == nullptr) return kZoscUnsupported;
  holder_.SetChannelCount(static_cast<uint32_t>(channels_));
  if (const zoscResult made = holder_.Create(effectType_, &paramSize_, &extraSize_); made != kZoscOk) return made;
  if (extraSize_ != 0) {
    extra_ = zoscAlloc(extraSize_);
    if (extra_ == nullptr) return kZoscOutOfMemory;
  }
  if (presets != 0) {
    uint32_t largest = 0;
    for (uint32_t i = 0; i < presets; ++i) largest = std::max(largest, PresetBytes(i));
    largest = std::max(largest, paramSize_);  // the instance reads its whole block into B
    bufferBytes_ = largest;
    bufferA_ = zoscAlloc(std::max(largest, 4u));
    bufferB_ = zoscAlloc(std::max(largest, 4u));
    bufferC_ = zoscAlloc(std::max(largest, 4u));
    if (bufferA_ == nullptr || bufferB_ == nullptr || bufferC_ == nullptr) {
      FreeBuffers();
      return kZoscOutOfMemory;
    }
    std::memset(bufferA_, 0, std::max(largest, 4u));
  } else {
    bufferBytes_ = paramSize_;
    bufferA_ = zoscAlloc(std::max(paramSize_, 4u));
    if (bufferA_ == nullptr) return kZoscOutOfMemory;
    std::memset(bufferA_, 0, std::max(paramSize_, 4u));
    holder_.GetParams(bufferA_, nullptr, nullptr);
  }
  return kZoscOk;
}

zoscResult zoscEffectSlot::ApplyPreset(const zoscPresetRequest& request) {
  if (!prepared_) {
    if (const zoscResult prepared = Prepare(request); prepared != kZoscOk) return prepared;
  }
  if (request.count < 1 || request.count > 3) return kZoscOutOfRange;
  const uint32_t presets = GetPresetCount();
  if (presets == 0) return kZoscOk;
  if (request.count == 1) {
    if (request.indices[0] >= presets) return kZoscNotFound;
    stored_.indices[0] = request.indices[0];
    stored_.weights[0] = 1.0f;
    stored_.count = 1;
    if (bufferA_ == nullptr) return kZoscUnsupported;
    const zoscFxPreset& preset = desc_->presets[request.indices[0]];
    if (preset.parameters != nullptr) std::memcpy(bufferA_, preset.parameters, PresetBytes(request.indices[0]));
  } else {
    for (uint32_t i = 0; i < request.count; ++i) {
      if (request.indices[i] >= presets) return kZoscNotFound;
    }
    stored_.count = request.count;
    zoscEffectBlendSet set;
    for (uint32_t i = 0; i < 3; ++i) {
      stored_.indices[i] = request.indices[i];
      stored_.weights[i] = request.weights[i];
      if (i < request.count) {
        set.blocks[i] = desc_->presets[request.indices[i]].parameters;
        set.weights[i] = request.weights[i];
      }
    }
    holder_.BlendParams(bufferA_, &set);
  }
  if (request.fadeMs != 0) {
    holder_.GetParams(bufferB_, nullptr, nullptr);
    crossfadeMs_ = request.fadeMs;
    elapsedMs_ = 0;
    return kZoscOk;
  }
  crossfadeMs_ = 0;
  const zoscFxPreset& current = desc_->presets[stored_.indices[0]];
  if (owner_ != nullptr) {
    owner_->SetPreGainOffset(current.preGainOffsetDb);
    owner_->SetPostGainOffset(current.postGainOffsetDb);
  }
  holder_.SetParams(bufferA_, PresetBytes(stored_.indices[0]), nullptr);
  return kZoscOk;
}

zoscResult zoscEffectSlot::Update() {
  if (IsDirty() || !prepared_) {
    SetDirty(false);
    if (const zoscResult applied = ApplyPreset(stored_); applied != kZoscOk) return applied;
  }
  if (crossfadeMs_ != 0) {
    elapsedMs_ += zoscGetPeriodMicroseconds() / 1000;
    const uint32_t bytes = PresetBytes(0);
    if (elapsedMs_ < crossfadeMs_) {
      const float t = static_cast<float>(elapsedMs_) / static_cast<float>(crossfadeMs_);
      zoscEffectBlendSet set;
      set.blocks[0] = bufferB_;
      set.weights[0] = 1.0f - t;
      set.blocks[1] = bufferA_;
      set.weights[1] = t;
      holder_.BlendParams(bufferC_, &set);
      holder_.SetParams(bufferC_, bytes, nullptr);
    } else {
      crossfadeMs_ = 0;
      holder_.SetParams(bufferA_, bytes, nullptr);
    }
  }
  if (callback_ != nullptr && extra_ != nullptr && holder_.ReadExtraData(extra_, nullptr, nullptr) == kZoscOk) {
    callback_(callbackUser_, extra_, extraSize_);
  }
  holder_.Update();
  if (released_) {
    if (holder_.IsFinished()) {
      FreeBuffers();
      owner_ = nullptr;
      finished_ = true;
    } else {
      // The owner's record must stop processing the instance before it goes.
      if (owner_ != nullptr && owner_->GetEffect() == this) owner_->AttachEffect(nullptr, 0);
      holder_.Release();
    }
  }
  return kZoscOk;
}

zoscResult zoscEffectSlot::BlendPresets(uint32_t a, uint32_t b, float mix, uint32_t fadeMs) {
  const float m = std::clamp(mix, 0.0f, 1.0f);
  zoscPresetRequest request;
  request.indices[0] = a;
  request.indices[1] = b;
  request.indices[2] = 0;
  request.count = 2;
  request.weights[0] = 1.0f - m;
  request.weights[1] = m;
  request.weights[2] = 0.0f;
  request.fadeMs = fadeMs;
  return ApplyPreset(request);
}

zoscResult zoscEffectSlot::SelectPreset(uint32_t preset, uint32_t fadeMs) {
  zoscPresetRequest request;
  request.indices[0] = preset;
  request.fadeMs = fadeMs;
  return ApplyPreset(request);
}

zoscResult zoscEffectSlot::SetBypass(uint8_t value) {
  bypass_ = value;
  holder_.SetBypass(value);
  return kZoscOk;
}

void zoscEffectSlot::SetCallback(zoscEffectSlotCallback function, void* user) {
  callback_ = function;
  callbackUser_ = user;
}

uint32_t zoscEffectSlot::FindPreset(const char* name) const {
  const uint32_t presets = GetPresetCount();
  if (name == nullptr) return presets;
  for (uint32_t i = 0; i < presets; ++i) {
    const char* own = desc_->presets[i].name;
    if (own != nullptr && std::strncmp(own, name, kNameLength) == 0) return i;
  }
  return presets;
}

const char* zoscEffectSlot::GetPresetName(uint32_t index) const {
  if (desc_ == nullptr || index >= desc_->presetCount) return nullptr;
  return desc_->presets[index].name;
}

void zoscEffectSlot::SetOwner(zoscBus* bus, int32_t value) {
  owner_ = bus;
  ownerValue_ = value;
}

void zoscEffectSlot::SetExtra(void* pointer, int32_t value) {
  extraPointer_ = pointer;
  extraValue_ = value;
}

zoscResult zoscEffectSlot::WriteParam(uint32_t offset, const void* bytes, uint32_t size) {
  // A write must stay inside buffer A; the offset comes from the client.
  if (bufferA_ == nullptr || offset > bufferBytes_ || size > bufferBytes_ - offset) return kZoscOk;
  std::memcpy(static_cast<uint8_t*>(bufferA_) + offset, bytes, size);
  holder_.SetParams(bufferA_, paramSize_, nullptr);
  return kZoscOk;
}

zoscResult zoscEffectSlot::SetParamByte(uint32_t offset, uint8_t value) { return WriteParam(offset, &value, 1); }
zoscResult zoscEffectSlot::SetParamInt(uint32_t offset, int32_t value) { return WriteParam(offset, &value, 4); }
zoscResult zoscEffectSlot::SetParamFloat(uint32_t offset, float value) { return WriteParam(offset, &value, 4); }

zoscResult zoscEffectSlot::OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) {
  const auto word = [&](uint32_t i) { return SlotWord(value, valueSize, i); };
  switch (code) {
    case zoscFourCC("spss"): return BlendPresets(word(0), word(1), SlotFloat(value, valueSize, 2), word(3));
    case zoscFourCC("rele"): Release(); return kZoscOk;
    case zoscFourCC("sprs"): return SelectPreset(word(0), word(1));
    case zoscFourCC("sbyp"): return SetBypass(valueSize >= 1 ? value[0] : 0);
    case zoscFourCC("srcb"):
      SetCallback(reinterpret_cast<zoscEffectSlotCallback>(SlotPointer(value, valueSize, 0)),
                  SlotPointer(value, valueSize, 1));
      return kZoscOk;
    case zoscFourCC("sprc"): return SetParamByte(word(0), static_cast<uint8_t>(word(1)));
    case zoscFourCC("sprl"): return SetParamInt(word(0), static_cast<int32_t>(word(1)));
    case zoscFourCC("sprf"): return SetParamFloat(word(0), SlotFloat(value, valueSize, 1));
    default: return zoscObject::OnCommand(code, value, valueSize);
  }
}

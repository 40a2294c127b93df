#include "object/zoscbus.h"

#include <cmath>
#include <cstring>

#include "memory/zoscmemory.h"
#include "mixer/zosccore.h"
#include "mixer/zosccorevoice.h"
#include "object/zosceffectslot.h"
#include "object/zoscengine.h"

namespace {

uint32_t BusWord(const uint8_t* value, uint32_t valueSize, uint32_t index) {
  uint32_t word = 0;
  if (valueSize >= 4 * (index + 1)) std::memcpy(&word, value + 4 * index, 4);
  return word;
}

float BusFloat(const uint8_t* value, uint32_t valueSize, uint32_t index) {
  float number = 0.0f;
  if (valueSize >= 4 * (index + 1)) std::memcpy(&number, value + 4 * index, 4);
  return number;
}

template <typename T>
T* BusPointer(const uint8_t* value, uint32_t valueSize) {
  void* pointer = nullptr;
  if (valueSize >= sizeof(void*)) std::memcpy(&pointer, value, sizeof(void*));
  return static_cast<T*>(pointer);
}

int32_t BusPointerValue(const uint8_t* value, uint32_t valueSize) {
  int32_t word = 0;
  if (valueSize >= sizeof(void*) + 4) std::memcpy(&word, value + sizeof(void*), 4);
  return word;
}

}  // namespace

float zoscBusGain(float db) { return std::exp(db * 0.11512925f); }

// Link.

zoscResult zoscBusLink::Init(const char* name) {
  record_ = nullptr;
  master_ = false;
  if (name != nullptr && std::strncmp(name, kZoscMasterBusName, zoscObject::kNameLength) == 0) {
    record_ = zoscCoreMasterBus();
    master_ = true;
    return record_ != nullptr ? kZoscOk : kZoscOutOfMemory;
  }
  zoscCoreBus* record = nullptr;
  const zoscResult made = zoscCreateBusLinked(channels_ > 0 ? static_cast<uint32_t>(channels_) : 0, &record);
  if (made != kZoscOk || record == nullptr) return made == kZoscCoreRingFull ? kZoscCoreRingFull : kZoscOutOfMemory;
  record_ = record;
  return kZoscOk;
}

void zoscBusLink::Release() {
  released_ = true;
  if (record_ == nullptr) return;
  // The master record belongs to the core: only its effect is taken away.
  if (master_) {
    zoscBusSetEffect(record_, nullptr);
    return;
  }
  zoscBusRelease(record_);
}

bool zoscBusLink::IsFinished() const { return released_ && (record_ == nullptr || master_ || zoscBusCanFree(record_)); }

void zoscBusLink::SetPreGain(float gain) {
  if (record_ != nullptr) zoscBusSetInputVolume(record_, gain);
}

void zoscBusLink::SetPostGain(float gain) {
  if (record_ != nullptr) zoscBusSetOutputLevel(record_, gain);
}

void zoscBusLink::SetOutputGain(uint32_t channel, float gain) {
  if (record_ != nullptr) zoscBusSetOutputGain(record_, channel, gain);
}

void zoscBusLink::AttachTo(zoscBusLink* other) {
  if (record_ == nullptr || other == nullptr || other->record_ == nullptr || master_) return;
  // A parent that mixes straight to the output goes under the master first.
  zoscCoreBus* master = zoscCoreMasterBus();
  if (!other->master_ && other->record_->parent == nullptr && master != nullptr && other->record_ != master) {
    zoscBusSetParent(other->record_, master);
  }
  zoscBusSetParent(record_, other->record_);
}

void zoscBusLink::SetEffect(void* instance) {
  if (record_ != nullptr) zoscBusSetEffect(record_, static_cast<zoscEffectInstance*>(instance));
}

void zoscBusLink::Update() {
  if (released_ && record_ != nullptr && !master_ && zoscBusCanFree(record_)) {
    zoscDestroyBus(record_);
    record_ = nullptr;
  }
}

void zoscBusLink::GetMeters(uint32_t channels, float* first, float* second) {
  if (record_ == nullptr) return;
  const uint32_t count = channels < record_->channels ? channels : record_->channels;
  std::memcpy(first, zoscCoreBusPeaks(record_), count * sizeof(float));
  std::memcpy(second, zoscCoreBusLevels(record_), count * sizeof(float));
}

void zoscBusLink::SetChannelCount(int32_t count) {
  // An existing record keeps its count: its block is laid out for it.
  channels_ = count;
}

// Bus.

zoscBus::~zoscBus() {
  if (effect_ != nullptr) effect_->DropReference();
}

zoscResult zoscBus::Create(zoscBusDesc* desc) {
  if (desc == nullptr) return kZoscNullPointer;
  desc_ = desc;
  SetChannelCount(static_cast<int32_t>(desc->channelCount));
  if (const zoscResult linked = link_.Init(desc->header.name); linked != kZoscOk) return linked;
  zoscObject::Bind(desc->header.name, static_cast<int32_t>(desc->header.index), nullptr, 0);
  SetPreGain(0.0f);
  SetPostGain(0.0f);
  return kZoscOk;
}

void zoscBus::ApplyPreGain() {
  const float base = desc_ != nullptr ? desc_->preGainDb : 0.0f;
  link_.SetPreGain(muted_ ? 0.0f : zoscBusGain(base + preGain_ + preGainOffset_));
}

void zoscBus::ApplyPostGain() {
  const float base = desc_ != nullptr ? desc_->postGainDb : 0.0f;
  link_.SetPostGain(zoscBusGain(postGain_ + base + postGainOffset_));
}

void zoscBus::SetPreGain(float db) {
  preGain_ = db;
  ApplyPreGain();
}

void zoscBus::SetPostGain(float db) {
  postGain_ = db;
  ApplyPostGain();
}

void zoscBus::SetPostGainBase(float db) {
  if (desc_ != nullptr) desc_->postGainDb = db;
  ApplyPostGain();
}

void zoscBus::SetMute(bool muted) {
  muted_ = muted;
  ApplyPreGain();
}

void zoscBus::SetSpeakerGain(uint32_t channel, float db) { link_.SetOutputGain(channel, zoscBusGain(db)); }

void zoscBus::SetChannelCount(int32_t count) { link_.SetChannelCount(count); }

void zoscBus::AttachToBus(zoscBus* bus, int32_t value) {
  parent_ = bus;
  parentValue_ = value;
  if (bus != nullptr) link_.AttachTo(bus->GetLink());
}

void zoscBus::AttachEffect(zoscEffectSlot* effect, int32_t value) {
  if (effect != nullptr) effect->AddReference();
  if (effect_ != nullptr) effect_->DropReference();
  effect_ = effect;
  effectValue_ = value;
  link_.SetEffect(effect != nullptr ? effect->GetHolder()->GetInstance() : nullptr);
}

void zoscBus::SetPreGainOffset(float db) {
  preGainOffset_ = db;
  SetPreGain(preGain_);
}

void zoscBus::SetPostGainOffset(float db) {
  postGainOffset_ = db;
  SetPostGain(postGain_);
}

zoscResult zoscBus::Update() {
  if (!resolved_) {
    if (parent_ == nullptr && desc_ != nullptr && desc_->outputBus != -1) {
      auto* parent = static_cast<zoscBus*>(zoscFindByIdUnlocked(kZoscListBuses, desc_->outputBus));
      if (parent != nullptr && parent != this) AttachToBus(parent, 0);
    }
    if (effect_ == nullptr && desc_ != nullptr && desc_->effect != -1 && desc_->configuration != nullptr) {
      auto* factory = static_cast<zoscEffectFactory*>(desc_->configuration);
      zoscEffectSlot* slot = nullptr;
      const uint32_t channels =
          link_.GetRecord() != nullptr ? link_.GetRecord()->channels : static_cast<uint32_t>(link_.ChannelCount());
      if (factory->CreateFxPreset(static_cast<uint32_t>(desc_->effect), channels, &slot) == kZoscOk &&
          slot != nullptr) {
        slot->SetOwner(this, 0);
        slot->SelectPreset(desc_->presetIndex, 0);
        AttachEffect(slot, 0);
      }
    }
    resolved_ = true;
  }
  link_.Update();
  if (released_) {
    if (link_.IsFinished()) {
      // A finished bus lets go of its effect slot now: the last collection
      // of a shutdown may destroy the slot before the bus.
      if (effect_ != nullptr) effect_->DropReference();
      effect_ = nullptr;
      finished_ = true;
    } else {
      link_.Release();
      if (effect_ != nullptr) effect_->SetOwner(nullptr, 0);
    }
  }
  return kZoscOk;
}

zoscResult zoscBus::GetInfo(void* out) {
  if (out == nullptr) return kZoscNullPointer;
  auto* info = static_cast<zoscBusInfo*>(out);
  *info = zoscBusInfo{};
  const zoscCoreBus* record = link_.GetRecord();
  info->channels = record != nullptr ? record->channels : 0;
  link_.GetMeters(info->channels < 8 ? info->channels : 8, info->peaks, info->levels);
  if (effect_ != nullptr) {
    info->presetCount = effect_->GetPresetCount();
    info->presetIndex = effect_->GetCurrentPreset();
    info->bypass = effect_->GetBypass();
  }
  return kZoscOk;
}

zoscResult zoscBus::OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) {
  const auto number = [&](uint32_t i) { return BusFloat(value, valueSize, i); };
  switch (code) {
    case zoscFourCC("rele"): Release(); return kZoscOk;
    case zoscFourCC("preg"): SetPreGain(number(0)); return kZoscOk;
    case zoscFourCC("pstg"): SetPostGain(number(0)); return kZoscOk;
    case zoscFourCC("iptg"): SetPostGainBase(number(0)); return kZoscOk;
    case zoscFourCC("mute"): SetMute(valueSize >= 1 && value[0] != 0); return kZoscOk;
    case zoscFourCC("spkg"): SetSpeakerGain(BusWord(value, valueSize, 0), number(1)); return kZoscOk;
    case zoscFourCC("abus"):
      AttachToBus(BusPointer<zoscBus>(value, valueSize), BusPointerValue(value, valueSize));
      return kZoscOk;
    case zoscFourCC("afx "):
      AttachEffect(BusPointer<zoscEffectSlot>(value, valueSize), BusPointerValue(value, valueSize));
      return kZoscOk;
    default: return zoscObject::OnCommand(code, value, valueSize);
  }
}

zoscResult zoscMakeBus(zoscBusDesc* desc, zoscBus** out) {
  if (out != nullptr) *out = nullptr;
  auto* bus = zoscNew<zoscBus>();
  if (bus == nullptr) return kZoscOutOfMemory;
  if (const zoscResult made = bus->Create(desc); made != kZoscOk) {
    zoscDestroyObject(bus);
    return made;
  }
  zoscAppendToList(kZoscListBuses, bus);
  if (out != nullptr) *out = bus;
  return kZoscOk;
}

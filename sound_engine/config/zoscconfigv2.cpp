#include "config/zoscconfigv2.h"

#include <cmath>
#include <cstring>
#include <new>

#include "memory/zoscmemory.h"
#include "object/zoscdefaultdescs.h"
#include "object/zoscengine.h"

namespace {

constexpr uint32_t kConfigV2NameSlot = 8;
constexpr uint32_t kConfigV2SpeakerNameSlot = 13;
// The largest counts whose generated names fit their slots.
constexpr uint32_t kConfigV2MaxBusGroups = 10000;
constexpr uint32_t kConfigV2MaxPlainGroups = 100;
constexpr uint32_t kConfigV2MaxCompressors = 1000;
constexpr uint32_t kConfigV2MaxSpeakerSets = 100;
constexpr uint32_t kConfigV2PauseIndex = 0x20000000u;
constexpr uint32_t kConfigV2MuteIndex = 0x20000001u;
constexpr uint32_t kConfigV2PlainIndexBase = 0x10000000u;
constexpr int kConfigV2Channels = 6;

void** ConfigV2Cache(uint32_t count) {
  if (count == 0) return nullptr;
  auto** cache = static_cast<void**>(zoscAlloc(sizeof(void*) * count));
  if (cache != nullptr) std::memset(cache, 0, sizeof(void*) * count);
  return cache;
}

void ConfigV2FreeCache(void** cache, uint32_t count) {
  if (cache == nullptr) return;
  for (uint32_t i = 0; i < count; ++i) zoscFree(cache[i]);
  zoscFree(cache);
}

// "<prefix><n>" with at least two digits; the counts are bounded so that
// every name fits its slot.
void ConfigV2Name(char* slot, const char* prefix, uint32_t n) {
  char digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  if (count < 2) digits[count++] = '0';
  size_t at = std::strlen(prefix);
  std::memcpy(slot, prefix, at);
  while (count > 0) slot[at++] = digits[--count];
  slot[at] = '\0';
}

// Seconds to whole milliseconds, truncated toward zero.
uint32_t ConfigV2Milliseconds(float seconds) {
  const double ms = static_cast<double>(seconds) * 1000.0;
  if (!(ms > -2147483648.0) || !(ms < 4294967296.0)) return 0;
  return static_cast<uint32_t>(static_cast<int64_t>(ms));
}

}  // namespace

zoscConfigV2::zoscConfigV2() {
  zoscInitBusDesc(&buses_[0]);
  buses_[0].header = {"MasterBus", 0, sizeof(zoscBusDesc)};
  buses_[0].outputBus = -1;
  buses_[0].channelCount = 0;
  zoscInitBusDesc(&buses_[1]);
  buses_[1].header = {"FxBus", 1, sizeof(zoscBusDesc)};
  buses_[1].outputBus = 0;
  buses_[1].effect = 0;
  buses_[1].channelCount = 0;
  zoscInitFxPresetDesc(&reverb_);
  reverb_.header = {"LightReverb", 0, sizeof(zoscFxPresetDesc)};
  reverb_.effectType = "LightReverb";
}

zoscConfigV2::~zoscConfigV2() {
  ConfigV2FreeCache(groups_, groupCount_);
  ConfigV2FreeCache(compressors_, compressorCount_);
  ConfigV2FreeCache(speakerSets_, speakerSetCount_);
  zoscFree(groupNames_);
  zoscFree(compressorNames_);
  zoscFree(speakerSetNames_);
}

zoscResult zoscConfigV2::Load(const void* image, uint32_t size) {
  image_ = zoscImageView(image, size);
  if (!image_.Fits(0, 4) || std::memcmp(image_.Data(), "zosc", 4) != 0) return kZoscReaderBadFile;
  if (!image_.Fits(0, 64)) return kZoscReaderBadFile;
  common_ = image_.U32(12);
  busGroups_ = image_.U32(16);
  busGroupTable_ = image_.U32(20);
  plainGroups_ = image_.U32(40);
  plainGroupTable_ = image_.U32(44);
  speakerSetCount_ = image_.U32(48);
  speakerSetTable_ = image_.U32(52);
  compressorCount_ = image_.U32(56);
  compressorTable_ = image_.U32(60);
  const bool fits = image_.FitsArray(common_, 5, 4) && image_.FitsArray(busGroupTable_, busGroups_, 16) &&
                    image_.FitsArray(plainGroupTable_, plainGroups_, 16) &&
                    image_.FitsArray(speakerSetTable_, speakerSetCount_, 32) &&
                    image_.FitsArray(compressorTable_, compressorCount_, 32);
  const bool namesFit = busGroups_ <= kConfigV2MaxBusGroups && plainGroups_ <= kConfigV2MaxPlainGroups &&
                        compressorCount_ <= kConfigV2MaxCompressors && speakerSetCount_ <= kConfigV2MaxSpeakerSets;
  if (!fits || !namesFit) {
    busGroups_ = plainGroups_ = compressorCount_ = speakerSetCount_ = 0;
    return kZoscReaderBadFile;
  }
  groupCount_ = busGroups_ + plainGroups_ + 2;
  groups_ = ConfigV2Cache(groupCount_);
  if (groups_ == nullptr) return kZoscOutOfMemory;
  const uint32_t named = busGroups_ + plainGroups_;
  if (named != 0) {
    groupNames_ = static_cast<char*>(zoscAlloc(size_t{kConfigV2NameSlot} * named));
    if (groupNames_ == nullptr) return kZoscOutOfMemory;
    for (uint32_t i = 0; i < busGroups_; ++i) {
      ConfigV2Name(groupNames_ + kConfigV2NameSlot * i, "BUS", i);
    }
    for (uint32_t i = 0; i < plainGroups_; ++i) {
      ConfigV2Name(groupNames_ + kConfigV2NameSlot * (busGroups_ + i), "GROUP", i);
    }
  }
  if (compressorCount_ != 0) {
    compressors_ = ConfigV2Cache(compressorCount_);
    compressorNames_ = static_cast<char*>(zoscAlloc(size_t{kConfigV2NameSlot} * compressorCount_));
    if (compressors_ == nullptr || compressorNames_ == nullptr) return kZoscOutOfMemory;
    for (uint32_t i = 0; i < compressorCount_; ++i) {
      ConfigV2Name(compressorNames_ + kConfigV2NameSlot * i, "COMP", i);
    }
  }
  if (speakerSetCount_ != 0) {
    speakerSets_ = ConfigV2Cache(speakerSetCount_);
    speakerSetNames_ = static_cast<char*>(zoscAlloc(size_t{kConfigV2SpeakerNameSlot} * speakerSetCount_));
    if (speakerSets_ == nullptr || speakerSetNames_ == nullptr) return kZoscOutOfMemory;
    for (uint32_t i = 0; i < speakerSetCount_; ++i) {
      ConfigV2Name(speakerSetNames_ + kConfigV2SpeakerNameSlot * i, "SPEAKERSET", i);
    }
  }
  return kZoscOk;
}

zoscResult zoscConfigV2::GetCommon(zoscCommonSettings* settings) {
  if (settings == nullptr) return kZoscNullPointer;
  if (!image_.FitsArray(common_, 5, 4)) return kZoscReaderBadFile;
  settings->levelOffsetDb = image_.F32(common_);
  settings->floorDb = image_.F32(common_ + 4);
  settings->kneeLevelDb = image_.F32(common_ + 12);
  settings->kneePosition = image_.F32(common_ + 16);
  return kZoscOk;
}

uint32_t zoscConfigV2::GetCount(uint32_t kind) {
  switch (kind) {
    case kZoscKindBus: return BusCount();
    case kZoscKindEffect: return EffectPresetCount();
    case kZoscKindSpeakerSet: return speakerSetCount_;
    case kZoscKindDucking: return compressorCount_;
    case kZoscKindGroup: return groups_ != nullptr ? groupCount_ : 0;
    default: return 0;
  }
}

zoscResult zoscConfigV2::GetItem(uint32_t kind, uint32_t index, void** out) {
  switch (kind) {
    case kZoscKindBus: return GetBus(index, reinterpret_cast<zoscBusDesc**>(out));
    case kZoscKindEffect: return GetEffectPreset(index, reinterpret_cast<zoscFxPresetDesc**>(out));
    case kZoscKindSpeakerSet: return GetSpeakerSet(index, reinterpret_cast<zoscSpeakerSetDesc**>(out));
    case kZoscKindDucking: return GetCompressor(index, reinterpret_cast<zoscDuckDesc**>(out));
    case kZoscKindGroup: return GetGroup(index, reinterpret_cast<zoscGroupDesc**>(out));
    default: return kZoscNotFound;
  }
}

zoscResult zoscConfigV2::FindIndex(uint32_t, const char*, int32_t* outIndex) {
  if (outIndex != nullptr) *outIndex = 0;
  return kZoscNotFound;
}

zoscResult zoscConfigV2::GetProperties(zoscConfigProperties*) { return kZoscReaderUnsupported; }

zoscResult zoscConfigV2::GetBus(uint32_t index, zoscBusDesc** out) {
  if (out == nullptr) return kZoscNullPointer;
  if (index >= BusCount()) return kZoscNotFound;
  *out = &buses_[index];
  return kZoscOk;
}

zoscResult zoscConfigV2::GetEffectPreset(uint32_t index, zoscFxPresetDesc** out) {
  if (out == nullptr) return kZoscNullPointer;
  if (index >= EffectPresetCount()) return kZoscNotFound;
  *out = &reverb_;
  return kZoscOk;
}

zoscResult zoscConfigV2::Cached(void** cache, uint32_t count, uint32_t index, void** out,
                                zoscResult (zoscConfigV2::*build)(uint32_t, void**)) {
  if (out == nullptr) return kZoscNullPointer;
  if (cache == nullptr || index >= count) return kZoscNotFound;
  lock_.Lock();
  zoscResult result = kZoscOk;
  if (cache[index] == nullptr) {
    void* desc = nullptr;
    result = (this->*build)(index, &desc);
    if (result == kZoscOk) cache[index] = desc;
  }
  *out = result == kZoscOk ? cache[index] : nullptr;
  lock_.Unlock();
  return result;
}

zoscResult zoscConfigV2::GetGroup(uint32_t index, zoscGroupDesc** out) {
  return Cached(groups_, groupCount_, index, reinterpret_cast<void**>(out), &zoscConfigV2::BuildGroup);
}

zoscResult zoscConfigV2::GetCompressor(uint32_t index, zoscDuckDesc** out) {
  return Cached(compressors_, compressorCount_, index, reinterpret_cast<void**>(out), &zoscConfigV2::BuildCompressor);
}

zoscResult zoscConfigV2::GetSpeakerSet(uint32_t index, zoscSpeakerSetDesc** out) {
  return Cached(speakerSets_, speakerSetCount_, index, reinterpret_cast<void**>(out), &zoscConfigV2::BuildSpeakerSet);
}

zoscResult zoscConfigV2::BuildGroup(uint32_t index, void** out) {
  void* memory = zoscAlloc(sizeof(zoscGroupDesc));
  if (memory == nullptr) return kZoscOutOfMemory;
  auto* group = new (memory) zoscGroupDesc();
  zoscInitGroupDesc(group);
  group->header.size = sizeof(zoscGroupDesc);
  if (index < busGroups_) {
    const uint64_t entry = busGroupTable_ + uint64_t{index} * 16;
    group->header.name = groupNames_ + kConfigV2NameSlot * index;
    group->header.index = index;
    group->volumeDb = image_.F32(entry + 4);
    group->parentGroup = index == 0 ? -1 : image_.I32(entry);
  } else if (index < busGroups_ + plainGroups_) {
    const uint32_t plain = index - busGroups_;
    const uint64_t entry = plainGroupTable_ + uint64_t{plain} * 16;
    group->header.name = groupNames_ + kConfigV2NameSlot * index;
    group->header.index = kConfigV2PlainIndexBase + plain;
    group->voiceLimit = image_.U32(entry);
    group->stealMode = image_.U32(entry + 4) != 0 ? 1 : 0;
  } else if (index == busGroups_ + plainGroups_) {
    group->header.name = "Pause";
    group->header.index = kConfigV2PauseIndex;
  } else {
    group->header.name = "HUD_Mute";
    group->header.index = kConfigV2MuteIndex;
  }
  *out = group;
  return kZoscOk;
}

zoscResult zoscConfigV2::BuildCompressor(uint32_t index, void** out) {
  const uint64_t entry = compressorTable_ + uint64_t{index} * 32;
  void* memory = zoscAlloc(sizeof(zoscDuckDesc));
  if (memory == nullptr) return kZoscOutOfMemory;
  auto* duck = new (memory) zoscDuckDesc();
  zoscInitDuckDesc(duck);
  duck->header = {compressorNames_ + kConfigV2NameSlot * index, index, sizeof(zoscDuckDesc)};
  duck->mode = 0;
  duck->watchedGroup = image_.I32(entry);
  duck->targetGroup = image_.I32(entry + 4);
  duck->thresholdDb = image_.F32(entry + 8);
  duck->attackMs = ConfigV2Milliseconds(image_.F32(entry + 12));
  duck->releaseMs = ConfigV2Milliseconds(image_.F32(entry + 16));
  duck->depthDb = image_.F32(entry + 20);
  duck->fromCompressor = 1;
  *out = duck;
  return kZoscOk;
}

zoscResult zoscConfigV2::BuildSpeakerSet(uint32_t index, void** out) {
  const uint64_t entry = speakerSetTable_ + uint64_t{index} * 32;
  const size_t bytes = sizeof(zoscSpeakerSetDesc) + sizeof(zoscSpeaker) * kConfigV2Channels;
  void* memory = zoscAlloc(bytes);
  if (memory == nullptr) return kZoscOutOfMemory;
  auto* set = new (memory) zoscSpeakerSetDesc();
  zoscInitSpeakerSetDesc(set);
  set->header = {speakerSetNames_ + kConfigV2SpeakerNameSlot * index, index + 1, static_cast<uint32_t>(bytes)};
  auto* speakers = reinterpret_cast<zoscSpeaker*>(set + 1);
  bool frontLeft = false, frontRight = false, rearLeft = false, rearRight = false;
  uint32_t count = 0;
  for (int channel = 0; channel < kConfigV2Channels; ++channel) {
    const int32_t angle = image_.I32(entry + 4 * channel);
    if (angle <= -180) continue;
    int32_t role = kZoscRoleNone;
    if (angle >= -90 && angle < 0) {
      role = frontLeft ? 4 : 0;
      if (frontLeft) rearLeft = true;
      frontLeft = true;
    } else if (angle < -90) {
      // A second rear speaker on one side has no role; it is placed by its angle.
      if (!rearLeft) role = 4;
      rearLeft = true;
    } else if (angle == 0) {
      role = channel;
    } else if (angle <= 90) {
      role = frontRight ? 5 : 1;
      if (frontRight) rearRight = true;
      frontRight = true;
    } else {
      if (!rearRight) role = 5;
      rearRight = true;
    }
    new (&speakers[count]) zoscSpeaker();
    speakers[count++] = {static_cast<uint32_t>(channel), role, static_cast<float>(angle)};
  }
  set->speakerCount = count;
  set->speakers = count != 0 ? speakers : nullptr;
  *out = set;
  return kZoscOk;
}

#include "config/zoscbankv2.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "memory/zoscmemory.h"
#include "object/zoscdefaultdescs.h"
#include "object/zoscengine.h"
#include "object/zoscobject.h"

namespace {

constexpr uint32_t kBankV2NameSlot = 16;
constexpr uint32_t kBankV2StreamedHeadLimit = 0x10000;
constexpr uint32_t kBankV2MaxGroups = 10;
constexpr uint32_t kBankV2MaxBusGroups = 7;
constexpr uint32_t kBankV2PlainGroupBase = 0x10000000u;
constexpr uint32_t kBankV2GraphBase = 0x10000000u;
constexpr int32_t kBankV2NormalPriority = 1000;

// Record fields (offsets within a 188-byte record).
constexpr uint32_t kBankV2ToneIndex = 8;
constexpr uint32_t kBankV2DataSize = 20;
constexpr uint32_t kBankV2DataOffset = 24;
constexpr uint32_t kBankV2ChainCount = 44;
constexpr uint32_t kBankV2ChainNext = 48;
constexpr uint32_t kBankV2Chance = 116;
constexpr uint32_t kBankV2Condition = 120;

}  // namespace

zoscBankV2::~zoscBankV2() {
  Unload();
  index_.Clear();
}

bool zoscBankV2::Recognises(const void* image, uint32_t size) {
  const zoscImageView view(image, size);
  return view.Fits(0, 8) && view.U8(1) == 2 && view.U8(2) == 1 && view.U8(3) == 0 && view.U32(4) == 0;
}

void zoscBankV2::Unload() {
  if (records_ != nullptr) {
    for (uint32_t i = 0; i < toneCount_; ++i) {
      // A plain tone shares its record with its waveform index.
      if (records_[i] != records_[toneCount_ + i]) zoscFree(records_[i]);
    }
    for (uint32_t i = 0; i < toneCount_; ++i) zoscFree(records_[toneCount_ + i]);
    zoscFree(records_);
  }
  zoscFree(toneNames_);
  index_.Clear();
  if (ownsImage_) zoscFree(const_cast<uint8_t*>(image_.Data()));
  records_ = nullptr;
  toneNames_ = nullptr;
  ownsImage_ = blockNames_ = false;
  image_ = {};
  names_ = {};
  bankId_ = toneCount_ = dataBase_ = bankSize_ = nameStride_ = 0;
  name_ = nullptr;
}

zoscResult zoscBankV2::Load(const void* image, uint32_t size, const void* nameBlock, uint32_t nameBlockSize,
                            bool ownsImage, const void*, uint32_t) {
  const bool streamed = streamed_;
  Unload();
  streamed_ = streamed;
  image_ = zoscImageView(image, size);
  ownsImage_ = ownsImage;
  if (!Recognises(image, size)) return kZoscReaderBadFile;
  bankId_ = image_.U32(8);
  const uint32_t count = image_.U32(12);
  dataBase_ = image_.U32(16);
  if (!image_.FitsArray(32, count, 4) || !image_.Fits(0, 36 + uint64_t{count} * 4)) return kZoscReaderShortData;
  uint64_t bankSize = dataBase_;
  for (uint32_t r = 0; r < count; ++r) {
    const uint64_t record = Record(r);
    if (!image_.Fits(record, kRecordBytes)) return kZoscReaderShortData;
    const uint64_t end =
        uint64_t{dataBase_} + image_.U32(record + kBankV2DataOffset) + image_.U32(record + kBankV2DataSize);
    // Every tone's data lies in the image (the last one gives the bank's size).
    if (!streamed_ && end > size) return kZoscReaderShortData;
    if (r + 1 == count) bankSize = end;
  }
  if (streamed_ ? dataBase_ > kBankV2StreamedHeadLimit : bankSize > size) return kZoscReaderShortData;
  bankSize_ = static_cast<uint32_t>(bankSize);
  toneCount_ = count;
  if (count != 0) {
    records_ = static_cast<zoscToneDesc**>(zoscAlloc(sizeof(zoscToneDesc*) * 2 * size_t{count}));
    if (records_ == nullptr) {
      toneCount_ = 0;
      return kZoscOutOfMemory;
    }
    std::memset(records_, 0, sizeof(zoscToneDesc*) * 2 * size_t{count});
  }
  if (nameBlock != nullptr) {
    names_ = zoscImageView(nameBlock, nameBlockSize);
    if (!names_.Fits(0, 24)) return kZoscReaderShortData;
    nameStride_ = names_.U32(16) + names_.U32(20);
    blockNames_ = names_.U32(0) == 1;
    for (uint32_t t = 0; t < count; ++t) {
      if (BlockToneName(t) == nullptr) return kZoscReaderShortData;
    }
  }
  if (blockNames_) {
    name_ = names_.CName(32);
    if (name_ == nullptr) return kZoscReaderShortData;
  } else {
    std::snprintf(bankName_, sizeof(bankName_), "BANK%03u", bankId_);
    name_ = bankName_;
    if (count != 0) {
      toneNames_ = static_cast<char*>(zoscAlloc(size_t{kBankV2NameSlot} * count));
      if (toneNames_ == nullptr) return kZoscOutOfMemory;
      for (uint32_t t = 0; t < count; ++t) {
        std::snprintf(toneNames_ + size_t{kBankV2NameSlot} * t, kBankV2NameSlot, "TONE%03u", t);
      }
    }
  }
  if (nameBlock != nullptr) {
    if (zoscResult r = index_.Reserve(count); r != kZoscOk) return r;
    for (uint32_t t = 0; t < count; ++t) index_.Add(BlockToneName(t), static_cast<int32_t>(t));
  }
  return kZoscOk;
}

const char* zoscBankV2::BlockToneName(uint32_t toneIndex) const {
  return names_.CName(64 + uint64_t{toneIndex} * nameStride_);
}

const char* zoscBankV2::ToneName(uint32_t r) const {
  if (blockNames_) return BlockToneName(image_.U32(Record(r) + kBankV2ToneIndex));
  return toneNames_ + size_t{kBankV2NameSlot} * r;
}

zoscToneDesc* zoscBankV2::Cached(uint32_t index) {
  lock_.Lock();
  zoscToneDesc* tone = records_[index];
  lock_.Unlock();
  return tone;
}

zoscToneDesc* zoscBankV2::Publish(uint32_t index, zoscToneDesc* tone) {
  lock_.Lock();
  if (records_[index] == nullptr) {
    records_[index] = tone;
  } else if (records_[index] != tone) {
    // Another thread built it meanwhile: its record stays.
    zoscFree(tone);
  }
  tone = records_[index];
  lock_.Unlock();
  return tone;
}

zoscResult zoscBankV2::Waveform(uint32_t r, zoscToneDesc** out) {
  if (zoscToneDesc* cached = Cached(toneCount_ + r); cached != nullptr) {
    *out = cached;
    return kZoscOk;
  }
  const uint64_t record = Record(r);
  const char* name = ToneName(r);
  if (name == nullptr) return kZoscReaderShortData;
  const size_t groupsAt = sizeof(zoscToneDesc);
  const size_t sendsAt = groupsAt + sizeof(uint32_t) * kBankV2MaxGroups;
  const size_t waveAt = sendsAt + sizeof(zoscToneSend) * 2;
  const size_t bytes = waveAt + sizeof(zoscToneWaveform);
  void* memory = zoscAlloc(bytes);
  if (memory == nullptr) return kZoscOutOfMemory;
  std::memset(memory, 0, bytes);
  auto* tone = new (memory) zoscToneDesc();
  zoscInitToneDesc(tone);
  uint8_t* tail = static_cast<uint8_t*>(memory);
  tone->name = name;
  tone->toneIndex = image_.I32(record + kBankV2ToneIndex);
  tone->size = static_cast<uint32_t>(bytes);
  tone->type = kZoscToneWaveform;
  auto* wave = new (tail + waveAt) zoscToneWaveform();
  const uint64_t data = uint64_t{dataBase_} + image_.U32(record + kBankV2DataOffset);
  // A streamed image holds only the head: the pointer keeps the data's
  // distance from the image start and is not read.
  wave->data = reinterpret_cast<const uint8_t*>(reinterpret_cast<uintptr_t>(image_.Data()) + data);
  wave->size = image_.U32(record + kBankV2DataSize);
  tone->typeData = wave;
  tone->volumeDb = image_.F32(record + 52);
  tone->pannerLevelDb = image_.F32(record + 56);
  tone->pitchCents = static_cast<float>(image_.I32(record + 60));
  tone->pan = image_.F32(record + 64);
  tone->stereoWidth = image_.F32(record + 68);
  tone->delayMs = image_.I32(record + 76);
  tone->lowPass = image_.F32(record + 88);
  tone->highPass = image_.F32(record + 92);
  tone->attackMs = image_.I32(record + 128);
  tone->releaseMs = image_.I32(record + 144);
  for (int w = 0; w < 4; ++w) tone->userWords[w] = image_.U32(record + 172 + 4 * w);
  tone->speakerSet = image_.I32(record + 184);
  const int32_t priority = image_.I32(record + 112);
  tone->priority = priority > kBankV2NormalPriority ? 3 : priority < kBankV2NormalPriority ? 1 : 2;

  // Groups: the bus group, the plain group, the pause and music-mute groups.
  auto* groups = reinterpret_cast<uint32_t*>(tail + groupsAt);
  uint32_t groupCount = 0;
  const int32_t busGroup = image_.I32(record + 96);
  if (zoscFindById(kZoscListGroups, busGroup) != nullptr && groupCount < kBankV2MaxBusGroups) {
    groups[groupCount++] = static_cast<uint32_t>(busGroup);
  }
  const int32_t plainGroup = static_cast<int32_t>(image_.U32(record + 100) + kBankV2PlainGroupBase);
  if (zoscFindById(kZoscListGroups, plainGroup) != nullptr) groups[groupCount++] = static_cast<uint32_t>(plainGroup);
  const uint32_t flags = image_.U32(record + 124);
  const zoscEngineState& engine = zoscEngine();
  if ((flags & 1u) != 0 && engine.pauseGroup != nullptr) {
    groups[groupCount++] = static_cast<uint32_t>(engine.pauseGroup->Id());
  }
  if ((flags & 2u) != 0 && engine.musicMuteGroup != nullptr) {
    groups[groupCount++] = static_cast<uint32_t>(engine.musicMuteGroup->Id());
  }
  tone->groupCount = groupCount;
  tone->groups = groupCount != 0 ? groups : nullptr;

  auto* sends = reinterpret_cast<zoscToneSend*>(tail + sendsAt);
  new (&sends[0]) zoscToneSend();
  uint32_t sendCount = 1;
  if (zoscFindByName(kZoscListBuses, "FxBus") != nullptr) {
    new (&sends[1]) zoscToneSend();
    sends[1].bus = 1;
    sends[1].levelDb = image_.F32(record + 108);
    sendCount = 2;
  }
  tone->sendCount = sendCount;
  tone->sends = sends;
  tone->attenuationGraph = static_cast<int32_t>(image_.U32(record + 84) + kBankV2GraphBase);
  tone->bankTag = kZoscToneBankTag;
  *out = Publish(toneCount_ + r, tone);
  return kZoscOk;
}

zoscResult zoscBankV2::Sequence(uint32_t t, zoscToneDesc** out) {
  const uint64_t record = Record(t);
  const uint32_t chained = image_.U32(record + kBankV2ChainCount);
  // A chain names at most every other record once more.
  if (chained >= toneCount_) return kZoscReaderShortData;
  const uint32_t entries = chained + 1;
  uint32_t members[64];
  uint32_t* chain = entries <= 64 ? members : static_cast<uint32_t*>(zoscAlloc(sizeof(uint32_t) * entries));
  if (chain == nullptr) return kZoscOutOfMemory;
  zoscResult result = kZoscOk;
  chain[0] = t;
  for (uint32_t k = 1; k < entries && result == kZoscOk; ++k) {
    chain[k] = image_.U32(Record(chain[k - 1]) + kBankV2ChainNext);
    if (chain[k] >= toneCount_) result = kZoscReaderShortData;
  }
  zoscToneDesc* first = nullptr;
  for (uint32_t k = 0; k < entries && result == kZoscOk; ++k) {
    zoscToneDesc* member = nullptr;
    result = Waveform(chain[k], &member);
    if (k == 0) first = member;
  }
  const char* name = result == kZoscOk ? ToneName(t) : nullptr;
  const size_t listAt = sizeof(zoscToneDesc);
  const size_t entriesAt = listAt + sizeof(zoscToneContainer);
  const size_t bytes = entriesAt + sizeof(zoscToneSequenceEntry) * entries;
  void* memory = result == kZoscOk ? zoscAlloc(bytes) : nullptr;
  if (result == kZoscOk && memory == nullptr) result = kZoscOutOfMemory;
  if (result == kZoscOk) {
    std::memset(memory, 0, bytes);
    auto* tone = new (memory) zoscToneDesc();
    zoscInitToneDesc(tone);
    uint8_t* tail = static_cast<uint8_t*>(memory);
    tone->name = name;
    tone->toneIndex = image_.I32(record + kBankV2ToneIndex);
    tone->size = static_cast<uint32_t>(bytes);
    tone->type = kZoscToneSequence;
    auto* list = new (tail + listAt) zoscToneContainer();
    auto* items = reinterpret_cast<zoscToneSequenceEntry*>(tail + entriesAt);
    for (uint32_t k = 0; k < entries; ++k) {
      const uint64_t member = Record(chain[k]);
      new (&items[k]) zoscToneSequenceEntry();
      items[k].unused = k == 0 ? 0 : k - 1;
      items[k].condition = image_.U32(member + kBankV2Condition);
      items[k].chance = static_cast<float>(image_.I32(member + kBankV2Chance)) * 0.01f;
      items[k].toneIndex = toneCount_ + chain[k];
    }
    list->words[0] = entries;
    list->words[1] = 0;
    list->entries = items;
    tone->typeData = list;
    for (int w = 0; w < 4; ++w) tone->userWords[w] = first->userWords[w];
    tone->bankTag = kZoscToneBankTag;
    *out = Publish(t, tone);
  }
  if (chain != members) zoscFree(chain);
  return result;
}

zoscResult zoscBankV2::GetTone(uint32_t index, zoscToneDesc** out) {
  if (out == nullptr) return kZoscNullPointer;
  *out = nullptr;
  if (uint64_t{index} >= 2 * uint64_t{toneCount_}) return kZoscNotFound;
  // Records are built outside the reader's lock: a build looks up groups
  // and buses under the object-list lock, which the output thread may hold
  // while it asks for a tone. The lock only guards the cache.
  if (zoscToneDesc* cached = Cached(index); cached != nullptr) {
    *out = cached;
    return kZoscOk;
  }
  if (index >= toneCount_) return Waveform(index - toneCount_, out);
  const uint64_t record = Record(index);
  const uint32_t chained = image_.U32(record + kBankV2ChainCount);
  if (chained != 0 && chained != 0xffffffffu && image_.I32(record + kBankV2Chance) >= 100) {
    return Sequence(index, out);
  }
  zoscToneDesc* wave = nullptr;
  const zoscResult result = Waveform(index, &wave);
  if (result == kZoscOk) *out = Publish(index, wave);
  return result;
}

zoscResult zoscBankV2::FindTone(const char* name, int32_t* outIndex) {
  if (outIndex == nullptr) return kZoscNullPointer;
  *outIndex = -1;
  if (!index_.Ready()) return kZoscReaderUnsupported;
  *outIndex = index_.Find(name);
  return *outIndex < 0 ? kZoscNotFound : kZoscOk;
}

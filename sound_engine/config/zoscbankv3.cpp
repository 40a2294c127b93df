#include "config/zoscbankv3.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "core/zoscfourcc.h"
#include "memory/zoscmemory.h"
#include "mixer/zoscsoundformat.h"
#include "object/zoscdefaultdescs.h"

namespace {

constexpr uint32_t kBankV3Mask0Bits = 0x7fffffffu;
constexpr uint32_t kBankV3Mask1Bits = 0x003fffffu;
constexpr uint32_t kBankV3MoreMasks = 0x80000000u;
constexpr int kBankV3MaxInserts = 4;
constexpr uint8_t kBankV3NoName = 0xff;
constexpr uint32_t kBankV3GraphBase = 0x10000000u;

constexpr char kBankV3ChunkIds[][5] = {"PROP", "BINF", "DTON", "TONE", "MARK", "PACK", "GRP "};

template <typename T>
T* BankV3At(void* record, size_t offset) {
  return reinterpret_cast<T*>(static_cast<uint8_t*>(record) + offset);
}

size_t BankV3NameBytes(const char* name) { return (std::strlen(name) + 1 + 3) & ~size_t{3}; }

}  // namespace

zoscBankV3::~zoscBankV3() {
  Unload();
  names_.Clear();
}

void zoscBankV3::Unload() {
  if (tones_ != nullptr) {
    for (uint32_t i = 0; i < toneCount_; ++i) zoscFree(tones_[i]);
    zoscFree(tones_);
  }
  if (defaults_ != nullptr) {
    for (uint32_t i = 0; i < defaultCount_; ++i) zoscFree(defaults_[i]);
    zoscFree(defaults_);
  }
  zoscFree(nameCopy_);
  names_.Clear();
  if (ownsImage_) {
    zoscFree(const_cast<uint8_t*>(image_.Data()));
    zoscFree(const_cast<uint8_t*>(external_.Data()));
  }
  tones_ = nullptr;
  defaults_ = nullptr;
  nameCopy_ = nullptr;
  toneCount_ = defaultCount_ = 0;
  ownsImage_ = false;
  image_ = {};
  external_ = {};
  name_ = nullptr;
  bankId_ = bankSize_ = 0;
  properties_ = {};
  for (Chunk& chunk : chunks_) chunk = {};
}

zoscResult zoscBankV3::Load(const void* image, uint32_t size, const void*, uint32_t, bool ownsImage,
                            const void* external, uint32_t externalSize) {
  const bool streamed = streamed_;
  Unload();
  streamed_ = streamed;
  image_ = zoscImageView(image, size);
  ownsImage_ = ownsImage;
  if (external != nullptr) external_ = zoscImageView(external, externalSize);
  if (!image_.Fits(0, 16) || image_.U32(0) != zoscFourCC("ZOS3") || image_.U32(8) != zoscFourCC("BANK") ||
      image_.U32(12) != zoscFourCC("TOC ")) {
    return kZoscReaderBadFile;
  }
  if (zoscResult r = IndexChunks(); r != kZoscOk) return r;
  if (!external_.Empty()) {
    if (zoscResult r = FindExternal(); r != kZoscOk) return r;
  } else if (!chunks_[kPack].present) {
    return kZoscReaderShortData;
  }
  bankSize_ = image_.U32(4) + 8;
  if (zoscResult r = ReadProperties(); r != kZoscOk) return r;
  if (zoscResult r = ReadBankInfo(); r != kZoscOk) return r;

  if (const Chunk& dton = chunks_[kDton]; dton.present) {
    if (!image_.Fits(dton.payload, 4)) return kZoscReaderShortData;
    const uint32_t count = image_.U32(dton.payload);
    if (!image_.FitsArray(dton.payload + 4, count, 8)) return kZoscReaderShortData;
    if (count != 0) {
      defaults_ = static_cast<zoscToneDesc**>(zoscAlloc(sizeof(zoscToneDesc*) * count));
      if (defaults_ == nullptr) return kZoscOutOfMemory;
      std::memset(defaults_, 0, sizeof(zoscToneDesc*) * count);
      defaultCount_ = count;
    }
    zoscToneDesc base;
    zoscInitToneDesc(&base);
    for (uint32_t i = 0; i < count; ++i) {
      if (zoscResult r = BuildRecord(RecordAt(dton.payload, i), base, -1, &defaults_[i]); r != kZoscOk) return r;
    }
  }
  if (const Chunk& tone = chunks_[kTone]; tone.present) {
    if (!chunks_[kDton].present) return kZoscReaderShortData;
    if (!image_.Fits(tone.payload, 4)) return kZoscReaderShortData;
    const uint32_t count = image_.U32(tone.payload);
    if (!image_.FitsArray(tone.payload + 4, count, 8)) return kZoscReaderShortData;
    if (count != 0) {
      tones_ = static_cast<zoscToneDesc**>(zoscAlloc(sizeof(zoscToneDesc*) * count));
      if (tones_ == nullptr) return kZoscOutOfMemory;
      std::memset(tones_, 0, sizeof(zoscToneDesc*) * count);
      toneCount_ = count;
    }
    if (zoscResult r = names_.Reserve(count); r != kZoscOk) return r;
    for (uint32_t i = 0; i < count; ++i) {
      const uint64_t record = RecordAt(tone.payload, i);
      Fields fields;
      if (!image_.Fits(record, 4) || image_.U32(record) >= defaultCount_) return kZoscReaderShortData;
      if (zoscResult r = ParseFields(record, &fields); r != kZoscOk) return r;
      // Every tone is found by its name.
      if ((fields.mask0 & 1u) == 0 || image_.U8(fields.at0[0]) == kBankV3NoName) return kZoscReaderShortData;
      names_.Add(image_.CName(fields.at0[0] + 1), static_cast<int32_t>(i));
    }
  }
  return kZoscOk;
}

zoscResult zoscBankV3::IndexChunks() {
  if (!image_.Fits(16, 8)) return kZoscReaderShortData;
  const uint32_t tocBytes = image_.U32(16);
  const uint32_t chunkCount = image_.U32(20);
  if (!image_.FitsArray(24, chunkCount, 8) || !image_.Fits(20, tocBytes)) return kZoscReaderShortData;
  uint64_t at = 20 + uint64_t{tocBytes};
  for (uint32_t i = 0; i < chunkCount; ++i) {
    const uint32_t id = image_.U32(24 + uint64_t{i} * 8);
    const uint32_t chunkSize = image_.U32(28 + uint64_t{i} * 8);
    // A streamed bank holds only the head of its file: its waveform data
    // may run past the image.
    const bool streamedPack = streamed_ && id == zoscFourCC("PACK") && image_.Fits(at, 8);
    if (!image_.Fits(at, 8 + uint64_t{chunkSize}) && !streamedPack) return kZoscReaderShortData;
    for (int c = 0; c < kChunkCount; ++c) {
      if (id == zoscFourCC(kBankV3ChunkIds[c])) chunks_[c] = {true, at + 8, chunkSize};
    }
    at += 8 + uint64_t{chunkSize};
  }
  return kZoscOk;
}

zoscResult zoscBankV3::FindExternal() {
  const uint8_t* pack = nullptr;
  const uint8_t* offsets = nullptr;
  if (zoscFindBankPackChunk(external_.Data(), external_.Size(), &pack) != kZoscOk ||
      zoscFindBankOffsetChunk(external_.Data(), external_.Size(), &offsets) != kZoscOk) {
    return kZoscReaderBadBlock;
  }
  externalPack_ = static_cast<uint64_t>(pack - external_.Data()) + 8;
  const uint64_t offsetsAt = static_cast<uint64_t>(offsets - external_.Data());
  const uint32_t offsetBytes = external_.U32(offsetsAt + 4);
  if (!external_.Fits(offsetsAt + 8, offsetBytes)) return kZoscReaderShortData;
  externalOffsets_ = offsetsAt + 8;
  externalOffsetCount_ = offsetBytes / 8;
  return kZoscOk;
}

zoscResult zoscBankV3::ReadProperties() {
  const Chunk& prop = chunks_[kProp];
  if (!prop.present) return kZoscOk;
  if (!image_.Fits(prop.payload, 8)) return kZoscReaderShortData;
  uint32_t version = 0;
  zoscConfigProperties properties;
  const int64_t end = zoscWalkMaskedFields(image_, prop.payload + 8, image_.U32(prop.payload + 4),
                                           [&](uint32_t bit, uint64_t at) -> int64_t {
                                             switch (bit) {
                                               case 0: version = image_.U32(at); return 4;
                                               case 4:
                                                 properties.firstString = image_.CName(at + 1);
                                                 return zoscShortStringBytes(image_, at);
                                               case 5: properties.firstNumber = image_.U32(at); return 4;
                                               case 6: properties.secondNumber = image_.U32(at); return 4;
                                               case 7:
                                                 properties.secondString = image_.CName(at + 1);
                                                 return zoscShortStringBytes(image_, at);
                                               default: return 0;
                                             }
                                           });
  if (end < 0) return kZoscReaderShortData;
  if ((version >> 16) != 3) return kZoscReaderBadVersion;
  properties_ = properties;
  return kZoscOk;
}

zoscResult zoscBankV3::ReadBankInfo() {
  const Chunk& info = chunks_[kBinf];
  if (!info.present) return kZoscOk;
  if (!image_.Fits(info.payload, 8)) return kZoscReaderShortData;
  const char* name = nullptr;
  uint32_t id = 0;
  const int64_t end = zoscWalkMaskedFields(image_, info.payload + 8, image_.U32(info.payload + 4),
                                           [&](uint32_t bit, uint64_t at) -> int64_t {
                                             if (bit == 0) {
                                               if (image_.U8(at) == kBankV3NoName) return 4;
                                               name = image_.CName(at + 1);
                                               return zoscShortStringBytes(image_, at);
                                             }
                                             if (bit == 1) {
                                               id = image_.U32(at);
                                               return 4;
                                             }
                                             return 0;
                                           });
  if (end < 0) return kZoscReaderShortData;
  bankId_ = id;
  if (name != nullptr && streamed_) {
    const size_t bytes = std::strlen(name) + 1;
    nameCopy_ = static_cast<char*>(zoscAlloc(bytes));
    if (nameCopy_ == nullptr) return kZoscOutOfMemory;
    std::memcpy(nameCopy_, name, bytes);
    name = nameCopy_;
  }
  name_ = name;
  return kZoscOk;
}

uint64_t zoscBankV3::RecordAt(uint64_t listPayload, uint32_t index) const {
  return listPayload + image_.U32(listPayload + 4 + uint64_t{index} * 8);
}

zoscResult zoscBankV3::ParseFields(uint64_t record, Fields* fields) const {
  uint64_t at = record + 4;
  for (uint32_t word = 0;; ++word) {
    if (!image_.Fits(at, 4)) return kZoscReaderShortData;
    const uint32_t mask = image_.U32(at);
    if (word == 0) fields->mask0 = mask & kBankV3Mask0Bits;
    if (word == 1) fields->mask1 = mask & kBankV3Mask1Bits;
    at += 4;
    if ((mask & kBankV3MoreMasks) == 0) break;
  }
  const auto counted = [this](uint64_t field, uint64_t itemBytes) -> int64_t {
    if (!image_.Fits(field, 4)) return -1;
    return 4 + static_cast<int64_t>(itemBytes * image_.U32(field));
  };
  const int64_t afterFirst =
      zoscWalkMaskedFields(image_, at, fields->mask0, [&](uint32_t bit, uint64_t field) -> int64_t {
        fields->at0[bit] = field;
        switch (bit) {
          case 0: return image_.U8(field) == kBankV3NoName ? 4 : zoscShortStringBytes(image_, field);
          case 1: return image_.Fits(field, 8) ? 8 + int64_t{image_.U32(field + 4)} : -1;
          case 14:
          case 19: return counted(field, 4);
          case 15: return counted(field, 8);
          default: return 4;
        }
      });
  if (afterFirst < 0) return kZoscReaderShortData;
  const int64_t afterSecond = zoscWalkMaskedFields(image_, static_cast<uint64_t>(afterFirst), fields->mask1,
                                                   [&](uint32_t bit, uint64_t field) -> int64_t {
                                                     fields->at1[bit] = field;
                                                     switch (bit) {
                                                       case 8: return counted(field, 4);
                                                       case 18:
                                                       case 19: return counted(field, 8);
                                                       case 20: return 0;
                                                       default: return 4;
                                                     }
                                                   });
  return afterSecond < 0 ? kZoscReaderShortData : kZoscOk;
}

zoscResult zoscBankV3::BuildRecord(uint64_t record, const zoscToneDesc& base, int32_t toneIndex, zoscToneDesc** out) {
  Fields f;
  if (zoscResult r = ParseFields(record, &f); r != kZoscOk) return r;
  const auto has0 = [&](int bit) { return (f.mask0 & (1u << bit)) != 0; };
  const auto has1 = [&](int bit) { return (f.mask1 & (1u << bit)) != 0; };

  // First pass: the variable parts and their places in the tail.
  zoscDescLayout layout(sizeof(zoscToneDesc));
  const char* name = nullptr;
  size_t nameAt = 0;
  if (has0(0) && image_.U8(f.at0[0]) != kBankV3NoName) {
    name = image_.CName(f.at0[0] + 1);
    if (streamed_) nameAt = layout.Add(BankV3NameBytes(name));
  }
  int32_t type = base.type;
  size_t typeAt = 0;
  size_t entriesAt = 0;
  uint32_t entryCount = 0;
  uint32_t entryBytes = 0;
  const uint8_t* waveData = nullptr;
  bool isWave = false;
  uint32_t waveSize = 0;
  if (has0(1)) {
    const uint64_t block = f.at0[1];
    type = image_.I32(block);
    const uint32_t length = image_.U32(block + 4);
    if (type >= kZoscToneWaveform && type <= kZoscToneRandom) {
      if (length < 8) return kZoscReaderShortData;
      if (type == kZoscToneWaveform) {
        const uint32_t offset = image_.U32(block + 8);
        waveSize = image_.U32(block + 12);
        if (!external_.Empty()) {
          if (toneIndex >= 0) {
            const uint32_t tone = static_cast<uint32_t>(toneIndex);
            if (tone >= externalOffsetCount_) return kZoscReaderShortData;
            const uint64_t pair = externalOffsets_ + uint64_t{tone} * 8;
            waveSize = external_.U32(pair + 4);
            if (!external_.Fits(external_.U32(pair), waveSize)) return kZoscReaderShortData;
            waveData = external_.Data() + external_.U32(pair);
          }
        } else {
          const uint64_t data = chunks_[kPack].payload + offset;
          if (!streamed_ && !image_.Fits(data, waveSize)) return kZoscReaderShortData;
          // Streamed data lies in the file past the head; the pointer keeps
          // its distance from the image start and is not read.
          waveData = reinterpret_cast<const uint8_t*>(reinterpret_cast<uintptr_t>(image_.Data()) + data);
        }
        typeAt = layout.Add(sizeof(zoscToneWaveform));
        isWave = true;
        if (waveSize == 0) type = kZoscToneNone;
      } else {
        entryCount = image_.U32(block + (type == kZoscToneRandom ? 8 : 12));
        entryBytes = type == kZoscToneSwitch ? 8 : 16;
        if (uint64_t{entryCount} * entryBytes > length - 8) return kZoscReaderShortData;
        typeAt = layout.Add(sizeof(zoscToneContainer));
        entriesAt = layout.Add(size_t{entryCount} * entryBytes);
      }
    }
  }
  size_t groupsAt = 0, sendsAt = 0, extraAt = 0, variationAt = 0, markersAt = 0;
  if (has0(14)) groupsAt = layout.Add(4 * size_t{image_.U32(f.at0[14])});
  if (has0(15)) sendsAt = layout.Add(8 * size_t{image_.U32(f.at0[15])});
  if (has0(19)) extraAt = layout.Add(4 * size_t{image_.U32(f.at0[19])});
  const bool ownVariation = has0(21) && image_.I32(f.at0[21]) != -1;
  if (ownVariation) variationAt = layout.Add(kZoscToneVariationBytes);
  zoscToneMarkers markers = base.markers;
  if (has1(8)) {
    const uint32_t words = image_.U32(f.at1[8]);
    markers.offset = words > 0 ? image_.U32(f.at1[8] + 4) : 0;
    markers.tableBytes = words > 1 ? image_.U32(f.at1[8] + 8) : 0;
    markers.count = words > 2 ? image_.U32(f.at1[8] + 12) : 0;
  }
  const bool placeMarkers = chunks_[kMark].present && markers.count != 0;
  const uint64_t markerData = chunks_[kMark].payload + markers.offset;
  if (placeMarkers) {
    if (!image_.Fits(markerData, markers.tableBytes)) return kZoscReaderShortData;
    if (streamed_) markersAt = layout.Add(markers.tableBytes);
  }

  void* memory = zoscAlloc(layout.Size());
  if (memory == nullptr) return kZoscOutOfMemory;
  std::memset(memory, 0, layout.Size());
  auto* tone = new (memory) zoscToneDesc(base);

  // Second pass: the fields over the copied defaults, in bit order.
  if (name != nullptr) {
    if (streamed_) {
      char* copy = BankV3At<char>(tone, nameAt);
      std::memcpy(copy, name, std::strlen(name) + 1);
      name = copy;
    }
    tone->name = name;
  }
  if (has0(1)) {
    tone->type = type;
    const uint64_t block = f.at0[1];
    if (isWave) {
      auto* wave = new (BankV3At<void>(tone, typeAt)) zoscToneWaveform();
      wave->data = waveData;
      wave->size = waveSize;
      tone->typeData = wave;
    } else if (typeAt != 0) {
      auto* list = new (BankV3At<void>(tone, typeAt)) zoscToneContainer();
      uint8_t* entries = BankV3At<uint8_t>(tone, entriesAt);
      if (entryCount != 0) std::memcpy(entries, image_.Data() + block + 16, size_t{entryCount} * entryBytes);
      if (type == kZoscToneSwitch) {
        list->words[0] = image_.U32(block + 8);
        list->words[1] = entryCount;
      } else {
        list->words[0] = entryCount;
        list->words[1] = type == kZoscToneRandom ? image_.U32(block + 12) : 0;
      }
      list->entries = entryCount != 0 ? entries : nullptr;
      tone->typeData = list;
    }
  }
  const auto word0 = [&](int bit) { return image_.U32(f.at0[bit]); };
  const auto float0 = [&](int bit) { return image_.F32(f.at0[bit]); };
  if (has0(2)) tone->volumeDb = float0(2);
  if (has0(3)) tone->pan = float0(3);
  if (has0(4)) tone->pitchCents = float0(4);
  if (has0(5)) tone->lowPass = float0(5);
  if (has0(6)) tone->highPass = float0(6);
  if (has0(7)) tone->pannerLevelDb = float0(7);
  if (has0(8)) tone->pannerShape = float0(8);
  if (has0(9)) tone->spread = float0(9);
  if (has0(10)) tone->attackMs = static_cast<int32_t>(word0(10));
  if (has0(11)) tone->releaseMs = static_cast<int32_t>(word0(11));
  if (has0(12)) tone->delayMs = static_cast<int32_t>(word0(12));
  if (has0(13)) {
    const uint32_t v = word0(13);
    tone->priority = v >= 1 && v <= 5 ? v - 1 : 2;
  }
  if (has0(14)) {
    const uint32_t n = word0(14);
    auto* ids = BankV3At<uint32_t>(tone, groupsAt);
    for (uint32_t i = 0; i < n; ++i) ids[i] = image_.U32(f.at0[14] + 4 + uint64_t{i} * 4);
    tone->groupCount = n;
    tone->groups = n != 0 ? ids : nullptr;
  }
  if (has0(15)) {
    const uint32_t n = word0(15);
    auto* sends = BankV3At<zoscToneSend>(tone, sendsAt);
    for (uint32_t i = 0; i < n; ++i) {
      new (&sends[i]) zoscToneSend();
      sends[i].bus = image_.U32(f.at0[15] + 4 + uint64_t{i} * 8);
      sends[i].levelDb = image_.F32(f.at0[15] + 8 + uint64_t{i} * 8);
    }
    tone->sendCount = n;
    tone->sends = n != 0 ? sends : nullptr;
  }
  if (has0(16)) tone->attenuationGraph = static_cast<int32_t>(word0(16) + kBankV3GraphBase);
  if (has0(17)) tone->graphDistanceUnit = float0(17);
  if (has0(18)) tone->dopplerFactor = float0(18);
  if (has0(19)) {
    const uint32_t n = word0(19);
    auto* ids = BankV3At<uint32_t>(tone, extraAt);
    for (uint32_t i = 0; i < n; ++i) ids[i] = image_.U32(f.at0[19] + 4 + uint64_t{i} * 4);
    tone->extraIdCount = n;
    tone->extraIds = n != 0 ? ids : nullptr;
  }
  if (has0(20)) tone->stereoWidth = float0(20);
  if (has0(21)) {
    tone->randomizer = static_cast<int32_t>(word0(21));
    if (ownVariation) tone->variation = BankV3At<void>(tone, variationAt);
  }
  for (int w = 0; w < 4; ++w) {
    if (has0(22 + w)) tone->userWords[w] = word0(22 + w);
  }
  if (has0(26)) tone->channelMap = static_cast<int32_t>(word0(26));
  if (has0(27)) tone->toneValue27 = word0(27);
  if (has0(28)) tone->holdOffMs = word0(28);
  if (has0(29)) tone->panLock = word0(29) == 1 ? 1 : 0;
  if (has0(30)) tone->killMode = word0(30);

  const auto word1 = [&](int bit) { return image_.U32(f.at1[bit]); };
  if (has1(0)) tone->fixedRate = word1(0);
  if (has1(1)) tone->toneValue1_1 = word1(1);
  if (has1(2)) tone->fixedFrames = word1(2);
  if (has1(3)) tone->loopStart = word1(3);
  if (has1(4)) tone->loopEnd = word1(4);
  if (has1(5)) tone->maximumDistance = image_.F32(f.at1[5]);
  if (has1(6)) tone->startOffsetMs = static_cast<int32_t>(word1(6));
  if (has1(7)) tone->loopMode = word1(7) + 1;
  tone->markers = markers;
  if (placeMarkers) {
    if (streamed_) {
      uint8_t* copy = BankV3At<uint8_t>(tone, markersAt);
      if (markers.tableBytes != 0) std::memcpy(copy, image_.Data() + markerData, markers.tableBytes);
      tone->markers.markers = copy;
    } else {
      tone->markers.markers = image_.Data() + markerData;
    }
  }
  if (has1(9)) tone->maximumDurationMs = word1(9);
  if (has1(10)) tone->speakerSet = static_cast<int32_t>(word1(10));
  if (has1(11)) tone->instanceLimit = word1(11);
  if (has1(12)) tone->instanceStealMode = word1(12);
  if (has1(13)) tone->limitIndex = word1(13);
  if (has1(14)) tone->off3d = word1(14);
  if (has1(15)) tone->directivity = static_cast<int32_t>(word1(15));
  if (has1(16)) tone->virtualWhenInaudible = word1(16);
  if (has1(17)) tone->toneValue1_17 = word1(17);
  if (has1(18)) {
    const uint32_t n = word1(18);
    for (uint32_t i = 0; i < n && i < kBankV3MaxInserts; ++i) {
      tone->insertEffects[i] = image_.I32(f.at1[18] + 4 + uint64_t{i} * 8);
      tone->insertPresets[i] = image_.I32(f.at1[18] + 8 + uint64_t{i} * 8);
    }
  }
  if (has1(19)) {
    const uint32_t n = word1(19);
    for (uint32_t i = 0; i < n && i < kBankV3MaxInserts; ++i) {
      tone->effectCurveGraphs[i] = static_cast<int32_t>(image_.U32(f.at1[19] + 4 + uint64_t{i} * 8) + kBankV3GraphBase);
    }
  }
  tone->gameParameterGraph = has1(21) ? static_cast<int32_t>(word1(21) + kBankV3GraphBase) : -1;
  if (toneIndex >= 0) tone->toneIndex = toneIndex;
  tone->size = static_cast<uint32_t>(layout.Size());
  tone->bankTag = kZoscToneBankTag;
  *out = tone;
  return kZoscOk;
}

zoscResult zoscBankV3::GetTone(uint32_t index, zoscToneDesc** out) {
  if (out == nullptr) return kZoscNullPointer;
  *out = nullptr;
  if (index >= toneCount_) return kZoscNotFound;
  lock_.Lock();
  zoscResult result = kZoscOk;
  if (tones_[index] == nullptr) {
    const uint64_t record = RecordAt(chunks_[kTone].payload, index);
    zoscToneDesc* tone = nullptr;
    result = BuildRecord(record, *defaults_[image_.U32(record)], static_cast<int32_t>(index), &tone);
    if (result == kZoscOk) {
      if (tone->type == kZoscToneWaveform && !streamed_) {
        const auto* wave = static_cast<const zoscToneWaveform*>(tone->typeData);
        zoscUnscrambleChunkFile(const_cast<uint8_t*>(wave->data), wave->size);
      }
      tones_[index] = tone;
    }
  }
  *out = tones_[index];
  lock_.Unlock();
  return result;
}

zoscResult zoscBankV3::FindTone(const char* name, int32_t* outIndex) {
  if (outIndex == nullptr) return kZoscNullPointer;
  *outIndex = names_.Find(name);
  return *outIndex < 0 ? kZoscNotFound : kZoscOk;
}

zoscResult zoscBankV3::GetProperties(zoscConfigProperties* out) {
  if (out == nullptr) return kZoscNullPointer;
  *out = properties_;
  return properties_.firstString == nullptr ? kZoscReaderFailed : kZoscOk;
}

#include "render/zokxchunktrail.h"

#include <cstring>
#include <new>

#include "animation/zokxanmbase.h"
#include "animation/zokxchunkanm.h"
#include "animation/zokxeffectinterface.h"
#include "memory/zokxmemory.h"
#include "tgbin/zokxbinarystream.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbinparser.h"

namespace {

constexpr uint32_t kTrailRecordSize = 96;
constexpr uint32_t kResourceRecordSize = 32;
constexpr uint32_t kPositionShortSize = 32;
constexpr uint32_t kPositionLongSize = 48;
constexpr uint32_t kForceShortSize = 48;
constexpr uint32_t kForceLongSize = 64;
// Each timing table opens with four words that nothing reads.
constexpr uint32_t kTableLeadWords = 4;

// Entries are built before anything is read, so that what a short read
// leaves unread keeps its constructed values.
template <class T>
T* NewEntries(uint32_t count) {
  void* memory = zokxNewArray(sizeof(T) * count, __FILE__, __LINE__);
  if (memory == nullptr) return nullptr;
  T* entries = static_cast<T*>(memory);
  for (uint32_t i = 0; i < count; ++i) new (entries + i) T();
  return entries;
}

uint32_t Be32(const uint8_t* p) { return zokxReadBE32(p); }
uint32_t Raw32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
float BeFloat(const uint8_t* p) {
  const uint32_t w = zokxReadBE32(p);
  float f;
  std::memcpy(&f, &w, 4);
  return f;
}

// Skips a section whose array could not be allocated, keeping the payload
// in step.
void SkipSection(zokxBinaryStream* stream, uint32_t count, uint32_t recordSize) {
  stream->Seek(static_cast<int32_t>(count * recordSize), 1);
}

zokxChunkMapEntry* SecondEntry(zokxTgbinParser* parser, int32_t reference) {
  return reference != -1 ? parser->GetMapEntry(static_cast<uint32_t>(reference)) : nullptr;
}

}  // namespace

zokxChunkTrail::~zokxChunkTrail() { Free(); }

void zokxChunkTrail::Free() {
  zokxDelete(trails_);
  zokxDelete(resources_);
  zokxDelete(positions_);
  zokxDelete(forceFields_);
  zokxDelete(timingTables_);
  zokxDelete(timingWords_);
  trails_ = nullptr;
  resources_ = nullptr;
  positions_ = nullptr;
  forceFields_ = nullptr;
  timingTables_ = nullptr;
  timingWords_ = nullptr;
}

uint32_t zokxChunkTrail::Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) {
  const uint32_t start = stream->Tell();
  Free();
  header_ = Header{};
  uint8_t raw[sizeof(Header)];
  if (stream->Read(raw, sizeof raw) != sizeof raw) return stream->Tell() - start;
  for (int g = 0; g < 5; ++g) {
    const uint8_t* p = raw + 8 * g;
    header_.groups[g] = {Be32(p), zokxReadBE16(p + 4), zokxReadBE16(p + 6)};
  }
  const bool shortForm = version <= kLastShortVersion;
  if (LoadTrails(parser, stream) && LoadResources(parser, stream) && LoadPositions(parser, stream, !shortForm) &&
      LoadForceFields(parser, stream, !shortForm)) {
    LoadTiming(parser, stream, shortForm);
  }
  return stream->Tell() - start;
}

bool zokxChunkTrail::LoadTrails(zokxTgbinParser* parser, zokxBinaryStream* stream) {
  const uint32_t count = header_.groups[0].count;
  if (count == 0) return true;
  trails_ = NewEntries<zokxTrailEntry>(count);
  if (trails_ == nullptr) {
    SkipSection(stream, count, kTrailRecordSize);
    return true;
  }
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t r[kTrailRecordSize];
    if (stream->Read(r, sizeof r) != sizeof r) return false;
    zokxTrailEntry& e = trails_[i];
    e.reference = Be32(r);
    e.trailNumber = Be32(r + 4);
    zokxTrailParams& p = e.params;
    const uint8_t* b = r + 16;
    p.word0 = Be32(b);
    p.historyLength = Be32(b + 4);
    p.subdivisions = Be32(b + 8);
    p.flags = zokxReadBE16(b + 12);
    p.alphaFadeStep = b[14];
    p.widthFadeStep = b[15];
    for (int k = 0; k < 4; ++k) {
      p.colorKey1[k] = BeFloat(b + 16 + 4 * k);
      p.colorKey2[k] = BeFloat(b + 32 + 4 * k);
      p.colorKey3[k] = BeFloat(b + 48 + 4 * k);
    }
    p.colorMiddle = BeFloat(b + 64);
    p.widthKey1 = zokxReadBE16(b + 68);
    p.widthKey2 = zokxReadBE16(b + 70);
    p.widthKey3 = zokxReadBE16(b + 72);
    p.widthMiddle = b[74];
    p.byte75 = b[75];
    p.raw76 = Raw32(b + 76);
  }
  for (uint32_t i = 0; i < count; ++i) {
    zokxTrailEntry& e = trails_[i];
    e.mapEntry = parser->GetMapEntry(e.reference);
    zokxTrailParams& p = e.params;
    // Older data has no fade flags: both fades are on with steps of 0, so
    // the trail keeps its look while it shrinks away.
    if ((p.flags & (zokxTrailParams::kFlagAlphaFade | zokxTrailParams::kFlagWidthFade)) == 0) {
      p.flags |= zokxTrailParams::kFlagAlphaFade | zokxTrailParams::kFlagWidthFade;
      p.alphaFadeStep = 0;
      p.widthFadeStep = 0;
    }
    // ... and no width keys: full width along the whole trail.
    if ((p.flags & zokxTrailParams::kFlagWidthKeys) == 0) {
      p.flags |= zokxTrailParams::kFlagWidthKeys;
      p.widthKey1 = p.widthKey2 = p.widthKey3 = 255;
      p.widthMiddle = 0;
    }
  }
  return true;
}

bool zokxChunkTrail::LoadResources(zokxTgbinParser* parser, zokxBinaryStream* stream) {
  const uint32_t count = header_.groups[1].count;
  if (count == 0) return true;
  resources_ = NewEntries<zokxTrailResourceEntry>(count);
  if (resources_ == nullptr) {
    SkipSection(stream, count, kResourceRecordSize);
    return true;
  }
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t r[kResourceRecordSize];
    if (stream->Read(r, sizeof r) != sizeof r) return false;
    zokxTrailResourceEntry& e = resources_[i];
    e.reference = Be32(r);
    e.trailNumber = Be32(r + 4);
    // Word 4 only reserves the place of the resolved chunk: a file word is
    // never taken for an address.
    e.resource = nullptr;
    e.state = Raw32(r + 20);
    e.words[0] = Raw32(r + 24);
    e.words[1] = Raw32(r + 28);
  }
  for (uint32_t i = 0; i < count; ++i) {
    resources_[i].mapEntry = parser->GetMapEntry(resources_[i].reference);
    ResolveResource(i);
  }
  return true;
}

void zokxChunkTrail::ResolveResource(uint32_t index) {
  if (index >= GetResourceCount()) return;
  zokxTrailResourceEntry& e = resources_[index];
  if (e.state != 0 || e.mapEntry == nullptr) return;
  zokxTgbinDocument* holder = zokxTgbinDocManager::Get().FindDocumentWithChunk(e.mapEntry);
  if (holder == nullptr) return;  // again when the trails are built
  e.resource = zokxTgbinDocument::FindChunk(holder, e.mapEntry->GetType(), e.mapEntry->GetNameKey());
  e.state = zokxTrailResourceEntry::kResolved;
}

bool zokxChunkTrail::LoadPositions(zokxTgbinParser* parser, zokxBinaryStream* stream, bool longForm) {
  const uint32_t count = header_.groups[2].count;
  if (count == 0) return true;
  const uint32_t size = longForm ? kPositionLongSize : kPositionShortSize;
  positions_ = NewEntries<zokxTrailPositionEntry>(count);
  if (positions_ == nullptr) {
    SkipSection(stream, count, size);
    return true;
  }
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t r[kPositionLongSize];
    if (stream->Read(r, size) != size) return false;
    zokxTrailPositionEntry& e = positions_[i];
    e.reference = Be32(r);
    e.trailNumber = Be32(r + 4);
    for (int k = 0; k < 4; ++k) e.params[k] = Be32(r + 16 + 4 * k);
    e.secondReference = longForm ? static_cast<int32_t>(Be32(r + 32)) : -1;
  }
  for (uint32_t i = 0; i < count; ++i) {
    zokxTrailPositionEntry& e = positions_[i];
    e.mapEntry = parser->GetMapEntry(e.reference);
    e.secondEntry = SecondEntry(parser, e.secondReference);
  }
  return true;
}

bool zokxChunkTrail::LoadForceFields(zokxTgbinParser* parser, zokxBinaryStream* stream, bool longForm) {
  const uint32_t count = header_.groups[3].count;
  if (count == 0) return true;
  const uint32_t size = longForm ? kForceLongSize : kForceShortSize;
  forceFields_ = NewEntries<zokxTrailForceFieldEntry>(count);
  if (forceFields_ == nullptr) {
    SkipSection(stream, count, size);
    return true;
  }
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t r[kForceLongSize];
    if (stream->Read(r, size) != size) return false;
    zokxTrailForceFieldEntry& e = forceFields_[i];
    e.reference = Be32(r);
    e.trailNumber = Be32(r + 4);
    zokxTrailForceFieldParams& p = e.params;
    for (int k = 0; k < 3; ++k) p.direction[k] = BeFloat(r + 16 + 4 * k);
    p.velocityFactor = BeFloat(r + 28);
    p.kind = Be32(r + 32);
    p.radius = BeFloat(r + 36);
    p.strength = BeFloat(r + 40);
    p.falloff = Be32(r + 44);
    e.secondReference = longForm ? static_cast<int32_t>(Be32(r + 48)) : -1;
  }
  for (uint32_t i = 0; i < count; ++i) {
    zokxTrailForceFieldEntry& e = forceFields_[i];
    e.mapEntry = parser->GetMapEntry(e.reference);
    // A field stored without a falloff weighs its push by a constant.
    constexpr uint32_t kWeights = zokxTrailForceFieldParams::kFalloffConstant |
                                  zokxTrailForceFieldParams::kFalloffLinear |
                                  zokxTrailForceFieldParams::kFalloffInverse;
    if ((e.params.falloff & kWeights) == 0) e.params.falloff |= zokxTrailForceFieldParams::kFalloffConstant;
    e.secondEntry = SecondEntry(parser, e.secondReference);
  }
  return true;
}

bool zokxChunkTrail::LoadTiming(zokxTgbinParser* parser, zokxBinaryStream* stream, bool convertTimes) {
  const uint32_t tables = header_.groups[4].count;
  const uint32_t bytes = header_.groups[4].extra;
  if (tables == 0) return true;
  const uint32_t words = (bytes + 3) / 4;
  timingWords_ = static_cast<uint32_t*>(zokxNewArray(sizeof(uint32_t) * (words != 0 ? words : 1), __FILE__, __LINE__));
  if (timingWords_ == nullptr) {
    stream->Seek(static_cast<int32_t>(bytes), 1);
    return true;
  }
  std::memset(timingWords_, 0, sizeof(uint32_t) * (words != 0 ? words : 1));
  if (stream->Read(timingWords_, bytes) != bytes) return false;
  zorxByteSwap32Array(timingWords_, words);
  timingTables_ = NewEntries<zokxTrailTimingTable>(tables);
  if (timingTables_ == nullptr) return true;
  // Each table: four words nothing reads, a count word n and n switch
  // words, the count and switch words padded to an even number. Counts come
  // from the file: every count word and its switch words must lie inside
  // the blob.
  const uint32_t whole = bytes / 4;
  uint32_t w = 0;
  for (uint32_t k = 0; k < tables; ++k) {
    if (w >= whole || whole - w <= kTableLeadWords) {  // the count word is past the blob
      parser->Fail();
      return false;
    }
    w += kTableLeadWords;
    const uint32_t n = timingWords_[w];
    if (n > whole - w - 1) {
      parser->Fail();
      return false;
    }
    timingTables_[k] = {n, timingWords_ + w + 1};
    w += (n + 2) & ~1u;
  }
  if (convertTimes) {
    // Older chunks store their times in another unit: each time t becomes
    // 3000 x floor(t / 30) / frame rate, the emit bit kept.
    const uint32_t rate = zokxAnmFrameRate();
    for (uint32_t k = 0; k < tables; ++k) {
      zokxTrailTimingTable& t = timingTables_[k];
      for (uint32_t i = 0; i < t.count; ++i) {
        const uint32_t word = t.words[i];
        const uint32_t time = 3000u * ((word & zokxTrailTimingTable::kTimeMask) / 30u) / rate;
        t.words[i] = (word & zokxTrailTimingTable::kEmit) | (time & zokxTrailTimingTable::kTimeMask);
      }
    }
  }
  return true;
}

void zokxChunkTrail::PostLoad(zokxTgbinParser* /*parser*/) {
  if (GetTrailCount() == 0) return;
  zokxLinkTrailToAnm(entry, trails_[0].mapEntry);
}

zokxChunk* zokxChunkTrail::GetResource(uint32_t index) const {
  return index < GetResourceCount() ? resources_[index].resource : nullptr;
}

namespace {
void* FindObject(const zokxChunkMapEntry* first, const zokxChunkMapEntry* second, zokxEffectInterface* owner) {
  const zokxChunkKey anyOwner{};
  return owner->FindObject(second != nullptr ? second->GetNameKey() : anyOwner, first->GetNameKey());
}
}  // namespace

void* zokxChunkTrail::FindPositionObject(uint32_t index, zokxEffectInterface* owner) const {
  if (index >= GetPositionCount() || owner == nullptr) return nullptr;
  const zokxTrailPositionEntry& e = positions_[index];
  if (e.mapEntry == nullptr) return nullptr;
  if (void* found = FindObject(e.mapEntry, e.secondEntry, owner)) return found;
  return owner->FindObject(zokxChunkKeyAny, e.mapEntry->GetNameKey());
}

void* zokxChunkTrail::FindForceFieldObject(uint32_t index, zokxEffectInterface* owner) const {
  if (index >= GetForceFieldCount() || owner == nullptr) return nullptr;
  const zokxTrailForceFieldEntry& e = forceFields_[index];
  if (e.mapEntry == nullptr) return nullptr;
  return FindObject(e.mapEntry, e.secondEntry, owner);
}

const zokxTrailTimingTable* zokxChunkTrail::GetTimingTable(uint32_t index) const {
  return index < GetTimingTableCount() ? &timingTables_[index] : nullptr;
}

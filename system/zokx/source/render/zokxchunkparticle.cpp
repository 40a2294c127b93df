#include "render/zokxchunkparticle.h"

#include <cstring>
#include <new>

#include "animation/zokxchunkanm.h"
#include "animation/zokxeffectinterface.h"
#include "memory/zokxmemory.h"
#include "tgbin/zokxbinarystream.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbinparser.h"

namespace {

constexpr uint32_t kEmitterRecordSize = 208;
constexpr uint32_t kResourceRecordSize = 32;
constexpr uint32_t kPositionShortSize = 48;
constexpr uint32_t kPositionLongSize = 56;
constexpr uint32_t kForceShortSize = 96;
constexpr uint32_t kForceLongSize = 112;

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

// The 32-byte block at `p` (vector, two words, twelve bytes as stored).
void ReadObjectParams(const uint8_t* p, zokxParticleObjectParams& out) {
  for (int i = 0; i < 3; ++i) out.vector[i] = BeFloat(p + 4 * i);
  out.words[0] = Be32(p + 12);
  out.words[1] = Be32(p + 16);
  std::memcpy(out.raw, p + 20, sizeof out.raw);
}

// Skips a section whose array could not be allocated: its records are not
// kept, but the payload stays in step.
void SkipSection(zokxBinaryStream* stream, uint32_t count, uint32_t recordSize) {
  stream->Seek(static_cast<int32_t>(count * recordSize), 1);
}

}  // namespace

// ---- emission parameters ----

zokxParticleEmitterParams::zokxParticleEmitterParams()
    : emissionMode(0),
      shape(2),
      directionMode(0),
      followMode(0),
      rotationMode(1),
      frameRate(0),
      flags(kFlagColorKeys),
      scope(0x00010101),
      emitterLife(-1),
      reserved0{0, 0},
      emissionRate(150.0f),
      emissionRadius(200.0f),
      innerRadiusRatio(0.125f),
      particleLife(10),
      reserved1{0, 0},
      lifeRandom(0.5f),
      speed(10.0f),
      speedRandom(0.5f),
      spreadAngle{0.39269908f, 0.39269908f},
      spreadRandom{0.25f, 0.5f},
      fadeIn(0.1f),
      fadeOut(0.1f),
      forceBase(0.5f),
      forceRandom(0.5f),
      scaleKey1{1.0f, 1.0f, 1.0f},
      scaleRandom{0.0f, 0.0f, 0.0f},
      scaleKey2{1.0f, 1.0f, 1.0f},
      scaleKey3{1.0f, 1.0f, 1.0f},
      scaleMiddle(0.0f),
      colorKey1{1.0f, 1.0f, 1.0f, 1.0f},
      colorKey2{1.0f, 1.0f, 1.0f, 1.0f},
      colorKey3{1.0f, 1.0f, 1.0f, 1.0f},
      colorMiddle(0.0f),
      reserved2{} {}

void zokxParticleEmitterParams::ByteSwap() {
  flags = zokxByteSwap16(flags);
  scope = zorxByteSwap32(scope);
  emitterLife = static_cast<int16_t>(zokxByteSwap16(static_cast<uint16_t>(emitterLife)));
  particleLife = static_cast<int16_t>(zokxByteSwap16(static_cast<uint16_t>(particleLife)));
  zorxByteSwap32Array(&emissionRate, 3);  // rate, radius, inner ratio
  zorxByteSwap32Array(&lifeRandom, 11);   // every word from the life ratio to the force ratio
  zokxByteSwapVector3(scaleKey1);
  zokxByteSwapVector3(scaleRandom);
  zokxByteSwapVector3(scaleKey2);
  zokxByteSwapVector3(scaleKey3);
  zorxByteSwap32Array(&scaleMiddle, 1);
  zokxByteSwapVector4(colorKey1);
  zokxByteSwapVector4(colorKey2);
  zokxByteSwapVector4(colorKey3);
  zorxByteSwap32Array(&colorMiddle, 1);
}

// ---- the chunk ----

zokxChunkParticle::~zokxChunkParticle() { Free(); }

void zokxChunkParticle::Free() {
  zokxDelete(emitters_);
  zokxDelete(resources_);
  zokxDelete(positions_);
  zokxDelete(forceFields_);
  zokxDelete(timingTables_);
  zokxDelete(timingWords_);
  emitters_ = nullptr;
  resources_ = nullptr;
  positions_ = nullptr;
  forceFields_ = nullptr;
  timingTables_ = nullptr;
  timingWords_ = nullptr;
}

uint32_t zokxChunkParticle::Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) {
  const uint32_t start = stream->Tell();
  Free();
  header_ = Header{};
  uint8_t raw[sizeof(Header)];
  if (stream->Read(raw, sizeof raw) != sizeof raw) return stream->Tell() - start;
  for (int g = 0; g < 5; ++g) {
    const uint8_t* p = raw + 8 * g;
    header_.groups[g] = {Be32(p), zokxReadBE16(p + 4), zokxReadBE16(p + 6)};
  }
  const bool longForm = version > kLastShortVersion;
  if (LoadEmitters(parser, stream) && LoadResources(parser, stream) && LoadPositions(parser, stream, longForm) &&
      LoadForceFields(parser, stream, longForm)) {
    LoadTiming(parser, stream);
  }
  return stream->Tell() - start;
}

bool zokxChunkParticle::LoadEmitters(zokxTgbinParser* parser, zokxBinaryStream* stream) {
  const uint32_t count = header_.groups[0].count;
  if (count == 0) return true;
  emitters_ = NewEntries<zokxParticleEmitterEntry>(count);
  if (emitters_ == nullptr) {
    SkipSection(stream, count, kEmitterRecordSize);
    return true;
  }
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t r[kEmitterRecordSize];
    if (stream->Read(r, sizeof r) != sizeof r) return false;
    zokxParticleEmitterEntry& e = emitters_[i];
    e.reference = Be32(r);
    e.second = Be32(r + 4);
    e.raw = Raw32(r + 12);
    std::memcpy(&e.params, r + 16, sizeof e.params);
    e.params.ByteSwap();
  }
  for (uint32_t i = 0; i < count; ++i) {
    zokxParticleEmitterEntry& e = emitters_[i];
    e.mapEntry = parser->GetMapEntry(e.reference);
    // Emitters stored without colour keys draw in white with their own alpha.
    if ((e.params.flags & zokxParticleEmitterParams::kFlagColorKeys) == 0) {
      for (float* key : {e.params.colorKey1, e.params.colorKey2, e.params.colorKey3}) key[0] = key[1] = key[2] = 1.0f;
      e.params.flags |= zokxParticleEmitterParams::kFlagColorKeys;
    }
  }
  return true;
}

bool zokxChunkParticle::LoadResources(zokxTgbinParser* parser, zokxBinaryStream* stream) {
  const uint32_t count = header_.groups[1].count;
  if (count == 0) return true;
  resources_ = NewEntries<zokxParticleResourceEntry>(count);
  if (resources_ == nullptr) {
    SkipSection(stream, count, kResourceRecordSize);
    return true;
  }
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t r[kResourceRecordSize];
    if (stream->Read(r, sizeof r) != sizeof r) return false;
    zokxParticleResourceEntry& e = resources_[i];
    e.reference = Be32(r);
    e.emitter = Be32(r + 4);
    e.placeholder = Be32(r + 8);
    e.raw = Raw32(r + 12);
    // Word 4 only reserves the place of the resolved chunk: a file word is
    // never taken for an address.
    e.resource = nullptr;
    e.raw5 = Raw32(r + 20);
    e.value = Be32(r + 24);
    e.kind = Be32(r + 28);
  }
  zokxTgbinDocManager& documents = zokxTgbinDocManager::Get();
  for (uint32_t i = 0; i < count; ++i) {
    zokxParticleResourceEntry& e = resources_[i];
    zokxChunkMapEntry* entry = parser->GetMapEntry(e.reference);
    if (entry == nullptr) continue;
    zokxTgbinDocument* holder = documents.FindDocumentWithChunk(entry);
    if (holder == nullptr) {
      // Resolved later, once a document holding the chunk is loaded.
      e.resource = entry;
      e.raw5 = 0;
      e.value = 0;
      e.kind = zokxParticleResourceEntry::kUnresolved;
      continue;
    }
    zokxChunk* chunk = zokxTgbinDocument::FindChunk(holder, entry->GetType(), entry->GetNameKey());
    switch (e.kind) {
      case 1:
      case 2:
      case 5:
        if (chunk != nullptr) e.resource = chunk;
        break;
      case 3:
      case 4: e.resource = chunk; break;
      default: break;
    }
  }
  return true;
}

bool zokxChunkParticle::LoadPositions(zokxTgbinParser* parser, zokxBinaryStream* stream, bool longForm) {
  const uint32_t count = header_.groups[2].count;
  if (count == 0) return true;
  const uint32_t size = longForm ? kPositionLongSize : kPositionShortSize;
  positions_ = NewEntries<zokxParticlePositionEntry>(count);
  if (positions_ == nullptr) {
    SkipSection(stream, count, size);
    return true;
  }
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t r[kPositionLongSize];
    if (stream->Read(r, size) != size) return false;
    zokxParticlePositionEntry& e = positions_[i];
    e.reference = Be32(r);
    e.emitter = Be32(r + 4);
    e.raw = Raw32(r + 12);
    ReadObjectParams(r + 16, e.params);
    e.secondReference = longForm ? static_cast<int32_t>(Be32(r + 48)) : -1;
  }
  for (uint32_t i = 0; i < count; ++i) {
    zokxParticlePositionEntry& e = positions_[i];
    e.mapEntry = parser->GetMapEntry(e.reference);
    e.secondEntry = e.secondReference != -1 ? parser->GetMapEntry(static_cast<uint32_t>(e.secondReference)) : nullptr;
  }
  return true;
}

bool zokxChunkParticle::LoadForceFields(zokxTgbinParser* parser, zokxBinaryStream* stream, bool longForm) {
  const uint32_t count = header_.groups[3].count;
  if (count == 0) return true;
  const uint32_t size = longForm ? kForceLongSize : kForceShortSize;
  forceFields_ = NewEntries<zokxParticleForceFieldEntry>(count);
  if (forceFields_ == nullptr) {
    SkipSection(stream, count, size);
    return true;
  }
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t r[kForceLongSize];
    if (stream->Read(r, size) != size) return false;
    zokxParticleForceFieldEntry& e = forceFields_[i];
    e.reference = Be32(r);
    e.emitter = Be32(r + 4);
    e.raw = Raw32(r + 12);
    ReadObjectParams(r + 16, e.params);
    zokxParticleForceParams& f = e.force;
    f.kind = r[48];
    f.local = r[49];
    f.rangeFlag = r[50];
    f.byte3 = r[51];
    f.scope = Be32(r + 52);
    f.range = BeFloat(r + 56);
    f.falloff = Be32(r + 60);
    f.strength = BeFloat(r + 64);
    f.strengthRatio = BeFloat(r + 68);
    std::memcpy(f.raw, r + 72, sizeof f.raw);
    for (int k = 0; k < 4; ++k) f.vector[k] = BeFloat(r + 80 + 4 * k);
    e.secondReference = longForm ? static_cast<int32_t>(Be32(r + 96)) : -1;
  }
  for (uint32_t i = 0; i < count; ++i) {
    zokxParticleForceFieldEntry& e = forceFields_[i];
    e.mapEntry = parser->GetMapEntry(e.reference);
    e.secondEntry = e.secondReference != -1 ? parser->GetMapEntry(static_cast<uint32_t>(e.secondReference)) : nullptr;
  }
  return true;
}

bool zokxChunkParticle::LoadTiming(zokxTgbinParser* parser, zokxBinaryStream* stream) {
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
  timingTables_ = NewEntries<zokxParticleTimingTable>(tables);
  if (timingTables_ == nullptr) return true;
  // Each table is a count word and that many switch words, the next table
  // starting at the next multiple of 8 bytes. Counts come from the file:
  // every count word and its switch words must lie inside the blob.
  const uint32_t whole = bytes / 4;
  uint32_t w = 0;
  for (uint32_t k = 0; k < tables; ++k) {
    if (w >= whole || timingWords_[w] > whole - w - 1) {
      parser->Fail();
      return false;
    }
    const uint32_t n = timingWords_[w];
    timingTables_[k] = {n, timingWords_ + w + 1};
    w += n != 0 ? ((4 * n + 11) & ~7u) / 4 : 2;
  }
  return true;
}

void zokxChunkParticle::PostLoad(zokxTgbinParser* /*parser*/) {
  if (GetEmitterCount() == 0) return;
  zokxLinkParticleToAnm(entry, emitters_[0].mapEntry);
}

zokxChunkMapEntry* zokxChunkParticle::GetPositionEntry(uint32_t index) const {
  return index < GetPositionCount() ? positions_[index].mapEntry : nullptr;
}

zokxChunkMapEntry* zokxChunkParticle::GetForceFieldEntry(uint32_t index) const {
  return index < GetForceFieldCount() ? forceFields_[index].mapEntry : nullptr;
}

namespace {
void* FindObject(const zokxChunkMapEntry* first, const zokxChunkMapEntry* second, zokxEffectInterface* owner) {
  if (first == nullptr || owner == nullptr) return nullptr;
  const zokxChunkKey anyOwner{};
  return owner->FindObject(second != nullptr ? second->GetNameKey() : anyOwner, first->GetNameKey());
}
}  // namespace

void* zokxChunkParticle::FindPositionObject(uint32_t index, zokxEffectInterface* owner) const {
  if (index >= GetPositionCount()) return nullptr;
  return FindObject(positions_[index].mapEntry, positions_[index].secondEntry, owner);
}

void* zokxChunkParticle::FindForceFieldObject(uint32_t index, zokxEffectInterface* owner) const {
  if (index >= GetForceFieldCount()) return nullptr;
  return FindObject(forceFields_[index].mapEntry, forceFields_[index].secondEntry, owner);
}

const zokxParticleTimingTable* zokxChunkParticle::GetTimingTable(uint32_t index) const {
  return index < GetTimingTableCount() ? &timingTables_[index] : nullptr;
}

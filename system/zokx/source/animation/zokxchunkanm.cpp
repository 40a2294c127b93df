#include "animation/zokxchunkanm.h"

#include <cstdio>
#include <cstring>

#include "memory/zokxmemory.h"
#include "animation/zokxanm.h"
#include "animation/zokxanmctrl.h"
#include "animation/zokxanmkey.h"
#include "animation/zokxchunkanmctrl.h"
#include "model/zokxchunkclump.h"
#include "tgbin/zokxbinarystream.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbin/zokxtgbinparser.h"
#include "std/zokxthread.h"

namespace {
// Animation chunks holding a particle link, under the document lock.
zokxChunkAnm* g_linked = nullptr;

// Counts read from the file must fit in what is left of it (a load without
// a parser relies on its short reads).
bool Fits(const zokxTgbinParser* parser, uint64_t bytes) {
  return parser == nullptr || bytes <= parser->GetRemaining();
}

zokxChunkMapEntry* MapEntry(const zokxTgbinParser* parser, uint32_t index) {
  return parser != nullptr ? parser->GetMapEntry(index) : nullptr;
}
zokxChunkMapEntry* NameRef(const zokxTgbinParser* parser, uint32_t index) {
  return parser != nullptr ? parser->GetExtraReference(index) : nullptr;
}

const char* AnmChunkName(const zokxChunk* chunk) {
  const char* name = chunk->entry != nullptr ? chunk->entry->GetName() : nullptr;
  return name != nullptr ? name : "";
}

const char* ChunkTypeName(const zokxChunkMapEntry* ref) {
  const zokxChunkType* type = ref != nullptr ? ref->GetType() : nullptr;
  return type != nullptr && type->name != nullptr ? type->name : "unknown";
}

// Reads `count` u32 indices and stores each resolved one; false on a short
// read (the entries read so far stay).
template <class Resolve>
bool ReadReferences(zokxBinaryStream* stream, zokxVector<zokxChunkMapEntry*>& out, uint32_t count, Resolve resolve) {
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t w[4];
    if (stream->Read(w, 4) != 4) return false;
    out[i] = resolve(zokxReadBE32(w));
  }
  return true;
}

// Bytes a curve takes in the file: its keys (after the 64-byte base matrix
// of kind 9), rounded up to a multiple of 4.
uint32_t PaddedCurveBytes(uint32_t kind, uint32_t keyCount) {
  const uint32_t bytes = zokxAnmKey::KeyBytes(kind) * keyCount + (kind == 9 ? 64u : 0u);
  return (bytes + 3u) & ~3u;
}

// Converts the big-endian keys of a curve in place; padding stays as read.
void SwapKeys(uint32_t kind, uint8_t* keys, uint32_t count) {
  switch (kind) {
    case 3:
      for (uint32_t i = 0; i < count; ++i) zokxByteSwap16Array(keys + 4 * i, 1);
      break;
    case 4:
    case 6:
    case 23: zorxByteSwap32Array(keys, 4 * count); break;
    case 5:
    case 8:
    case 14:
    case 21:
    case 26: zorxByteSwap32Array(keys, 3 * count); break;
    case 7: zorxByteSwap32Array(keys, 10 * count); break;
    case 9: zorxByteSwap32Array(keys, 16 + 5 * count); break;
    case 10: zorxByteSwap32Array(keys, 5 * count); break;
    case 11:
    case 22:
    case 24: zorxByteSwap32Array(keys, count); break;
    case 12:
    case 13: zorxByteSwap32Array(keys, 2 * count); break;
    case 15:
    case 29: zokxByteSwap16Array(keys, count); break;
    case 16: zokxByteSwap16Array(keys, 3 * count); break;
    case 17:
    case 27: zokxByteSwap16Array(keys, 4 * count); break;
    case 25:
      for (uint32_t i = 0; i < count; ++i) {
        zorxByteSwap32Array(keys + 12 * i, 1);
        zokxByteSwap16Array(keys + 12 * i + 4, 3);
      }
      break;
    default:  // 1, 2, 18, 19, 20, 28 and kinds without data
      break;
  }
}

}  // namespace

zokxChunkAnm::~zokxChunkAnm() {
  Clear();
  zokxScopedLock g(&zokxTgbinDocument::GetLock());
  g.Lock();
  Unlist();
}

void* zokxChunkAnm::CreateInstance(zokxObjectTable* owner) { return ZOKX_NEW zokxAnm(this, owner); }

void zokxChunkAnm::Clear() {
  // Each template sits at the start of its block: deleting it frees the
  // block with its curves.
  for (zokxChunkAnmCtrl*& controller : controllers) {
    zokxDestroy(controller);
    controller = nullptr;
  }
  controllers.clear();
  clumpEntries.clear();
  coordLinks.clear();
  objectRefs.clear();
  extraRefs.clear();
}

// Payload: the header (20 bytes from version 102, 16 before), the clump
// entries, the object references, the extra references, the coord links,
// then the controller records.
uint32_t zokxChunkAnm::Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) {
  const uint32_t start = stream->Tell();
  auto consumed = [&] { return stream->Tell() - start; };
  Clear();

  uint8_t head[kHeaderBytes];
  const bool stepStored = version >= 102;
  const uint32_t headBytes = stepStored ? kHeaderBytes : kOldHeaderBytes;
  if (stream->Read(head, headBytes) != headBytes) return consumed();
  const uint8_t* counts = stepStored ? head + 8 : head + 4;
  endFrame = zokxReadBE32(head);
  const uint32_t keyStep = stepStored ? zokxReadBE32(head + 4) : kOldKeyStep;
  const uint16_t controllerCount = zokxReadBE16(counts);
  loop = zokxReadBE16(counts + 2) & 1u;
  const uint16_t clumpCount = zokxReadBE16(counts + 4);
  const uint16_t objectCount = zokxReadBE16(counts + 6);
  const uint16_t extraCount = zokxReadBE16(counts + 8);
  const uint16_t linkCount = zokxReadBE16(counts + 10);
  pageEntry = MapEntry(parser, 0);

  controllers.assign(controllerCount, nullptr);

  // Clump entries: an 8-byte head {clump reference, object count B,
  // attached count A}, then B and A named-reference indices.
  if (!Fits(parser, uint64_t(clumpCount) * 8)) return consumed();
  clumpEntries.resize(clumpCount);
  auto nameRef = [parser](uint32_t i) { return NameRef(parser, i); };
  auto mapEntry = [parser](uint32_t i) { return MapEntry(parser, i); };
  for (zokxChunkAnmClumpEntry& e : clumpEntries) {
    uint8_t h[8];
    if (stream->Read(h, 8) != 8) return consumed();
    const uint32_t clumpIndex = zokxReadBE32(h);
    e.clumpRef = version >= 104 ? NameRef(parser, clumpIndex) : MapEntry(parser, clumpIndex);
    const uint16_t b = zokxReadBE16(h + 4), a = zokxReadBE16(h + 6);
    if (!Fits(parser, (uint64_t(a) + b) * 4)) return consumed();
    e.objectRefs.assign(b, nullptr);
    e.attachedRefs.assign(a, nullptr);
    if (!ReadReferences(stream, e.objectRefs, b, nameRef)) return consumed();
    if (!ReadReferences(stream, e.attachedRefs, a, nameRef)) return consumed();
    // A clump entry must name a clump: the players build a clump from it.
    // Within the file the type is known now, and a wrong one is a damaged
    // file.
    const zokxChunkType* type = e.clumpRef != nullptr ? e.clumpRef->GetType() : nullptr;
    if (type != nullptr && type != &zokxChunkTypeClump && parser != nullptr) {
      std::fprintf(stderr, "zokx: zokxChunkAnm::Load \"%s\": clump entry %u refers to a %s chunk; the file fails\n",
                   AnmChunkName(this), static_cast<unsigned>(&e - clumpEntries.data()), ChunkTypeName(e.clumpRef));
      parser->Fail();
      return consumed();
    }
  }

  if (!Fits(parser, (uint64_t(objectCount) + extraCount) * 4 + uint64_t(linkCount) * 8)) return consumed();
  objectRefs.assign(objectCount, nullptr);
  if (!ReadReferences(stream, objectRefs, objectCount, mapEntry)) return consumed();
  extraRefs.assign(extraCount, nullptr);
  if (!ReadReferences(stream, extraRefs, extraCount, mapEntry)) return consumed();

  coordLinks.resize(linkCount);
  for (zokxChunkAnmCoordLink& link : coordLinks) {
    uint8_t w[8];
    if (stream->Read(w, 8) != 8) return consumed();
    link = {zokxReadBE16(w), zokxReadBE16(w + 2), zokxReadBE16(w + 4), zokxReadBE16(w + 6)};
  }

  for (uint32_t i = 0; i < controllerCount; ++i)
    if (!LoadController(parser, stream, keyStep, i)) break;
  return consumed();
}

// One controller record: the 8-byte head {clump entry index, object index,
// controller kind, curve count N}, N curve heads {slot, kind, key count,
// reserved}, then the curves' data in head order. The template and the
// curves share one block; sampled curves get the key step in front of
// their keys there.
bool zokxChunkAnm::LoadController(zokxTgbinParser* parser, zokxBinaryStream* stream, uint32_t keyStep, uint32_t index) {
  uint8_t h[8];
  if (stream->Read(h, 8) != 8) return false;
  const uint16_t clumpEntry = zokxReadBE16(h);
  const uint16_t object = zokxReadBE16(h + 2);
  const uint16_t kind = zokxReadBE16(h + 4);
  const uint16_t curveCount = zokxReadBE16(h + 6);
  // More curves than the table holds: nothing after them can be placed.
  if (curveCount > zokxAnmCurveTable::kMaxCurves) return false;

  zokxAnmCurveTable table;
  table.count = curveCount;
  uint64_t fileBytes = 0, blockBytes = 0;
  for (uint32_t c = 0; c < curveCount; ++c) {
    uint8_t ch[8];
    if (stream->Read(ch, 8) != 8) return false;
    zokxAnmCurveTable::Curve& curve = table.curves[c];
    curve.slot = zokxReadBE16(ch);
    curve.kind = zokxReadBE16(ch + 2);
    curve.keyCount = zokxReadBE16(ch + 4);
    curve.paddedSize = PaddedCurveBytes(curve.kind, curve.keyCount);
    fileBytes += curve.paddedSize;
    blockBytes += curve.paddedSize + (zokxAnmKey::IsSampledKind(curve.kind) ? 4u : 0u);
  }
  if (!Fits(parser, fileBytes)) return false;

  // A record of a kind without a controller has its curves read past and
  // leaves its slot null.
  const uint32_t objectBytes = zokxChunkAnmCtrlBytes(kind);
  if (objectBytes == 0) {
    for (uint32_t c = 0; c < curveCount; ++c) {
      stream->Seek(static_cast<int32_t>(table.curves[c].paddedSize), 1);
    }
    return true;
  }

  auto* block = static_cast<uint8_t*>(
      zokxMemAlloc(static_cast<size_t>(objectBytes + blockBytes), kZokxAllocRaw, __FILE__, __LINE__));
  if (block == nullptr) return false;
  uint8_t* at = block + objectBytes;
  for (uint32_t c = 0; c < curveCount; ++c) {
    zokxAnmCurveTable::Curve& curve = table.curves[c];
    curve.data = at;
    if (zokxAnmKey::IsSampledKind(curve.kind)) {
      std::memcpy(at, &keyStep, 4);
      at += 4;
    }
    if (stream->Read(at, curve.paddedSize) != curve.paddedSize) {
      zokxDelete(block);
      return false;
    }
    SwapKeys(curve.kind, at, curve.keyCount);
    at += curve.paddedSize;
  }

  zokxChunkAnmCtrl* controller = zokxConstructChunkAnmCtrl(kind, block, table);
  controller->objectIndex = object;
  controller->clumpEntryIndex = clumpEntry;
  // The chunk of the object the record targets, so the template can make
  // that object.
  if (clumpEntry == zokxChunkAnmCtrl::kStandalone) {
    if (object < objectRefs.size()) controller->chunkRef = objectRefs[object];
  } else if (clumpEntry < clumpEntries.size() && object < clumpEntries[clumpEntry].objectRefs.size()) {
    controller->chunkRef = clumpEntries[clumpEntry].objectRefs[object];
  }
  controllers[index] = controller;
  // A coord controller moves a coord. Where the file already tells the
  // type of the object it names, another type is a damaged file (a name
  // bound later is checked by the controller when it applies).
  const zokxChunkType* type = controller->chunkRef != nullptr ? controller->chunkRef->GetType() : nullptr;
  if (kind == kZokxAnmCtrlCoord && type != nullptr && type != &zokxChunkTypeCoord && parser != nullptr) {
    std::fprintf(stderr, "zokx: zokxChunkAnm::Load \"%s\": coord controller %u refers to a %s chunk; the file fails\n",
                 AnmChunkName(this), static_cast<unsigned>(index), ChunkTypeName(controller->chunkRef));
    parser->Fail();
    return false;
  }
  return true;
}

zokxChunkClump* zokxChunkAnm::ClumpChunkOf(const zokxChunkMapEntry* ref) {
  if (ref == nullptr) return nullptr;
  return dynamic_cast<zokxChunkClump*>(ref->GetChunk());
}

bool zokxChunkAnm::CheckClumpReferences() {
  for (size_t i = 0; i < clumpEntries.size(); ++i) {
    const zokxChunkMapEntry* ref = clumpEntries[i].clumpRef;
    const zokxChunk* chunk = ref != nullptr ? ref->GetChunk() : nullptr;
    if (chunk == nullptr || ClumpChunkOf(ref) != nullptr) continue;
    if (!badReferenceReported_)
      std::fprintf(stderr,
                   "zokx: zokxAnm bind \"%s\": clump entry %zu refers to a %s chunk; the animation is not bound\n",
                   AnmChunkName(this), i, ChunkTypeName(ref));
    badReferenceReported_ = true;
    return false;
  }
  return true;
}

void zokxChunkAnm::Unlist() {
  if (!listed_) return;
  if (prevLinked_)
    prevLinked_->nextLinked_ = nextLinked_;
  else
    g_linked = nextLinked_;
  if (nextLinked_) nextLinked_->prevLinked_ = prevLinked_;
  prevLinked_ = nextLinked_ = nullptr;
  listed_ = false;
}

void zokxChunkAnm::Relist() {
  if (particleEntry == nullptr && effectSource == nullptr) {
    Unlist();
  } else if (!listed_) {
    // Deleted documents tell the linked chunks from here on.
    zokxSetTgbinDocumentDropHook(&zokxDropParticleLinksInto);
    nextLinked_ = g_linked;
    if (g_linked) g_linked->prevLinked_ = this;
    g_linked = this;
    listed_ = true;
  }
}

void zokxChunkAnm::SetParticleEntry(zokxChunkMapEntry* particle) {
  zokxScopedLock g(&zokxTgbinDocument::GetLock());
  g.Lock();
  particleEntry = particle;
  Relist();
}

void zokxChunkAnm::SetEffectSource(zokxChunkMapEntry* trail) {
  zokxScopedLock g(&zokxTgbinDocument::GetLock());
  g.Lock();
  effectSource = trail;
  Relist();
}

void zokxLinkParticleToAnm(zokxChunkMapEntry* particle, const zokxChunkMapEntry* named) {
  if (!named) return;
  zokxChunk* c = named->GetChunk();
  if (!c || named->GetType() != &zokxChunkTypeAnm) return;
  static_cast<zokxChunkAnm*>(c)->SetParticleEntry(particle);
}

void zokxLinkTrailToAnm(zokxChunkMapEntry* trail, const zokxChunkMapEntry* named) {
  if (!named) return;
  zokxChunk* c = named->GetChunk();
  if (!c || named->GetType() != &zokxChunkTypeAnm) return;
  static_cast<zokxChunkAnm*>(c)->SetEffectSource(trail);
}

void zokxDropParticleLinksInto(const zokxTgbinDocument* document) {
  zokxScopedLock g(&zokxTgbinDocument::GetLock());
  g.Lock();
  for (zokxChunkAnm* a = g_linked; a;) {
    zokxChunkAnm* next = a->nextLinked_;
    if (document->IsOwnEntry(a->particleEntry)) a->particleEntry = nullptr;
    if (document->IsOwnEntry(a->effectSource)) a->effectSource = nullptr;
    a->Relist();
    a = next;
  }
}

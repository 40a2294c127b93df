#include "model/zokxchunkdynamics.h"

#include <cstring>
#include <new>

#include "memory/zokxmemory.h"
#include "model/zokxchunkclump.h"
#include "tgbin/zokxbinarystream.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbin/zokxtgbinparser.h"

namespace {
template <class T>
T* AllocRecords(uint32_t n) {
  void* p = zokxMemAlloc(sizeof(T) * (n ? n : 1), kZokxAllocArray, __FILE__, __LINE__);
  if (!p) return nullptr;
  T* t = static_cast<T*>(p);
  for (uint32_t i = 0; i < (n ? n : 1); ++i) new (t + i) T();
  return t;
}

float BeFloat(const uint8_t* p) {
  const uint32_t w = zokxReadBE32(p);
  float f;
  std::memcpy(&f, &w, 4);
  return f;
}
}  // namespace

zokxChunkDynamics::~zokxChunkDynamics() { Free(); }

void zokxChunkDynamics::Free() {
  for (uint32_t i = 0; i < shapeCount; ++i) zokxDelete(shapes[i].chainList);
  zokxDelete(shapes);
  zokxDelete(nodeFlags);
  zokxDelete(springs);
  shapes = nullptr;
  nodeFlags = nullptr;
  springs = nullptr;
  shapeCount = springCount = nodeFlagCount = 0;
}

uint32_t zokxChunkDynamics::Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) {
  const uint32_t start = stream->Tell();
  Free();
  clumpEntry = nullptr;
  uint8_t head[4];
  if (stream->Read(head, 4) != 4) return stream->Tell() - start;
  const uint16_t s = zokxReadBE16(head);
  const uint16_t c = zokxReadBE16(head + 2);
  if (version >= 104) {
    uint8_t w[4];
    if (stream->Read(w, 4) != 4) return stream->Tell() - start;
    clumpEntry = parser->GetMapEntry(zokxReadBE32(w));
  }

  springs = AllocRecords<zokxChunkDynamicsSpring>(s);
  springCount = s;
  const uint32_t springSize = version >= 103 ? 20 : 16;
  for (uint32_t i = 0; i < s; ++i) {
    uint8_t r[20];
    if (stream->Read(r, springSize) != springSize) return stream->Tell() - start;
    zokxChunkDynamicsSpring& sp = springs[i];
    sp.damping = BeFloat(r);
    sp.lengthStrength = BeFloat(r + 4);
    sp.stiffness = BeFloat(r + 8);
    const uint8_t* tail = r + 12;
    if (version >= 103) {
      sp.follow = BeFloat(r + 12);
      tail = r + 16;
    } else {
      sp.follow = 1.0f;
    }
    sp.coordIndex = zokxReadBE16(tail);
    sp.nodeCount = zokxReadBE16(tail + 2);
  }

  shapes = AllocRecords<zokxChunkDynamicsShape>(c);
  shapeCount = c;
  const uint32_t shapeSize = version >= 105 ? 32 : 28;
  for (uint32_t i = 0; i < c; ++i) {
    uint8_t r[32];
    if (stream->Read(r, shapeSize) != shapeSize) return stream->Tell() - start;
    zokxChunkDynamicsShape& sh = shapes[i];
    sh.centre = zokxVector3(BeFloat(r), BeFloat(r + 4), BeFloat(r + 8));
    sh.radii = zokxVector3(BeFloat(r + 12), BeFloat(r + 16), BeFloat(r + 20));
    sh.coordIndex = zokxReadBE16(r + 24);
    sh.flags = zokxReadBE16(r + 26);
    if (version >= 105) sh.chainIndex = zokxReadBE16(r + 28);
    if (version >= 113 && (sh.flags & zokxChunkDynamicsShape::kBound)) {
      uint8_t nb[2];
      if (stream->Read(nb, 2) != 2) return stream->Tell() - start;
      const uint32_t n = zokxReadBE16(nb);
      uint16_t* list = static_cast<uint16_t*>(zokxMemAlloc(2 * (n + 1), kZokxAllocArray, __FILE__, __LINE__));
      if (stream->Read(list, 2 * n) != 2 * n) {
        zokxDelete(list);
        return stream->Tell() - start;
      }
      zokxByteSwap16Array(list, n);
      list[n] = 0xFFFF;
      sh.chainList = list;
    }
  }

  uint32_t total = 0;
  for (uint32_t i = 0; i < s; ++i) total += springs[i].nodeCount;
  nodeFlags = static_cast<uint16_t*>(zokxMemAlloc(2 * (total ? total : 1), kZokxAllocArray, __FILE__, __LINE__));
  std::memset(nodeFlags, 0, 2 * (total ? total : 1));
  // A short block keeps the values that were read whole.
  const uint32_t got = stream->Read(nodeFlags, 2 * total) / 2;
  zokxByteSwap16Array(nodeFlags, got);
  nodeFlagCount = got;
  return stream->Tell() - start;
}

void zokxChunkDynamics::PostLoad(zokxTgbinParser*) {
  zokxChunk* c = clumpEntry ? clumpEntry->GetChunk() : nullptr;
  if (c && clumpEntry->GetType() == &zokxChunkTypeClump) static_cast<zokxChunkClump*>(c)->dynamicsEntry = entry;
}

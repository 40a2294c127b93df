#include "model/zokxchunkclump.h"

#include <cstring>

#include "memory/zokxmemory.h"
#include "model/zokxchunkcoord.h"
#include "model/zokxclump.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbin/zokxtgbinparser.h"
#include "tgbin/zokxbinarystream.h"

namespace {
template <class T>
T* AllocArray(uint32_t n) {
  void* p = zokxMemAlloc(sizeof(T) * (n ? n : 1), kZokxAllocArray, __FILE__, __LINE__);
  if (p) std::memset(p, 0, sizeof(T) * (n ? n : 1));
  return static_cast<T*>(p);
}

void FreeGroups(zokxClumpModelGroup* groups, uint32_t n) {
  if (!groups) return;
  for (uint32_t i = 0; i < n; ++i) zokxDelete(groups[i].models);
  zokxDelete(groups);
}

// Counts taken from the file must fit in what is left of it.
bool Fits(zokxTgbinParser* parser, uint64_t bytes) {
  if (bytes <= parser->GetRemaining()) return true;
  parser->Fail();
  return false;
}

const zokxChunkCoord* CoordOf(const zokxChunkMapEntry* e) {
  if (!e || e->GetType() != &zokxChunkTypeCoord) return nullptr;
  return static_cast<const zokxChunkCoord*>(e->GetChunk());
}
}  // namespace

void* zokxChunkClump::CreateInstance(zokxObjectTable* owner) { return ZOKX_NEW zokxClump(this, owner, 1, 0); }

zokxChunkClump::~zokxChunkClump() {
  zokxDelete(bounds);
  zokxDelete(parentIndices);
  FreeGroups(modelGroups, modelGroupCount);
  FreeGroups(extraModelGroups, extraModelGroupCount);
  zokxDelete(coordEntries);
  zokxDelete(bindMatrices);
}

bool zokxChunkClump::ReadGroups(zokxTgbinParser* parser, zokxBinaryStream* stream, zokxClumpModelGroup* groups,
                                uint32_t n) {
  for (uint32_t g = 0; g < n; ++g) {
    uint8_t h[8];
    if (stream->Read(h, 8) != 8) return false;
    const uint32_t m = zokxReadBE16(h);
    uint32_t w = zokxReadBE32(h + 4);
    std::memcpy(&groups[g].value, &w, 4);
    if (!Fits(parser, uint64_t(m) * 4)) return false;
    groups[g].models = AllocArray<zokxChunkMapEntry*>(m);
    groups[g].count = m;
    for (uint32_t i = 0; i < m; ++i) {
      uint8_t b[4];
      if (stream->Read(b, 4) != 4) return false;
      const uint32_t index = zokxReadBE32(b);
      groups[g].models[i] = index == 0xFFFFFFFFu ? nullptr : parser->GetMapEntry(index);
    }
  }
  return true;
}

uint32_t zokxChunkClump::Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t v) {
  const uint32_t start = stream->Tell();
  uint8_t h[8];
  if (stream->Read(h, 8) != 8) return stream->Tell() - start;
  const uint32_t payloadFlags = zokxReadBE32(h);
  const uint32_t n = zokxReadBE16(h + 4);
  const uint32_t a = h[6], b = h[7];
  if (payloadFlags & 2) {
    uint8_t raw[28];
    if (stream->Read(raw, 28) != 28) return stream->Tell() - start;
    zorxByteSwap32Array(raw, 6);
    bounds = static_cast<zokxClumpBounds*>(zokxMemAlloc(sizeof(zokxClumpBounds), kZokxAllocObject, __FILE__, __LINE__));
    std::memcpy(&bounds->minimum, raw, 12);
    std::memcpy(&bounds->maximum, raw + 12, 12);
  }
  version = v;
  if (!Fits(parser, uint64_t(n) * 6 + uint64_t(a + b) * 8)) return stream->Tell() - start;
  parentIndices = AllocArray<uint16_t>(n);
  coordEntries = AllocArray<zokxChunkMapEntry*>(n);
  coordCount = n;
  modelGroups = AllocArray<zokxClumpModelGroup>(a);
  modelGroupCount = a;
  extraModelGroups = AllocArray<zokxClumpModelGroup>(b);
  extraModelGroupCount = b;
  if (stream->Read(parentIndices, 2 * n) != 2 * n) return stream->Tell() - start;
  zokxByteSwap16Array(parentIndices, n);
  for (uint32_t k = 0; k < n; ++k) {
    uint8_t w[4];
    if (stream->Read(w, 4) != 4) return stream->Tell() - start;
    coordEntries[k] = parser->GetMapEntry(zokxReadBE32(w));
  }
  if (!ReadGroups(parser, stream, modelGroups, a)) return stream->Tell() - start;
  if (!ReadGroups(parser, stream, extraModelGroups, b)) return stream->Tell() - start;
  referenceCoordIndex = kNoParent;
  if (v >= 115) {
    uint8_t r[2];
    if (stream->Read(r, 2) != 2) return stream->Tell() - start;
    referenceCoordIndex = zokxReadBE16(r);
  }
  flags = payloadFlags;
  dynamicsEntry = nullptr;

  // Bind pose: parent · local down the hierarchy. A parent must come before
  // its child and every coord chunk must be loaded already.
  bindMatrices = static_cast<float(*)[16]>(zokxMemAlloc(64 * (n ? n : 1), kZokxAllocArray, __FILE__, __LINE__));
  for (uint32_t k = 0; k < n; ++k) {
    const zokxChunkCoord* c = CoordOf(coordEntries[k]);
    const uint16_t p = parentIndices[k];
    if (!c || (p != kNoParent && p >= k)) {
      parser->Fail();
      return stream->Tell() - start;
    }
    if (p == kNoParent) {
      std::memcpy(bindMatrices[k], c->localMatrixT, 64);
    } else {
      zokxMatrix44 parentM, product;
      zokxMatrix44::Transposed(bindMatrices[p], parentM);
      zokxMatrix44::Multiply(parentM, product, c->localMatrix);
      zokxMatrix44::Transposed(product, bindMatrices[k]);
    }
  }
  return stream->Tell() - start;
}

const zokxMatrix44* zokxChunkClump::GetCoordMatrix(uint32_t index) const {
  const zokxChunkCoord* c = index < coordCount ? CoordOf(coordEntries[index]) : nullptr;
  return c ? &c->localMatrix : &zokxMatrix44::IdentityMatrix();
}

float zokxChunkClump::GetCoordValue(uint32_t index) const {
  const zokxChunkCoord* c = index < coordCount ? CoordOf(coordEntries[index]) : nullptr;
  return c ? c->value : 0.0f;
}

void zokxChunkClump::GetBindMatrix(uint32_t index, float out[16]) const { std::memcpy(out, bindMatrices[index], 64); }

zokxChunk* zokxChunkClump::GetDynamics() const { return dynamicsEntry ? dynamicsEntry->GetChunk() : nullptr; }

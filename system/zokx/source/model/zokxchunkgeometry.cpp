#include "model/zokxchunkgeometry.h"

#include <atomic>
#include <cstring>

#include "memory/zokxmemory.h"
#include "model/zokxmodelkey.h"
#include "model/zokxmodelprimitivebatch.h"
#include "model/zokxmorphmodel.h"
#include "model/zokxmorphprimitive.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbin/zokxtgbinparser.h"
#include "tgbin/zokxbinarystream.h"
#include "zokxhash.h"

namespace {
zokxChunkModelVertex::Hooks g_hooks;
std::atomic<uint32_t> g_systemOptions{0};

// Counts taken from the file must fit in what is left of it.
bool Fits(zokxTgbinParser* parser, uint64_t bytes) {
  if (bytes <= parser->GetRemaining()) return true;
  parser->Fail();
  return false;
}

float AsFloat(uint32_t w) {
  float f;
  std::memcpy(&f, &w, 4);
  return f;
}

template <class T>
T* AllocArray(uint32_t n) {
  void* p = zokxMemAlloc(sizeof(T) * (n ? n : 1), kZokxAllocArray, __FILE__, __LINE__);
  if (p) std::memset(p, 0, sizeof(T) * (n ? n : 1));
  return static_cast<T*>(p);
}
}  // namespace

// ---- model vertex block ----
void zokxChunkModelVertex::SetHooks(const Hooks& hooks) { g_hooks = hooks; }
const zokxChunkModelVertex::Hooks& zokxChunkModelVertex::GetHooks() { return g_hooks; }
void zokxChunkModelVertex::SetSystemOptionFlags(uint32_t flags) { g_systemOptions.store(flags); }
uint32_t zokxChunkModelVertex::GetSystemOptionFlags() { return g_systemOptions.load(); }

zokxChunkModelVertex::~zokxChunkModelVertex() {
  if (registered && g_hooks.releaseBuffer) g_hooks.releaseBuffer(bufferKey);
  zokxDelete(vertexBlock);
}

uint32_t zokxChunkModelVertex::Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t) {
  const uint32_t start = stream->Tell();
  uint8_t w[4];
  if (stream->Read(w, 4) != 4) return stream->Tell() - start;
  const uint32_t size = zokxReadBE32(w);
  if (!Fits(parser, size)) return stream->Tell() - start;
  vertexBlock = static_cast<uint8_t*>(zokxMemAlloc(size ? size : 1, kZokxAllocRaw, __FILE__, __LINE__));
  if (!vertexBlock) {
    parser->Fail();
    return stream->Tell() - start;
  }
  if (stream->Read(vertexBlock, size) != size) return stream->Tell() - start;
  blockSize = size;
  if (g_hooks.swap && !g_hooks.swap(vertexBlock, size)) {
    zokxDelete(vertexBlock);
    vertexBlock = nullptr;
    blockSize = 0;
  }
  return stream->Tell() - start;
}

void zokxChunkModelVertex::PostLoad(zokxTgbinParser* parser) {
  if (!vertexBlock || !g_hooks.registerBuffer) return;
  bufferKey = zokxNewModelKey();
  const bool keep = (g_systemOptions.load() & 1) != 0;
  uint64_t figures[3] = {0, 0, 0};
  if (!g_hooks.registerBuffer(bufferKey, vertexBlock, blockSize, keep ? kModeKeepCopy : kModeFreeCopy, figures)) return;
  registered = true;
  if (zokxTgbinDocument* d = parser ? parser->GetDocument() : nullptr) d->AddGeometryUsage(figures);
  if (!keep) {
    zokxDelete(vertexBlock);
    vertexBlock = nullptr;
  }
}

// ---- primitive vertex array ----
uint32_t zokxChunkPrimitiveVertex::LayoutSize(uint32_t format) {
  static const uint32_t kSizes[5] = {56, 40, 40, 24, 64};
  return format < 5 ? kSizes[format] : 0;
}

void zokxChunkPrimitiveVertex::SwapVertex(uint8_t* v, uint32_t format) {
  switch (format) {
    case 0: zorxByteSwap32Array(v, 14); break;
    case 1:
    case 2: zorxByteSwap32Array(v, 10); break;
    case 3: zorxByteSwap32Array(v, 6); break;
    case 4: zorxByteSwap32Array(v, 16); break;
    default: break;
  }
}

zokxChunkPrimitiveVertex::~zokxChunkPrimitiveVertex() { zokxDeleteAligned(vertices); }

uint32_t zokxChunkPrimitiveVertex::Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t) {
  const uint32_t start = stream->Tell();
  uint8_t h[16];
  if (stream->Read(h, 16) != 16) return stream->Tell() - start;
  primitiveValue = zokxReadBE32(h);
  vertexFormat = zokxReadBE32(h + 4);
  stride = zokxReadBE32(h + 8);
  vertexCount = zokxReadBE32(h + 12);
  const uint64_t bytes = uint64_t(stride) * vertexCount;
  if (!Fits(parser, bytes)) return stream->Tell() - start;
  if (stride < LayoutSize(vertexFormat)) {
    // Swapping would run past each vertex and the buffer: keep nothing.
    stream->Seek(static_cast<int32_t>(bytes), 1);
    stride = vertexCount = 0;
    return stream->Tell() - start;
  }
  vertices = static_cast<uint8_t*>(zokxAllocAligned(bytes ? bytes : 16, 128, kZokxAllocRaw, __FILE__, __LINE__));
  if (!vertices) {
    parser->Fail();
    return stream->Tell() - start;
  }
  if (stream->Read(vertices, uint32_t(bytes)) != bytes) return stream->Tell() - start;
  // Formats without a layout stay as read; their count is not bounded by
  // the data when the stride is 0, so they are not walked at all.
  if (LayoutSize(vertexFormat) == 0) return stream->Tell() - start;
  for (uint32_t i = 0; i < vertexCount; ++i) SwapVertex(vertices + uint64_t(i) * stride, vertexFormat);
  return stream->Tell() - start;
}

// ---- primitive batch ----
zokxChunkModelPrimitiveBatch::~zokxChunkModelPrimitiveBatch() {
  zokxDelete(subBatchIndices);
  zokxDelete(subBatchVertexCounts);
}

void* zokxChunkModelPrimitiveBatch::CreateInstance(zokxObjectTable* owner) {
  return zokxModelPrimitiveBatch::Create(this, owner);
}

uint32_t zokxChunkModelPrimitiveBatch::Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t v) {
  const uint32_t start = stream->Tell();
  uint8_t h[32];
  const uint32_t headerSize = v <= 118 ? 28 : 32;
  if (stream->Read(h, headerSize) != headerSize) return stream->Tell() - start;
  clumpEntry = parser->GetMapEntry(zokxReadBE32(h));
  materialEntry = parser->GetMapEntry(zokxReadBE32(h + 4));
  vertexEntry = parser->GetMapEntry(zokxReadBE32(h + 8));
  subBatchCount = zokxReadBE16(h + 16);
  batchKind = zokxReadBE16(h + 18);
  batchFlags = zokxReadBE16(h + 20);
  drawFlags = zokxReadBE16(h + 22);
  if (v <= 118) {
    batchInt = -1;
    drawValue = drawKind = 0;
  } else {
    drawKind = h[26];
    drawValue = h[27];
    batchInt = static_cast<int32_t>(zokxReadBE32(h + 28));
  }
  uint8_t p[12];
  if (stream->Read(p, 12) != 12) return stream->Tell() - start;
  renderStateBits = zokxReadBE32(p);
  shaderId = zokxReadBE32(p + 4);
  textureLevel = AsFloat(zokxReadBE32(p + 8));
  if (batchKind == 1) {
    if (stream->Read(p, 8) != 8) return stream->Tell() - start;
    extraParam = zokxReadBE32(p);
    extraParamValue = AsFloat(zokxReadBE32(p + 4));
  }
  if (!Fits(parser, uint64_t(subBatchCount) * 12)) return stream->Tell() - start;
  subBatchIndices = AllocArray<uint16_t>(subBatchCount);
  subBatchVertexCounts = AllocArray<uint16_t>(subBatchCount);
  if (subBatchIndices == nullptr || subBatchVertexCounts == nullptr) {
    parser->Fail();
    return stream->Tell() - start;
  }
  for (uint32_t i = 0; i < subBatchCount; ++i) {
    if (stream->Read(p, 12) != 12) break;
    subBatchIndices[i] = static_cast<uint16_t>(zokxReadBE32(p));
    subBatchVertexCounts[i] = static_cast<uint16_t>(zokxReadBE32(p + 4));
  }
  return stream->Tell() - start;
}

void zokxChunkModelPrimitiveBatch::PostLoad(zokxTgbinParser*) {
  zokxChunk* c = vertexEntry ? vertexEntry->GetChunk() : nullptr;
  if (!c || vertexEntry->GetType() != &zokxChunkTypePrimitiveVertex) return;
  auto* vc = static_cast<zokxChunkPrimitiveVertex*>(c);
  primitiveValue = vc->primitiveValue;
  vertexFormat = vc->vertexFormat;
  stride = vc->stride;
  vertexCount = vc->vertexCount;
  vertices = vc->vertices;
}

uint8_t* zokxChunkModelPrimitiveBatch::GetSubBatchVertices(uint32_t i) const {
  uint64_t before = 0;
  for (uint32_t k = 0; k < i; ++k) before += subBatchVertexCounts[k];
  return vertices + before * stride;
}

// ---- morph lists ----
zokxChunkMorph::~zokxChunkMorph() {
  zokxDelete(morphEntries);
  zokxDelete(morphWeights);
}

uint32_t zokxChunkMorph::LoadMorph(zokxTgbinParser* parser, zokxBinaryStream* stream, bool withValue,
                                   uint32_t recordSize) {
  const uint32_t start = stream->Tell();
  uint8_t h[8];
  const uint32_t headerSize = withValue ? 8 : 4;
  if (stream->Read(h, headerSize) != headerSize) return stream->Tell() - start;
  const uint32_t count = zokxReadBE16(h);
  if (withValue) static_cast<zokxChunkMorphPrimitive*>(this)->morphFlags = zokxReadBE32(h + 4);
  uint8_t t[12];
  if (stream->Read(t, 8) != 8) return stream->Tell() - start;
  targetEntry = parser->GetMapEntry(zokxReadBE32(t));
  if (!Fits(parser, uint64_t(count) * recordSize)) return stream->Tell() - start;
  morphEntries = AllocArray<zokxChunkMapEntry*>(count);
  morphWeights = AllocArray<float>(count);
  morphCount = count;
  for (uint32_t i = 0; i < count; ++i) {
    if (stream->Read(t, recordSize) != recordSize) break;
    morphEntries[i] = parser->GetMapEntry(zokxReadBE32(t));
    morphWeights[i] = AsFloat(zokxReadBE32(t + 4));
  }
  return stream->Tell() - start;
}

void* zokxChunkMorphPrimitive::CreateInstance(zokxObjectTable* owner) {
  return zokxMorphPrimitive::Create(this, owner);
}

void* zokxChunkMorphModel::CreateInstance(zokxObjectTable* owner) { return zokxMorphModel::Create(this, owner); }

uint32_t zokxChunkMorphPrimitive::Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t) {
  return LoadMorph(parser, stream, true, 12);
}

uint32_t zokxChunkMorphModel::Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t) {
  return LoadMorph(parser, stream, false, 8);
}

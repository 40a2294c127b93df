#include "tgbin/zokxchunk.h"

#include <cstring>

#include "memory/zokxmemory.h"
#include "tgbin/zokxchunkbinary.h"
#include "tgbin/zokxtgbinparser.h"
#include "tgbin/zokxbinarystream.h"
#include "zokxhash.h"

zokxChunkType::zokxChunkType(const char* typeName, zokxChunkCreateFn createFn)
    : name(typeName), key(static_cast<uint16_t>(ChunkNameHash(typeName))), create(createFn) {}

zokxChunkType::zokxChunkType(const char* typeName, zokxChunkCreateFn createFn, uint32_t objectSize,
                             uint32_t objectAlign, zokxChunkPlaceFn placeFn)
    : zokxChunkType(typeName, createFn) {
  size = objectSize;
  align = objectAlign;
  place = placeFn;
}

namespace {
template <class T>
zokxChunk* Make() {
  return ZOKX_NEW T();
}

// The light-set chunk: four empty lists. It is never registered, so its
// records are skipped; the class exists for the descriptor.
class zokxChunkLightSet : public zokxChunk {};

zokxChunkTypeManager* g_registry = nullptr;
}  // namespace

zokxChunkType zokxChunkTypePage = zokxMakeChunkType<zokxChunkPage>("zokxChunkPage", &Make<zokxChunkPage>);
zokxChunkType zokxChunkTypeBinary = zokxMakeChunkType<zokxChunkBinary>("zokxChunkBinary", &Make<zokxChunkBinary>);
zokxChunkType zokxChunkTypeLightSet =
    zokxMakeChunkType<zokxChunkLightSet>("zokxChunkLightSet", &Make<zokxChunkLightSet>);
zokxChunkType zokxChunkTypeUnknown("zokxChunkUnknown", nullptr);

void zokxChunkTypeManager::Create() {
  if (!g_registry) g_registry = ZOKX_NEW zokxChunkTypeManager();
}

void zokxChunkTypeManager::Destroy() {
  if (!g_registry) return;
  g_registry->Clear();
  PushHeapId(g_registry->GetHeapId());
  zokxDestroy(g_registry);
  PopHeapId();
  g_registry = nullptr;
}

zokxChunkTypeManager* zokxChunkTypeManager::Get() { return g_registry; }

void zokxChunkTypeManager::RegisterType(zokxChunkType* type) {
  if (!type || types_.count(type->key)) return;
  PushHeap();
  type->index = next_++;
  types_.emplace(type->key, type);
  PopHeap();
}

zokxChunkType* zokxChunkTypeManager::FindType(const char* name) const {
  if (!name) return &zokxChunkTypeUnknown;
  auto it = types_.find(static_cast<uint16_t>(ChunkNameHash(name)));
  return it == types_.end() ? &zokxChunkTypeUnknown : it->second;
}

void zokxChunkTypeManager::Clear() {
  PushHeap();
  types_.clear();
  PopHeap();
}

zokxChunkType* zokxFindChunkType(const char* name) {
  return g_registry ? g_registry->FindType(name) : &zokxChunkTypeUnknown;
}

uint32_t zokxChunkPage::Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t) {
  uint8_t buf[8] = {};
  const uint32_t want = parser->GetVersion() > 97 ? 8u : 4u;
  const uint32_t got = stream->Read(buf, want);
  if (got != want) return got;
  parser->AddPageBases(zokxReadBE32(buf), want == 8 ? zokxReadBE32(buf + 4) : 0u);
  return got;
}

void zokxByteSwap16Array(void* values, uint32_t count) {
  auto* p = static_cast<uint8_t*>(values);
  for (uint32_t i = 0; i < count; ++i, p += 2) {
    const uint8_t t = p[0];
    p[0] = p[1];
    p[1] = t;
  }
}

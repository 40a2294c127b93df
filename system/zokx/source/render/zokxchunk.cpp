#include "render/zokxchunk.h"

#include <cstring>

#include "memory/zokxmemory.h"
#include "render/zokxchunkbillboard.h"
#include "render/zokxchunkbinary.h"
#include "render/zokxchunkmodelhit.h"
#include "render/zokxchunkclump.h"
#include "render/zokxchunkcoord.h"
#include "render/zokxchunkgeometry.h"
#include "render/zokxchunklayerset.h"
#include "render/zokxchunkfont.h"
#include "render/zokxchunkmaterial.h"
#include "render/zokxchunksprite.h"
#include "render/zokxtexture.h"
#include "render/zokxtgbinparser.h"
#include "zokxbinarystream.h"
#include "zokxhash.h"

zokxChunkType::zokxChunkType(const char* typeName, zokxChunkCreateFn createFn)
    : name(typeName), key(static_cast<uint16_t>(ChunkNameHash(typeName))), create(createFn) {}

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

zokxChunkType zokxChunkTypePage("zokxChunkPage", &Make<zokxChunkPage>);
zokxChunkType zokxChunkTypeTexture("zokxChunkTexture", &Make<zokxChunkTexture>);
zokxChunkType zokxChunkTypeMaterial("zokxChunkMaterial", &Make<zokxChunkMaterial>);
zokxChunkType zokxChunkTypeModel("zokxChunkModel", nullptr);
zokxChunkType zokxChunkTypeClump("zokxChunkClump", &Make<zokxChunkClump>);
zokxChunkType zokxChunkTypeModelHit("zokxChunkModelHit", &Make<zokxChunkModelHit>);
zokxChunkType zokxChunkTypePrimitiveVertex("zokxChunkPrimitiveVertex", &Make<zokxChunkPrimitiveVertex>);
zokxChunkType zokxChunkTypeModelPrimitiveBatch("zokxChunkModelPrimitiveBatch", &Make<zokxChunkModelPrimitiveBatch>);
zokxChunkType zokxChunkTypeCamera("zokxChunkCamera", &Make<zokxChunkCamera>);
zokxChunkType zokxChunkTypeAnm("zokxChunkAnm", nullptr);
zokxChunkType zokxChunkTypeCoord("zokxChunkCoord", &Make<zokxChunkCoord>);
zokxChunkType zokxChunkTypeBillboard("zokxChunkBillboard", &Make<zokxChunkBillboard>);
zokxChunkType zokxChunkTypeSprite("zokxChunkSprite", &Make<zokxChunkSprite>);
zokxChunkType zokxChunkTypeParticle("zokxChunkParticle", nullptr);
zokxChunkType zokxChunkTypeDynamics("zokxChunkDynamics", nullptr);
zokxChunkType zokxChunkTypeBinary("zokxChunkBinary", &Make<zokxChunkBinary>);
zokxChunkType zokxChunkTypeLightDirc("zokxChunkLightDirc", &Make<zokxChunkLightDirc>);
zokxChunkType zokxChunkTypeLightPoint("zokxChunkLightPoint", &Make<zokxChunkLightPoint>);
zokxChunkType zokxChunkTypeAmbient("zokxChunkAmbient", &Make<zokxChunkAmbient>);
zokxChunkType zokxChunkTypeSpriteAnm("zokxChunkSpriteAnm", &Make<zokxChunkSpriteAnm>);
zokxChunkType zokxChunkTypeFont("zokxChunkFont", &Make<zokxChunkFont>);
zokxChunkType zokxChunkTypeTrail("zokxChunkTrail", nullptr);
zokxChunkType zokxChunkTypeMorphPrimitive("zokxChunkMorphPrimitive", &Make<zokxChunkMorphPrimitive>);
zokxChunkType zokxChunkTypeLayerSet("zokxChunkLayerSet", &Make<zokxChunkLayerSet>);
zokxChunkType zokxChunkTypeModelVertex("zokxChunkModelVertex", &Make<zokxChunkModelVertex>);
zokxChunkType zokxChunkTypeMorphModel("zokxChunkMorphModel", &Make<zokxChunkMorphModel>);
zokxChunkType zokxChunkTypeSprite2("zokxChunkSprite2", &Make<zokxChunkSprite2>);
zokxChunkType zokxChunkTypeSprite2Anm("zokxChunkSprite2Anm", &Make<zokxChunkSprite2Anm>);
zokxChunkType zokxChunkTypeNub("zokxChunkNub", &Make<zokxChunkNub>);
zokxChunkType zokxChunkTypeLightSet("zokxChunkLightSet", &Make<zokxChunkLightSet>);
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

void zokxChunkTypeManager::RegisterEngineTypes() {
  zokxChunkType* const order[] = {
      &zokxChunkTypePage,          &zokxChunkTypeTexture,     &zokxChunkTypeMaterial,
      &zokxChunkTypeModel,         &zokxChunkTypeClump,       &zokxChunkTypeModelHit,
      &zokxChunkTypePrimitiveVertex, &zokxChunkTypeModelPrimitiveBatch, &zokxChunkTypeCamera,
      &zokxChunkTypeAnm,           &zokxChunkTypeCoord,       &zokxChunkTypeBillboard,
      &zokxChunkTypeSprite,        &zokxChunkTypeParticle,    &zokxChunkTypeDynamics,
      &zokxChunkTypeBinary,        &zokxChunkTypeLightDirc,   &zokxChunkTypeLightPoint,
      &zokxChunkTypeAmbient,       &zokxChunkTypeSpriteAnm,   &zokxChunkTypeFont,
      &zokxChunkTypeTrail,         &zokxChunkTypeMorphPrimitive, &zokxChunkTypeLayerSet,
      &zokxChunkTypeModelVertex,   &zokxChunkTypeMorphModel,  &zokxChunkTypeSprite2,
      &zokxChunkTypeSprite2Anm,    &zokxChunkTypeNub,
  };
  for (zokxChunkType* t : order) RegisterType(t);
}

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

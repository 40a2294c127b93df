// The chunk types of the engine's own folders, registered in one place above
// them all so that the container code does not depend on what it loads.
#include "animation/zokxchunkanm.h"
#include "animation/zokxchunkbillboard.h"
#include "effects/zokxchunklayerset.h"
#include "model/zokxchunkclump.h"
#include "model/zokxchunkcoord.h"
#include "model/zokxchunkdynamics.h"
#include "model/zokxchunkgeometry.h"
#include "model/zokxchunkmaterial.h"
#include "model/zokxchunkmodel.h"
#include "model/zokxchunkmodelhit.h"
#include "render/zokxchunkfont.h"
#include "render/zokxchunkparticle.h"
#include "render/zokxchunksprite.h"
#include "render/zokxchunktrail.h"
#include "texture/zokxtexture.h"
#include "tgbin/zokxchunk.h"
#include "memory/zokxmemory.h"
#include "tgbin/zokxchunkbinary.h"

namespace {
template <class T>
zokxChunk* Make() {
  return ZOKX_NEW T();
}
}  // namespace

// The descriptors of the chunk types that have a loader here; the others
// are with the chunk base.
zokxChunkType zokxChunkTypeTexture = zokxMakeChunkType<zokxChunkTexture>("zokxChunkTexture", &Make<zokxChunkTexture>);
zokxChunkType zokxChunkTypeMaterial =
    zokxMakeChunkType<zokxChunkMaterial>("zokxChunkMaterial", &Make<zokxChunkMaterial>);
zokxChunkType zokxChunkTypeModel = zokxMakeChunkType<zokxChunkModel>("zokxChunkModel", &Make<zokxChunkModel>);
zokxChunkType zokxChunkTypeClump = zokxMakeChunkType<zokxChunkClump>("zokxChunkClump", &Make<zokxChunkClump>);
zokxChunkType zokxChunkTypeModelHit =
    zokxMakeChunkType<zokxChunkModelHit>("zokxChunkModelHit", &Make<zokxChunkModelHit>);
zokxChunkType zokxChunkTypePrimitiveVertex =
    zokxMakeChunkType<zokxChunkPrimitiveVertex>("zokxChunkPrimitiveVertex", &Make<zokxChunkPrimitiveVertex>);
zokxChunkType zokxChunkTypeModelPrimitiveBatch = zokxMakeChunkType<zokxChunkModelPrimitiveBatch>(
    "zokxChunkModelPrimitiveBatch", &Make<zokxChunkModelPrimitiveBatch>);
zokxChunkType zokxChunkTypeCamera = zokxMakeChunkType<zokxChunkCamera>("zokxChunkCamera", &Make<zokxChunkCamera>);
zokxChunkType zokxChunkTypeAnm = zokxMakeChunkType<zokxChunkAnm>("zokxChunkAnm", &Make<zokxChunkAnm>);
zokxChunkType zokxChunkTypeCoord = zokxMakeChunkType<zokxChunkCoord>("zokxChunkCoord", &Make<zokxChunkCoord>);
zokxChunkType zokxChunkTypeDynamics =
    zokxMakeChunkType<zokxChunkDynamics>("zokxChunkDynamics", &Make<zokxChunkDynamics>);
zokxChunkType zokxChunkTypeBillboard =
    zokxMakeChunkType<zokxChunkBillboard>("zokxChunkBillboard", &Make<zokxChunkBillboard>);
zokxChunkType zokxChunkTypeSprite = zokxMakeChunkType<zokxChunkSprite>("zokxChunkSprite", &Make<zokxChunkSprite>);
zokxChunkType zokxChunkTypeParticle =
    zokxMakeChunkType<zokxChunkParticle>("zokxChunkParticle", &Make<zokxChunkParticle>);
zokxChunkType zokxChunkTypeTrail = zokxMakeChunkType<zokxChunkTrail>("zokxChunkTrail", &Make<zokxChunkTrail>);
zokxChunkType zokxChunkTypeLightDirc =
    zokxMakeChunkType<zokxChunkLightDirc>("zokxChunkLightDirc", &Make<zokxChunkLightDirc>);
zokxChunkType zokxChunkTypeLightPoint =
    zokxMakeChunkType<zokxChunkLightPoint>("zokxChunkLightPoint", &Make<zokxChunkLightPoint>);
zokxChunkType zokxChunkTypeAmbient = zokxMakeChunkType<zokxChunkAmbient>("zokxChunkAmbient", &Make<zokxChunkAmbient>);
zokxChunkType zokxChunkTypeSpriteAnm =
    zokxMakeChunkType<zokxChunkSpriteAnm>("zokxChunkSpriteAnm", &Make<zokxChunkSpriteAnm>);
zokxChunkType zokxChunkTypeFont = zokxMakeChunkType<zokxChunkFont>("zokxChunkFont", &Make<zokxChunkFont>);
zokxChunkType zokxChunkTypeMorphPrimitive =
    zokxMakeChunkType<zokxChunkMorphPrimitive>("zokxChunkMorphPrimitive", &Make<zokxChunkMorphPrimitive>);
zokxChunkType zokxChunkTypeLayerSet =
    zokxMakeChunkType<zokxChunkLayerSet>("zokxChunkLayerSet", &Make<zokxChunkLayerSet>);
zokxChunkType zokxChunkTypeModelVertex =
    zokxMakeChunkType<zokxChunkModelVertex>("zokxChunkModelVertex", &Make<zokxChunkModelVertex>);
zokxChunkType zokxChunkTypeMorphModel =
    zokxMakeChunkType<zokxChunkMorphModel>("zokxChunkMorphModel", &Make<zokxChunkMorphModel>);
zokxChunkType zokxChunkTypeSprite2 = zokxMakeChunkType<zokxChunkSprite2>("zokxChunkSprite2", &Make<zokxChunkSprite2>);
zokxChunkType zokxChunkTypeSprite2Anm =
    zokxMakeChunkType<zokxChunkSprite2Anm>("zokxChunkSprite2Anm", &Make<zokxChunkSprite2Anm>);
zokxChunkType zokxChunkTypeNub = zokxMakeChunkType<zokxChunkNub>("zokxChunkNub", &Make<zokxChunkNub>);

void zokxChunkTypeManager::RegisterEngineTypes() {
  zokxChunkType* const order[] = {
      &zokxChunkTypePage,
      &zokxChunkTypeTexture,
      &zokxChunkTypeMaterial,
      &zokxChunkTypeModel,
      &zokxChunkTypeClump,
      &zokxChunkTypeModelHit,
      &zokxChunkTypePrimitiveVertex,
      &zokxChunkTypeModelPrimitiveBatch,
      &zokxChunkTypeCamera,
      &zokxChunkTypeAnm,
      &zokxChunkTypeCoord,
      &zokxChunkTypeBillboard,
      &zokxChunkTypeSprite,
      &zokxChunkTypeParticle,
      &zokxChunkTypeDynamics,
      &zokxChunkTypeBinary,
      &zokxChunkTypeLightDirc,
      &zokxChunkTypeLightPoint,
      &zokxChunkTypeAmbient,
      &zokxChunkTypeSpriteAnm,
      &zokxChunkTypeFont,
      &zokxChunkTypeTrail,
      &zokxChunkTypeMorphPrimitive,
      &zokxChunkTypeLayerSet,
      &zokxChunkTypeModelVertex,
      &zokxChunkTypeMorphModel,
      &zokxChunkTypeSprite2,
      &zokxChunkTypeSprite2Anm,
      &zokxChunkTypeNub,
  };
  for (zokxChunkType* t : order) RegisterType(t);
}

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
zokxChunkType zokxChunkTypeTexture("zokxChunkTexture", &Make<zokxChunkTexture>);
zokxChunkType zokxChunkTypeMaterial("zokxChunkMaterial", &Make<zokxChunkMaterial>);
zokxChunkType zokxChunkTypeModel("zokxChunkModel", &Make<zokxChunkModel>);
zokxChunkType zokxChunkTypeClump("zokxChunkClump", &Make<zokxChunkClump>);
zokxChunkType zokxChunkTypeModelHit("zokxChunkModelHit", &Make<zokxChunkModelHit>);
zokxChunkType zokxChunkTypePrimitiveVertex("zokxChunkPrimitiveVertex", &Make<zokxChunkPrimitiveVertex>);
zokxChunkType zokxChunkTypeModelPrimitiveBatch("zokxChunkModelPrimitiveBatch", &Make<zokxChunkModelPrimitiveBatch>);
zokxChunkType zokxChunkTypeCamera("zokxChunkCamera", &Make<zokxChunkCamera>);
zokxChunkType zokxChunkTypeAnm("zokxChunkAnm", &Make<zokxChunkAnm>);
zokxChunkType zokxChunkTypeCoord("zokxChunkCoord", &Make<zokxChunkCoord>);
zokxChunkType zokxChunkTypeDynamics("zokxChunkDynamics", &Make<zokxChunkDynamics>);
zokxChunkType zokxChunkTypeBillboard("zokxChunkBillboard", &Make<zokxChunkBillboard>);
zokxChunkType zokxChunkTypeSprite("zokxChunkSprite", &Make<zokxChunkSprite>);
zokxChunkType zokxChunkTypeParticle("zokxChunkParticle", &Make<zokxChunkParticle>);
zokxChunkType zokxChunkTypeTrail("zokxChunkTrail", &Make<zokxChunkTrail>);
zokxChunkType zokxChunkTypeLightDirc("zokxChunkLightDirc", &Make<zokxChunkLightDirc>);
zokxChunkType zokxChunkTypeLightPoint("zokxChunkLightPoint", &Make<zokxChunkLightPoint>);
zokxChunkType zokxChunkTypeAmbient("zokxChunkAmbient", &Make<zokxChunkAmbient>);
zokxChunkType zokxChunkTypeSpriteAnm("zokxChunkSpriteAnm", &Make<zokxChunkSpriteAnm>);
zokxChunkType zokxChunkTypeFont("zokxChunkFont", &Make<zokxChunkFont>);
zokxChunkType zokxChunkTypeMorphPrimitive("zokxChunkMorphPrimitive", &Make<zokxChunkMorphPrimitive>);
zokxChunkType zokxChunkTypeLayerSet("zokxChunkLayerSet", &Make<zokxChunkLayerSet>);
zokxChunkType zokxChunkTypeModelVertex("zokxChunkModelVertex", &Make<zokxChunkModelVertex>);
zokxChunkType zokxChunkTypeMorphModel("zokxChunkMorphModel", &Make<zokxChunkMorphModel>);
zokxChunkType zokxChunkTypeSprite2("zokxChunkSprite2", &Make<zokxChunkSprite2>);
zokxChunkType zokxChunkTypeSprite2Anm("zokxChunkSprite2Anm", &Make<zokxChunkSprite2Anm>);
zokxChunkType zokxChunkTypeNub("zokxChunkNub", &Make<zokxChunkNub>);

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

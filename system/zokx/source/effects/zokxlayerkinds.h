#pragma once
// One class per render layer kind. The kinds declared here draw as a plain
// layer (view, nodes, next sequence) until their own pass is built, and like
// the built passes skip the whole pass while they have no nodes; the
// stencil, after-image, motion-blur, transparent and reduction kinds have
// their headers beside this one, and "PE_PRE_DRAW" is the list-less pass of
// zokxlayer.h.

#include "effects/zokxlayer.h"

#define ZOKX_PLAIN_LAYER_KIND(Class)                                   \
  class Class : public zokxLayer {                                     \
   public:                                                             \
    Class(const char* name, zokxView* view) : zokxLayer(name, view) {} \
    ~Class() override;                                                 \
    void Draw() override;                                              \
  }

// "SHADOW"
ZOKX_PLAIN_LAYER_KIND(zokxLayerShadow);
// "Z_PRE_PASS"
ZOKX_PLAIN_LAYER_KIND(zokxLayerZPrePass);
// "POUTLINE"
ZOKX_PLAIN_LAYER_KIND(zokxLayerOpaque);
// "OUTLINE"
ZOKX_PLAIN_LAYER_KIND(zokxLayerOutline);
// "PE_OUTLINE"
ZOKX_PLAIN_LAYER_KIND(zokxLayerPostOutline);
// "PE_DECAL"
ZOKX_PLAIN_LAYER_KIND(zokxLayerPostDecal);
// "REDUCTION2"
ZOKX_PLAIN_LAYER_KIND(zokxLayerReduction2);
// "POUTLINE_CLEARZ"
ZOKX_PLAIN_LAYER_KIND(zokxLayerOpaqueClearZ);
// "REFRACTION"
ZOKX_PLAIN_LAYER_KIND(zokxLayerRefraction);
// "POSTEFFECT"
ZOKX_PLAIN_LAYER_KIND(zokxLayerPostEffect);

#undef ZOKX_PLAIN_LAYER_KIND

// The shadow pass ends by waiting for the particle and the trail draw
// workers of the frame (and, for the trails, deleting the trails whose
// deletion waited for them); each draw pool installs its wait here.
// The trail draw pool has no join yet: its entry stays empty until it does.
using zokxDrawPoolJoin = void (*)();
struct zokxShadowPassJoins {
  zokxDrawPoolJoin particles;
  zokxDrawPoolJoin trails;
};
void zokxSetShadowPassJoins(zokxDrawPoolJoin particles, zokxDrawPoolJoin trails);
zokxShadowPassJoins zokxGetShadowPassJoins();

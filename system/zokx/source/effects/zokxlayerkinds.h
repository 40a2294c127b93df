#pragma once
// One class per render layer kind with its own pass; the stencil,
// after-image, motion-blur, transparent and reduction kinds have their
// headers beside this one, and "PE_PRE_DRAW" is the list-less pass of
// zokxlayer.h.

#include <cstdint>

#include "effects/zokxlayer.h"

class zokxRenderTexture;

#define ZOKX_LAYER_KIND(Class)                                         \
  class Class : public zokxLayer {                                     \
   public:                                                             \
    Class(const char* name, zokxView* view) : zokxLayer(name, view) {} \
    ~Class() override;                                                 \
    void Draw() override;                                              \
  }

// "SHADOW": fits the shadow cascades every frame and draws the casters once
// per cascade into the shadow atlas; then joins the particle and trail draw
// workers.
ZOKX_LAYER_KIND(zokxLayerShadow);
// "Z_PRE_PASS": the nodes into the system's depth pre-pass target.
ZOKX_LAYER_KIND(zokxLayerZPrePass);
// "POUTLINE": opaque drawing that writes the scene's mask plane blended;
// the layer marked for it also marks the stencil.
ZOKX_LAYER_KIND(zokxLayerOpaque);
// "PE_OUTLINE": the outline filter over the scene (no nodes).
ZOKX_LAYER_KIND(zokxLayerPostOutline);
// "PE_DECAL": the decal post effect over the scene (no nodes).
ZOKX_LAYER_KIND(zokxLayerPostDecal);
// "REDUCTION2": the nodes into a reduced work texture, composited over the
// scene.
ZOKX_LAYER_KIND(zokxLayerReduction2);
// "POUTLINE_CLEARZ": clears depth, then draws its nodes over everything.
ZOKX_LAYER_KIND(zokxLayerOpaqueClearZ);

#undef ZOKX_LAYER_KIND

// "OUTLINE": the nodes draw into the mask plane only, reading a copy of it.
// The first one of the process makes sure three full-screen work textures
// exist.
class zokxLayerOutline : public zokxLayer {
 public:
  zokxLayerOutline(const char* name, zokxView* view);
  ~zokxLayerOutline() override;
  void Draw() override;
};

// "REFRACTION": the nodes read copies of the scene's two colour planes. The
// first one of the process makes sure three full-screen work textures exist.
class zokxLayerRefraction : public zokxLayer {
 public:
  zokxLayerRefraction(const char* name, zokxView* view);
  ~zokxLayerRefraction() override;
  void Draw() override;
};

// "POSTEFFECT": the post filter stack over the whole window; owns a
// quarter-size texture for materials that sample the blurred scene.
class zokxLayerPostEffect : public zokxLayer {
 public:
  zokxLayerPostEffect(const char* name, zokxView* view);
  ~zokxLayerPostEffect() override;
  void Draw() override;
  zokxRenderTexture* GetQuarterTexture() const { return quarter_; }

 private:
  zokxRenderTexture* quarter_ = nullptr;
};

// Forgets that the first "OUTLINE" and "REFRACTION" layers were made (the
// engine's shutdown; tests).
void zokxResetLayerWorkTextureFlags();

// The shadow pass ends by waiting for the particle and the trail draw
// workers of the frame (and, for the trails, deleting the trails whose
// deletion waited for them); each draw pool installs its wait here.
using zokxDrawPoolJoin = void (*)();
struct zokxShadowPassJoins {
  zokxDrawPoolJoin particles;
  zokxDrawPoolJoin trails;
};
void zokxSetShadowPassJoins(zokxDrawPoolJoin particles, zokxDrawPoolJoin trails);
zokxShadowPassJoins zokxGetShadowPassJoins();

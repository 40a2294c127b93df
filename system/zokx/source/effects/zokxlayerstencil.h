#pragma once
// Layer kind "STENCIL": draws its nodes with colour writes off after
// clearing the stencil. Mode 0 draws only when there are nodes; mode 1 draws
// every frame with a full-screen cel-shade mask sprite before the nodes; any
// other mode draws every frame without the mask.

#include "effects/zokxlayer.h"
#include "effects/zokxlayerpassops.h"

class zokxChunkTexture;

class zokxLayerStencil : public zokxLayer {
 public:
  // Takes the "celshade" texture of the loaded cel-shade document for the
  // mask (no mask texture when it is not loaded).
  zokxLayerStencil(const char* name, zokxView* view);
  ~zokxLayerStencil() override;
  void Draw() override;

  zokxLayerSpriteDesc maskSprite;
  zokxChunkTexture* celShade = nullptr;  // not owned
  int32_t mode = 0;
};

#pragma once
// Layer kinds "NORMAL" (transparent drawing) and "REDUCTION". Besides their
// nodes they control which channels of the scene's mask plane (colour
// target 1) the transparent stage of the pass writes: red and blue, or red
// only once the game has switched the transparent mask on.

#include <cstdint>

#include "effects/zokxlayer.h"

// The process-wide transparent-mask switch (0 at start): while it is not 0
// the transparent stage of a "NORMAL" pass writes only red into the mask
// plane, else red and blue.
void zokxSetTransparentMaskSwitch(int32_t on);
int32_t zokxGetTransparentMaskSwitch();

class zokxLayerTransparent : public zokxLayer {
 public:
  zokxLayerTransparent(const char* name, zokxView* view) : zokxLayer(name, view) {}
  ~zokxLayerTransparent() override;
  // Nothing while switched off or without nodes. Copies the mask plane for
  // the nodes when the scene-copy switch is on, forces blending into the
  // mask plane (colour preset 1, alpha preset 2) for the whole pass and
  // limits the mask channels of its transparent stage.
  void Draw() override;
};

class zokxLayerReduction : public zokxLayer {
 public:
  zokxLayerReduction(const char* name, zokxView* view) : zokxLayer(name, view) {}
  ~zokxLayerReduction() override;
  // Nothing while switched off or without nodes; the transparent stage
  // writes only red into the mask plane.
  void Draw() override;
};

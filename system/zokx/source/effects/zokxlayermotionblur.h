#pragma once
// Layer kind "BLUR": runs the post-effect manager's passes for itself over
// the whole base screen, leaving its view's viewport as it found it. Its own
// nodes are not drawn here.

#include "effects/zokxlayer.h"

class zokxLayerMotionBlur : public zokxLayer {
 public:
  zokxLayerMotionBlur(const char* name, zokxView* view) : zokxLayer(name, view) {}
  ~zokxLayerMotionBlur() override;
  void Draw() override;
};

#pragma once
// Layer kind "AFTERIMAGE": draws its nodes into a borrowed render texture
// over a copy of the screen's depth, then lays that texture over the screen
// as one sprite whose opacity and depth the draw environment gives.

#include "effects/zokxlayer.h"

class zokxLayerAfterImage : public zokxLayer {
 public:
  zokxLayerAfterImage(const char* name, zokxView* view) : zokxLayer(name, view) {}
  ~zokxLayerAfterImage() override;
  void Draw() override;
};

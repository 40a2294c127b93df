#pragma once
// The clumps of stage trees and grass: placed stage clumps registered under
// kxStageBaseClump. A grass clump keeps its sway amplitude (degrees about X
// and Y), which its stage holder gives it; the sway of the parts belongs to
// these classes and is not built yet, so they draw like plain stage clumps.

#include "kxstagebaseclump.h"
#include "math/zokxvector.h"

struct zokxChunkKey;

class kxTreeClump : public kxStageBaseClump {
  KX_DECLARE_TYPEINFO()

 public:
  void Load(const char* path, const char* name);
};

class kxGrassClump : public kxStageBaseClump {
  KX_DECLARE_TYPEINFO()

 public:
  void Load(const char* path, const char* name);
  void SetSwayAmplitude(const zokxVector2& amplitude) { swayAmplitude = amplitude; }

  zokxVector2 swayAmplitude{8.0f, 2.0f};
};

// Run-time light objects built from the light chunks: a directional light
// (orientation quaternion), a point light (offset and fall-off range) and an
// ambient light (colour). Each is entered into the owner's object table.
// How lights are animated and handed to the shaders belongs to the
// animation and render code that consumes them.
#pragma once

#include <cstdint>

#include "math/zokxvector.h"
#include "tgbin/zokxchunkobject.h"

class zokxChunk;
class zokxChunkAmbient;
class zokxChunkLightDirc;
class zokxChunkLightPoint;
class zokxChunkMapEntry;
class zokxObjectTable;

class zokxLight : public zokxChunkObject {
 public:
  ~zokxLight() override = default;

  const zokxChunk* chunk = nullptr;  // the light's chunk
  uint32_t lightKind = 0;            // 1 ambient, 2 directional, 3 point
  zokxVector4 color{0, 0, 0, 1.0f};

 protected:
  void Register(zokxObjectTable* owner);
};

class zokxLightDirc : public zokxLight {
 public:
  zokxLightDirc(const zokxChunkLightDirc* chunk, zokxObjectTable* owner);
  zokxVector4 rotation{0, 0, 0, 1.0f};  // orientation quaternion (x, y, z, w)
};

class zokxLightPoint : public zokxLight {
 public:
  zokxLightPoint(const zokxChunkLightPoint* chunk, zokxObjectTable* owner);
  zokxVector3 offset{0, 0, 0};
  float paramA = 0.0f;  // start of the fall-off range
  float paramB = 0.0f;  // end of the fall-off range
  int32_t lightValue = -1;
};

class zokxLightAmbient : public zokxLight {
 public:
  zokxLightAmbient(const zokxChunkAmbient* chunk, zokxObjectTable* owner);
};

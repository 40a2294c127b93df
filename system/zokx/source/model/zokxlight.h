// Run-time lights built from the light chunks: ambient, directional and
// point lights. A light is filed in the object table of its animation or
// clump, follows the coord node that carries it, and is changed by light
// keys while its animation plays.
#pragma once

#include <cstdint>

#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "tgbin/zokxchunkobject.h"

class zokxChunkAmbient;
class zokxChunkLightBase;
class zokxChunkLightDirc;
class zokxChunkLightPoint;
class zokxObjectTable;
class zokxTransformNode;

class zokxLight : public zokxChunkObject {
 public:
  static constexpr uint32_t kAmbient = 1;

  // A white light of intensity 1.0 of the given kind, bound to nothing.
  explicit zokxLight(uint32_t lightKind);
  // Kind, colour, intensity and value from the chunk; with a table, the
  // coord node named by the chunk's node reference is looked up there and
  // the light filed in it.
  zokxLight(const zokxChunkLightBase* chunk, zokxObjectTable* table);
  ~zokxLight() override = default;

  // Follows the node, else `matrix`, else the parent matrix (kinds that
  // move); the base does nothing.
  virtual void Update(const zokxMatrix44* matrix);
  // Applies a light key: a 32-bit flag word, then the fields whose bits are
  // set (see the .cpp); the base does nothing.
  virtual void ApplyKey(const void* key);

  const zokxMatrix44* parentMatrix = nullptr;
  void* reserved = nullptr;
  zokxTransformNode* node = nullptr;  // the coord node carrying the light
  uint32_t kind = 0;                  // 1 ambient, 2 directional, 3 point
  zokxVector4 color{1, 1, 1, 1};
  float intensity = 1.0f;
  int32_t value = -1;

 protected:
  // Reads the colour and intensity fields of a key, leaving the cursor
  // behind what it read; clear bits give (1, 1, 1, 1) and 1.0.
  void ReadColor(uint32_t flags, const uint8_t*& cursor);
  void ReadIntensity(uint32_t flags, const uint8_t*& cursor);
};

class zokxLightAmbient : public zokxLight {
 public:
  zokxLightAmbient(const zokxChunkAmbient* chunk, zokxObjectTable* table);
  // Colour (bit 0) and intensity (bit 1).
  void ApplyKey(const void* key) override;
};

class zokxLightDirectional : public zokxLight {
 public:
  zokxLightDirectional(const zokxChunkLightDirc* chunk, zokxObjectTable* table);
  // direction := (world rotation without translation x rotation) applied to
  // the base direction (0, 0, -1), normalised.
  void Update(const zokxMatrix44* matrix) override;
  // Colour (bit 0), intensity (bit 1), rotation quaternion (bit 2).
  void ApplyKey(const void* key) override;

  zokxMatrix44 rotation;  // of the conjugate of the stored quaternion
  zokxVector3 direction{0, 0, -1};
};

class zokxLightPoint : public zokxLight {
 public:
  zokxLightPoint(const zokxChunkLightPoint* chunk, zokxObjectTable* table);
  // world position := the local position carried by (matrix or parent) x
  // the node's world matrix.
  void Update(const zokxMatrix44* matrix) override;
  // Colour (bit 0), position (bit 2), intensity (bit 1), range start
  // (bit 3), range end (bit 4), in that order.
  void ApplyKey(const void* key) override;

  zokxVector3 localPosition{0, 0, 0};
  zokxVector3 worldPosition{0, 0, 0};
  float rangeStart = 0.0f;
  float rangeEnd = 0.0f;
};

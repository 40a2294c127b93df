// Scene-node chunks: the coord (one node of a hierarchy), the camera and the
// three lights (directional, point, ambient).
#pragma once

#include <cstdint>

#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "tgbin/zokxchunk.h"

class zokxChunkCoord : public zokxChunk {
 public:
  // Builds a zokxTransformNode over this chunk.
  void* CreateInstance(zokxObjectTable* owner) override;
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;
  // Translation · RotationZYX(degrees) · ScaleLocal(scale) from the fields.
  static zokxMatrix44& BuildLocal(zokxMatrix44& out, const zokxVector3& translation, const zokxVector3& rotationDegrees,
                                  const zokxVector3& scale);

  zokxVector3 scale{1, 1, 1};
  zokxVector3 translation{0, 0, 0};
  zokxVector3 rotation{0, 0, 0};
  float value = 1.0f;
  uint16_t nodeFlags = 0;
  float localMatrixT[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  zokxMatrix44 localMatrix;
  float translationLength = 0.0f;
};

class zokxChunkCamera : public zokxChunk {
 public:
  // Builds a zokxCamera with the setting and view angle.
  void* CreateInstance(zokxObjectTable* owner) override;
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;

  uint32_t setting = 0;
  float viewAngle = 45.0f;
};

// The light chunk base: the fields shared by the directional and the point
// light chunk, which the light objects copy. A loader that stops early
// leaves a white light of intensity 1.0 that follows no coordinate node.
class zokxChunkLightBase : public zokxChunk {
 public:
  uint32_t lightKind = 0;  // 2 directional, 3 point (set by the loaders)
  zokxVector4 color{1, 1, 1, 1};
  float intensity = 1.0f;  // the stored colour's fourth component
  int32_t lightValue = -1;
  zokxChunkMapEntry* coordEntry = nullptr;  // the coordinate node followed

 protected:
  // Reads the 64-byte record; false on a short read.
  bool ReadRecord(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version, uint8_t* raw);
};

class zokxChunkLightDirc : public zokxChunkLightBase {
 public:
  // Builds a zokxLightDirectional.
  void* CreateInstance(zokxObjectTable* owner) override;
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;
  zokxVector4 rotation{0, 0, 0, 1};
};

class zokxChunkLightPoint : public zokxChunkLightBase {
 public:
  // Builds a zokxLightPoint.
  void* CreateInstance(zokxObjectTable* owner) override;
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;
  zokxVector3 offset{0, 0, 0};
  float paramA = 0.0f;
  float paramB = 0.0f;
};

class zokxChunkAmbient : public zokxChunk {
 public:
  // Builds a zokxLightAmbient.
  void* CreateInstance(zokxObjectTable* owner) override;
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;
  zokxVector4 color{0, 0, 0, 1.0f};
};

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
  static zokxMatrix44& BuildLocal(zokxMatrix44& out, const zokxVector3& translation,
                                  const zokxVector3& rotationDegrees, const zokxVector3& scale);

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

// Fields shared by the directional and the point light.
class zokxChunkLight : public zokxChunk {
 public:
  uint32_t lightKind = 0;
  zokxVector4 color{0, 0, 0, 0};
  float alpha = 0.0f;
  int32_t lightValue = -1;
  zokxChunkMapEntry* coordEntry = nullptr;

 protected:
  // Reads the 64-byte record; false on a short read.
  bool ReadRecord(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version, uint8_t* raw);
};

class zokxChunkLightDirc : public zokxChunkLight {
 public:
  // Builds a zokxLightDirc.
  void* CreateInstance(zokxObjectTable* owner) override;
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;
  zokxVector4 rotation{0, 0, 0, 1};
};

class zokxChunkLightPoint : public zokxChunkLight {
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

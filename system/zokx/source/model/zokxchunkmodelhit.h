// The model hit chunk: a triangle mesh for hit tests, split into parts, kept
// as one self-contained block of prepared triangle records.
#pragma once

#include <cstdint>

#include "tgbin/zokxchunk.h"

struct zokxHitTriangle {
  float v0[4], v1[4], v2[4];
  float normal[4];
  float minimum[3];
  uint32_t attribute;  // surface class in bits 29-31, part attribute in 0-28
  int32_t attribute2;
  float maximum[3];
  float planeDistance;
  float edge0[4], edge1[4], edge2[4];  // normalised, fourth value 1
  float edgeLength[3];
  uint32_t padding;
};
static_assert(sizeof(zokxHitTriangle) == 164);

struct zokxHitPart {
  float minimum[3];
  float maximum[3];
  uint32_t triangleCount;
  uint32_t padding;
  zokxHitTriangle* triangles;
};
static_assert(sizeof(zokxHitPart) == 40);

struct zokxHitMesh {
  float minimum[3];
  float maximum[3];
  uint32_t partCount;
  uint32_t padding;
  zokxHitPart* parts;
};
static_assert(sizeof(zokxHitMesh) == 40);

class zokxChunkModelHit : public zokxChunk {
 public:
  static constexpr uint32_t kClassFloor = 1, kClassWall = 2, kClassCeiling = 4;

  ~zokxChunkModelHit() override;
  // Fails the load when the counts do not fit in the file or the parts hold
  // more triangles than the total.
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;
  // Surface class of a unit normal: 1 floor, 4 ceiling, 2 wall.
  static uint32_t SurfaceClass(const float normal[3]);

  zokxHitMesh* hitMesh = nullptr;
};

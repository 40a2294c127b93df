// The model hit chunk: a triangle mesh for hit tests, split into groups,
// kept as one self-contained, zero-filled block: the model-hit data, its
// groups, then every group's prepared triangle records.
#pragma once

#include <cstdint>

#include "tgbin/zokxchunk.h"

struct zokxModelHitTriangle {
  // Fills a zero-filled record from nine floats (vertices A, B, C): w = 1,
  // box, unit normal of (B - A) x (C - A) (left zero for a degenerate
  // triangle), surface class (1 floor, 2 wall, 4 ceiling) in bits 29-31 of
  // the first attribute word over the low 29 bits of `first`, `second` as
  // the second word, plane constant, unit edges and their lengths.
  static void Build(zokxModelHitTriangle* record, const float points[9], uint32_t first, uint32_t second);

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
static_assert(sizeof(zokxModelHitTriangle) == 164);

struct zokxModelHitGroup {
  float minimum[3];
  float maximum[3];
  uint32_t triangleCount;
  uint32_t padding;
  zokxModelHitTriangle* triangles;
};
static_assert(sizeof(zokxModelHitGroup) == 40);

struct zokxModelHitData {
  float minimum[3];
  float maximum[3];
  uint32_t partCount;
  uint32_t padding;
  zokxModelHitGroup* parts;
};
static_assert(sizeof(zokxModelHitData) == 40);

class zokxChunkModelHit : public zokxChunk {
 public:
  static constexpr uint32_t kClassFloor = 1, kClassWall = 2, kClassCeiling = 4;

  ~zokxChunkModelHit() override;
  // Fails the load when the counts do not fit in the file or the parts hold
  // more triangles than the total.
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;
  // Surface class of a unit normal: 1 floor, 4 ceiling, 2 wall.
  static uint32_t SurfaceClass(const float normal[3]);

  zokxModelHitData* hitMesh = nullptr;
};

// Stage polygons for the character's sphere casts: floors, slopes, walls and
// corners built as hit models, turned into one stage collision part and
// installed as stage 0 of the stage object manager with the given start
// points. The builder keeps what it installs alive and takes it out again
// when destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "hitmodelfixture.h"
#include "kxstagecollisionbase.h"
#include "model/zokxchunkcoord.h"
#include "system/stage/kxstageobjectlist.h"
#include "math/zokxvector.h"

namespace testsupport {

class StagePolygonBuilder {
 public:
  // Attribute words of solid floors and solid walls.
  static constexpr uint32_t kFloor = 0x20000001u;
  static constexpr uint32_t kWall = 0x00010001u;

  StagePolygonBuilder() = default;
  ~StagePolygonBuilder();
  StagePolygonBuilder(const StagePolygonBuilder&) = delete;
  StagePolygonBuilder& operator=(const StagePolygonBuilder&) = delete;

  // A square floor at height z facing up, 2 × half wide, centred on (cx, cy).
  StagePolygonBuilder& Floor(float z, float half, float cx = 0.0f, float cy = 0.0f, uint32_t attribute = kFloor);
  // A ramp from (x0, z0) up to (x1, z1) along x, 2 × halfWidth across.
  StagePolygonBuilder& Slope(float x0, float z0, float x1, float z1, float halfWidth, uint32_t attribute = kFloor);
  // A vertical wall through `point` facing the horizontal unit `normal`,
  // 2 × halfWidth wide, from point.z up by height.
  StagePolygonBuilder& Wall(const zokxVector3& point, const zokxVector3& normal, float halfWidth, float height,
                            uint32_t attribute = kWall);
  // Two walls meeting at `point`, facing `normalA` and `normalB`, each
  // reaching `length` from the corner.
  StagePolygonBuilder& Corner(const zokxVector3& point, const zokxVector3& normalA, const zokxVector3& normalB,
                              float length, float height);
  // nx × ny cells of `cell` units, two triangles each, centred on the
  // origin; each cell's height rises by `step` in a fixed pattern.
  StagePolygonBuilder& FloorGrid(int32_t nx, int32_t ny, float cell, float step);
  StagePolygonBuilder& Start(int32_t side, const zokxVector3& position);

  // Builds the part and makes it stage 0 (creating the manager when there is
  // none). Returns the number of triangles.
  int32_t Install();

 private:
  void Quad(const zokxVector3& a, const zokxVector3& b, const zokxVector3& c, const zokxVector3& d, uint32_t attribute);

  struct Surface {
    std::vector<HitTrianglePoints> triangles;
    uint32_t attribute;
  };
  std::vector<Surface> surfaces_;
  std::vector<zokxVector3> starts_;
  // The start points' coordinate chunks, which the list's locators read.
  std::vector<std::unique_ptr<zokxChunkCoord>> startCoords_;
  HitModelFixture source_;
  std::unique_ptr<kxStageCollisionBase> part_;
  kxStageObjectList list_;
  bool createdManager_ = false;
  bool installed_ = false;
};

}  // namespace testsupport

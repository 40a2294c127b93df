#pragma once
// Polygon collision meshes: a static triangle mesh in world space with a
// uniform grid over its bounds, built once from the hit models of a
// kxHitModelList. Every triangle is listed in each cell its box touches;
// queries visit only the cells of their box.

#include <cstdint>

#include "math/kxshapes.h"
#include "math/zokxvector.h"
#include "std/zokxvector.h"

class kxHitModelList;

// A world-space triangle with its unit normal and the two attribute words of
// the model-hit triangle it came from (surface kind and groups).
class kxTriangle : public kxShape {
 public:
  kxTriangle() = default;
  ~kxTriangle() override;
  // Triangles are not drawn.
  void DebugDraw(const float* colour) const override;

  zokxVector3 v0{0.0f, 0.0f, 0.0f};
  zokxVector3 v1{0.0f, 0.0f, 0.0f};
  zokxVector3 v2{0.0f, 0.0f, 0.0f};
  zokxVector3 normal{0.0f, 0.0f, 0.0f};
  uint32_t attribute[2] = {0, 0};
};

// What the sweeps read of a triangle mesh.
class kxCollisionMeshBase {
 public:
  virtual ~kxCollisionMeshBase();
  virtual int32_t GetTriangleCount() const = 0;
  // Null when i is outside 0 .. count - 1.
  virtual const kxTriangle* GetTriangle(int32_t i) const = 0;
};

class kxCollisionPolygon : public kxCollisionMeshBase {
 public:
  // Grids never hold more cells than this; a build that would needs is left
  // empty.
  static constexpr int32_t kMaxCellCount = 1 << 20;
  // Cell edge of Build.
  static constexpr float kDefaultCellSize = 400.0f;

  // Empty: no grid, no triangles, id -1. Allocations take the heap current
  // at construction.
  kxCollisionPolygon();
  ~kxCollisionPolygon() override;
  kxCollisionPolygon(const kxCollisionPolygon&) = delete;
  kxCollisionPolygon& operator=(const kxCollisionPolygon&) = delete;

  // The builders replace whatever the mesh held and store the id. A source
  // without triangles, with bounds that are not finite or a grid of more
  // than kMaxCellCount cells gives the empty mesh (false), whose queries
  // find nothing.
  //
  // Grid of 1 + floor(x extent / 400) cells on x and y (at most 32) and on z
  // (at most 4) over the source's bounds.
  bool BuildAdaptive(int32_t id, const kxHitModelList* source);
  // nx × ny × nz cells over the source's bounds; counts below 1 give the
  // empty mesh.
  bool BuildWithCellCounts(int32_t id, const kxHitModelList* source, int32_t nx, int32_t ny, int32_t nz);
  // Cells of 400 on every axis.
  bool Build(int32_t id, const kxHitModelList* source);
  // Cells of the given size from the source's min corner; the grid's max
  // grows to whole cells.
  bool BuildWithCellSize(int32_t id, const kxHitModelList* source, float sx, float sy, float sz);
  // Back to the empty state (the id is kept).
  void Clear();

  // The cells a box touches, clamped into the grid; false when the box lies
  // outside the grid, is not finite or the grid is empty.
  bool GetCellRange(const zokxVector3& min, const zokxVector3& max, int32_t& x0, int32_t& y0, int32_t& z0, int32_t& x1,
                    int32_t& y1, int32_t& z1) const;
  // 0 for a cell outside the grid.
  int32_t GetCellTriangleCount(int32_t x, int32_t y, int32_t z) const;
  // The k-th triangle of the cell; k must be below the cell's count.
  const kxTriangle* GetCellTriangle(int32_t x, int32_t y, int32_t z, int32_t k) const;

  int32_t GetTriangleCount() const override { return static_cast<int32_t>(triangles_.size()); }
  const kxTriangle* GetTriangle(int32_t i) const override;

  const zokxVector3& GetGridMin() const { return gridMin_; }
  const zokxVector3& GetGridMax() const { return gridMax_; }
  const zokxVector3& GetCellSize() const { return cellSize_; }
  int32_t GetCellCountX() const { return nx_; }
  int32_t GetCellCountY() const { return ny_; }
  int32_t GetCellCountZ() const { return nz_; }
  int32_t GetReserved() const { return reserved_; }
  int32_t GetId() const { return id_; }

 private:
  // Sets up an nx × ny × nz grid from min with the given cell size and fills
  // it; false (and the empty mesh) when the grid is not usable.
  bool BuildGrid(int32_t id, const kxHitModelList& source, const zokxVector3& min, const zokxVector3& max,
                 const zokxVector3& cellSize, int32_t nx, int32_t ny, int32_t nz);
  void FillTriangles(const kxHitModelList& source);
  int32_t CellIndex(int32_t x, int32_t y, int32_t z) const { return x + (y + z * ny_) * nx_; }

  zokxVector3 gridMin_{0.0f, 0.0f, 0.0f};
  zokxVector3 gridMax_{0.0f, 0.0f, 0.0f};
  zokxVector3 cellSize_{0.0f, 0.0f, 0.0f};
  int32_t nx_ = 0;
  int32_t ny_ = 0;
  int32_t nz_ = 0;
  // Per cell: its triangle count and where its indices start in cellList_.
  zokxVector<int32_t> cellCount_;
  zokxVector<int32_t> cellStart_;
  zokxVector<int32_t> cellList_;
  int32_t reserved_ = 0;
  zokxVector<kxTriangle> triangles_;
  int32_t id_ = -1;
};

#include "math/kxcollisionpolygon.h"

#include <cmath>

#include "math/zokxmatrix.h"
#include "model/zokxchunkmodelhit.h"
#include "model/zokxhitmodel.h"

namespace {

constexpr int32_t kAdaptiveMaxXY = 32;
constexpr int32_t kAdaptiveMaxZ = 4;

bool IsFiniteBox(const zokxVector3& min, const zokxVector3& max) {
  return min.IsFinite() && max.IsFinite() && min.x <= max.x && min.y <= max.y && min.z <= max.z;
}

// A cell coordinate: the offset in cells, truncated toward zero, computed
// after clamping into -1 .. limit in floating point so that the conversion
// is defined for every finite value.
int32_t CellCoordinate(float offset, float cell, int32_t limit) {
  float f = offset / cell;
  if (f < -1.0f) f = -1.0f;
  if (f > static_cast<float>(limit)) f = static_cast<float>(limit);
  return static_cast<int32_t>(f);
}

// 1 + trunc(extent / size), clamped into 0 .. kMaxCellCount + 1 before the
// conversion; 0 for an extent or size that gives no number.
int32_t CellsForSize(float extent, float size) {
  const float f = std::trunc(extent / size) + 1.0f;
  if (!(f >= 0.0f)) return 0;
  constexpr float kLimit = static_cast<float>(kxCollisionPolygon::kMaxCellCount) + 1.0f;
  return static_cast<int32_t>(f < kLimit ? f : kLimit);
}

}  // namespace

kxTriangle::~kxTriangle() = default;

void kxTriangle::DebugDraw(const float* /*colour*/) const {}

kxCollisionMeshBase::~kxCollisionMeshBase() = default;

kxCollisionPolygon::kxCollisionPolygon() = default;

kxCollisionPolygon::~kxCollisionPolygon() = default;

void kxCollisionPolygon::Clear() {
  gridMin_.Set(0.0f, 0.0f, 0.0f);
  gridMax_.Set(0.0f, 0.0f, 0.0f);
  cellSize_.Set(0.0f, 0.0f, 0.0f);
  nx_ = ny_ = nz_ = 0;
  cellCount_.clear();
  cellStart_.clear();
  cellList_.clear();
  reserved_ = 0;
  triangles_.clear();
}

bool kxCollisionPolygon::BuildAdaptive(int32_t id, const kxHitModelList* source) {
  Clear();
  id_ = id;
  if (source == nullptr) return false;
  zokxVector3 min, max;
  if (source->GetBounds(min, max) == 0 || !IsFiniteBox(min, max)) return false;
  // Only the x extent decides the grid; clamp in floating point before the
  // conversion so that a huge extent cannot overflow it.
  float n = 1.0f + std::floor((max.x - min.x) / kDefaultCellSize);
  if (!(n >= 1.0f)) n = 1.0f;
  if (n > static_cast<float>(kAdaptiveMaxXY)) n = static_cast<float>(kAdaptiveMaxXY);
  const int32_t nxy = static_cast<int32_t>(n);
  const int32_t nz = nxy < kAdaptiveMaxZ ? nxy : kAdaptiveMaxZ;
  const zokxVector3 cell((max.x - min.x) / static_cast<float>(nxy), (max.y - min.y) / static_cast<float>(nxy),
                         (max.z - min.z) / static_cast<float>(nz));
  return BuildGrid(id, *source, min, max, cell, nxy, nxy, nz);
}

bool kxCollisionPolygon::BuildWithCellCounts(int32_t id, const kxHitModelList* source, int32_t nx, int32_t ny,
                                             int32_t nz) {
  Clear();
  id_ = id;
  if (source == nullptr || nx < 1 || ny < 1 || nz < 1) return false;
  zokxVector3 min, max;
  if (source->GetBounds(min, max) == 0 || !IsFiniteBox(min, max)) return false;
  const zokxVector3 cell((max.x - min.x) / static_cast<float>(nx), (max.y - min.y) / static_cast<float>(ny),
                         (max.z - min.z) / static_cast<float>(nz));
  return BuildGrid(id, *source, min, max, cell, nx, ny, nz);
}

bool kxCollisionPolygon::Build(int32_t id, const kxHitModelList* source) {
  return BuildWithCellSize(id, source, kDefaultCellSize, kDefaultCellSize, kDefaultCellSize);
}

bool kxCollisionPolygon::BuildWithCellSize(int32_t id, const kxHitModelList* source, float sx, float sy, float sz) {
  Clear();
  id_ = id;
  if (source == nullptr) return false;
  zokxVector3 min, max;
  if (source->GetBounds(min, max) == 0 || !IsFiniteBox(min, max)) return false;
  const int32_t nx = CellsForSize(max.x - min.x, sx);
  const int32_t ny = CellsForSize(max.y - min.y, sy);
  const int32_t nz = CellsForSize(max.z - min.z, sz);
  const zokxVector3 gridMax(min.x + static_cast<float>(nx) * sx, min.y + static_cast<float>(ny) * sy,
                            min.z + static_cast<float>(nz) * sz);
  return BuildGrid(id, *source, min, gridMax, zokxVector3(sx, sy, sz), nx, ny, nz);
}

bool kxCollisionPolygon::BuildGrid(int32_t id, const kxHitModelList& source, const zokxVector3& min,
                                   const zokxVector3& max, const zokxVector3& cellSize, int32_t nx, int32_t ny,
                                   int32_t nz) {
  const int64_t cells = static_cast<int64_t>(nx) * ny * nz;
  if (nx < 1 || ny < 1 || nz < 1 || cells > kMaxCellCount || !IsFiniteBox(min, max) || !cellSize.IsFinite() ||
      !(cellSize.x > 0.0f && cellSize.y > 0.0f && cellSize.z > 0.0f)) {
    Clear();
    id_ = id;
    return false;
  }
  gridMin_ = min;
  gridMax_ = max;
  cellSize_ = cellSize;
  nx_ = nx;
  ny_ = ny;
  nz_ = nz;
  cellCount_.assign(static_cast<size_t>(cells), 0);
  cellStart_.assign(static_cast<size_t>(cells), 0);
  FillTriangles(source);
  id_ = id;
  return true;
}

void kxCollisionPolygon::FillTriangles(const kxHitModelList& source) {
  // Triangles in list, group and triangle order, in world space.
  for (const zokxHitModel* model : source) {
    if (model == nullptr || model->data == nullptr) continue;
    zokxMatrix44 rotation = model->world;
    rotation.SetTranslation(0.0f, 0.0f, 0.0f);
    const zokxModelHitData& data = *model->data;
    for (uint32_t g = 0; g < data.partCount; ++g) {
      const zokxModelHitGroup& group = data.parts[g];
      for (uint32_t t = 0; t < group.triangleCount; ++t) {
        const zokxModelHitTriangle& hit = group.triangles[t];
        kxTriangle tri;
        tri.v0 = TransformHitPoint(model->world, hit.v0);
        tri.v1 = TransformHitPoint(model->world, hit.v1);
        tri.v2 = TransformHitPoint(model->world, hit.v2);
        tri.normal = TransformHitPoint(rotation, hit.normal);
        const float length = tri.normal.LengthSquared();
        if (length > 0.0f) tri.normal.ScaleInPlace(1.0f / std::sqrt(length));
        tri.attribute[0] = hit.attribute;
        tri.attribute[1] = static_cast<uint32_t>(hit.attribute2);
        triangles_.push_back(tri);
      }
    }
  }

  // The cell range of every triangle; a triangle with a vertex that is not
  // finite is listed nowhere.
  const auto forEachCell = [this](auto&& visit) {
    for (size_t i = 0; i < triangles_.size(); ++i) {
      const kxTriangle& tri = triangles_[i];
      if (!tri.v0.IsFinite() || !tri.v1.IsFinite() || !tri.v2.IsFinite()) continue;
      zokxVector3 min, max;
      zokxVector3::Min(tri.v0, min, tri.v1);
      zokxVector3::Min(min, min, tri.v2);
      zokxVector3::Max(tri.v0, max, tri.v1);
      zokxVector3::Max(max, max, tri.v2);
      int32_t x0, y0, z0, x1, y1, z1;
      if (!GetCellRange(min, max, x0, y0, z0, x1, y1, z1)) continue;
      for (int32_t x = x0; x <= x1; ++x) {
        for (int32_t y = y0; y <= y1; ++y) {
          for (int32_t z = z0; z <= z1; ++z) visit(CellIndex(x, y, z), static_cast<int32_t>(i));
        }
      }
    }
  };

  // Counting pass, then each cell's start in the index list, then the
  // filling pass in the same order.
  forEachCell([this](int32_t cell, int32_t) { ++cellCount_[static_cast<size_t>(cell)]; });
  int32_t total = 0;
  for (size_t c = 0; c < cellCount_.size(); ++c) {
    cellStart_[c] = total;
    total += cellCount_[c];
    cellCount_[c] = 0;
  }
  cellList_.assign(static_cast<size_t>(total), -1);
  forEachCell([this](int32_t cell, int32_t triangle) {
    const size_t c = static_cast<size_t>(cell);
    cellList_[static_cast<size_t>(cellStart_[c] + cellCount_[c])] = triangle;
    ++cellCount_[c];
  });
}

bool kxCollisionPolygon::GetCellRange(const zokxVector3& min, const zokxVector3& max, int32_t& x0, int32_t& y0,
                                      int32_t& z0, int32_t& x1, int32_t& y1, int32_t& z1) const {
  if (nx_ < 1 || ny_ < 1 || nz_ < 1 || !min.IsFinite() || !max.IsFinite()) return false;
  x0 = CellCoordinate(min.x - gridMin_.x, cellSize_.x, nx_);
  y0 = CellCoordinate(min.y - gridMin_.y, cellSize_.y, ny_);
  z0 = CellCoordinate(min.z - gridMin_.z, cellSize_.z, nz_);
  x1 = CellCoordinate(max.x - gridMin_.x, cellSize_.x, nx_);
  y1 = CellCoordinate(max.y - gridMin_.y, cellSize_.y, ny_);
  z1 = CellCoordinate(max.z - gridMin_.z, cellSize_.z, nz_);
  if (x0 > nx_ - 1 || y0 > ny_ - 1 || z0 > nz_ - 1 || x1 < 0 || y1 < 0 || z1 < 0) return false;
  if (x0 < 0) x0 = 0;
  if (y0 < 0) y0 = 0;
  if (z0 < 0) z0 = 0;
  if (x1 > nx_ - 1) x1 = nx_ - 1;
  if (y1 > ny_ - 1) y1 = ny_ - 1;
  if (z1 > nz_ - 1) z1 = nz_ - 1;
  return true;
}

int32_t kxCollisionPolygon::GetCellTriangleCount(int32_t x, int32_t y, int32_t z) const {
  const int64_t index = static_cast<int64_t>(x) + (static_cast<int64_t>(y) + static_cast<int64_t>(z) * ny_) * nx_;
  if (index < 0 || index >= static_cast<int64_t>(cellCount_.size())) return 0;
  return cellCount_[static_cast<size_t>(index)];
}

const kxTriangle* kxCollisionPolygon::GetCellTriangle(int32_t x, int32_t y, int32_t z, int32_t k) const {
  const size_t c = static_cast<size_t>(CellIndex(x, y, z));
  return &triangles_[static_cast<size_t>(cellList_[static_cast<size_t>(cellStart_[c] + k)])];
}

const kxTriangle* kxCollisionPolygon::GetTriangle(int32_t i) const {
  if (i < 0 || i >= GetTriangleCount()) return nullptr;
  return &triangles_[static_cast<size_t>(i)];
}

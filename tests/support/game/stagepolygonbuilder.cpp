#include "stagepolygonbuilder.h"

#include "memory/zokxmemory.h"
#include "system/stage/kxstageobjectmanager.h"

namespace testsupport {

namespace {

zokxVector3 Add(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x + b.x, a.y + b.y, a.z + b.z); }
zokxVector3 Mul(const zokxVector3& a, float s) { return zokxVector3(a.x * s, a.y * s, a.z * s); }

HitTrianglePoints Triangle(const zokxVector3& a, const zokxVector3& b, const zokxVector3& c) {
  return {a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z};
}

}  // namespace

StagePolygonBuilder::~StagePolygonBuilder() {
  // The part is the builder's own: the list must not delete it.
  list_.collisions.clear();
  if (!installed_) return;
  if (kxStageObjectManager* manager = kxStageObjectManager::Get()) manager->SetStage(-1, nullptr);
  if (createdManager_) kxStageObjectManager::Destroy();
}

// The quad's front faces cross(b - a, c - a).
void StagePolygonBuilder::Quad(const zokxVector3& a, const zokxVector3& b, const zokxVector3& c, const zokxVector3& d,
                               uint32_t attribute) {
  if (surfaces_.empty() || surfaces_.back().attribute != attribute) surfaces_.push_back({{}, attribute});
  surfaces_.back().triangles.push_back(Triangle(a, b, c));
  surfaces_.back().triangles.push_back(Triangle(a, c, d));
}

StagePolygonBuilder& StagePolygonBuilder::Floor(float z, float half, float cx, float cy, uint32_t attribute) {
  Quad(zokxVector3(cx - half, cy - half, z), zokxVector3(cx + half, cy - half, z), zokxVector3(cx + half, cy + half, z),
       zokxVector3(cx - half, cy + half, z), attribute);
  return *this;
}

StagePolygonBuilder& StagePolygonBuilder::Slope(float x0, float z0, float x1, float z1, float halfWidth,
                                                uint32_t attribute) {
  Quad(zokxVector3(x0, -halfWidth, z0), zokxVector3(x1, -halfWidth, z1), zokxVector3(x1, halfWidth, z1),
       zokxVector3(x0, halfWidth, z0), attribute);
  return *this;
}

StagePolygonBuilder& StagePolygonBuilder::Wall(const zokxVector3& point, const zokxVector3& normal, float halfWidth,
                                               float height, uint32_t attribute) {
  // t × up = normal, so the quad a b c d faces the normal.
  const zokxVector3 t(-normal.y, normal.x, 0.0f);
  const zokxVector3 up(0.0f, 0.0f, height);
  const zokxVector3 a = Add(point, Mul(t, -halfWidth));
  const zokxVector3 b = Add(point, Mul(t, halfWidth));
  Quad(a, b, Add(b, up), Add(a, up), attribute);
  return *this;
}

StagePolygonBuilder& StagePolygonBuilder::Corner(const zokxVector3& point, const zokxVector3& normalA,
                                                 const zokxVector3& normalB, float length, float height) {
  // Each wall runs from the corner along the other wall's normal.
  const float half = length * 0.5f;
  Wall(Add(point, Mul(normalB, half)), normalA, half, height);
  Wall(Add(point, Mul(normalA, half)), normalB, half, height);
  return *this;
}

StagePolygonBuilder& StagePolygonBuilder::FloorGrid(int32_t nx, int32_t ny, float cell, float step) {
  const float x0 = -0.5f * cell * static_cast<float>(nx);
  const float y0 = -0.5f * cell * static_cast<float>(ny);
  for (int32_t j = 0; j < ny; ++j) {
    for (int32_t i = 0; i < nx; ++i) {
      const float z = step * static_cast<float>((i * 7 + j * 3) % 5);
      const float x = x0 + cell * static_cast<float>(i);
      const float y = y0 + cell * static_cast<float>(j);
      Quad(zokxVector3(x, y, z), zokxVector3(x + cell, y, z), zokxVector3(x + cell, y + cell, z),
           zokxVector3(x, y + cell, z), kFloor);
    }
  }
  return *this;
}

StagePolygonBuilder& StagePolygonBuilder::Start(int32_t side, const zokxVector3& position) {
  if (side < 0) return *this;
  if (starts_.size() <= static_cast<size_t>(side)) starts_.resize(static_cast<size_t>(side) + 1);
  starts_[static_cast<size_t>(side)] = position;
  return *this;
}

int32_t StagePolygonBuilder::Install() {
  int32_t count = 0;
  for (const Surface& surface : surfaces_) {
    source_.AddModel(surface.triangles, zokxMatrix44(), nullptr, surface.attribute, 0);
    count += static_cast<int32_t>(surface.triangles.size());
  }
  part_ = std::make_unique<kxStageCollisionBase>();
  if (count > 0) part_->BuildAdaptive(0, &source_.list);
  list_.collisions.clear();
  list_.collisions.push_back(part_.get());
  // The list owns its locators; the part stays the builder's.
  for (kxStageLocator* locator : list_.starts) zokxDestroy(locator);
  list_.starts.clear();
  for (const zokxVector3& start : starts_) {
    auto coord = std::make_unique<zokxChunkCoord>();
    coord->translation = start;
    kxStageLocator* locator = ZOKX_NEW kxStageLocator();
    locator->coord.LoadChunk(coord.get());
    list_.starts.push_back(locator);
    startCoords_.push_back(std::move(coord));
  }
  createdManager_ = kxStageObjectManager::Get() == nullptr;
  kxStageObjectManager::Create()->SetStage(0, &list_);
  installed_ = true;
  return count;
}

}  // namespace testsupport

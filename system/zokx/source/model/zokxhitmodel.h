// The records through which collision code sees a model's hit geometry: one
// hit model per model primitive with model-hit data (its world matrix and
// inverse), the clump's list of them, and the clump's pair of hit lists.
// Models and clumps create, register and move the hit models.
#pragma once

#include <cstdint>

#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "std/zokxlist.h"
#include "std/zokxstlallocator.h"

class zokxChunkModelHit;
struct zokxModelHitData;
struct zokxModelHitTriangle;
class kxHitModelList;

class zokxHitModel {
 public:
  // Identity matrices, disabled, using its transform; the data and the
  // chunk name of the model-hit chunk (null: none).
  explicit zokxHitModel(const zokxChunkModelHit* hit = nullptr);

  // Appends the record to `list` and enables it; returns the list's count.
  uint32_t Register(kxHitModelList* list);
  // Takes the record out of its owner list (owner and enabled stay as they
  // are). The owner of a hit model unregisters it before deleting it.
  void Unregister();
  // world := m, world-to-model := the inverse of m.
  void SetMatrix(const zokxMatrix44& m);

  zokxMatrix44 world;
  zokxMatrix44 worldToModel;
  uint8_t enabled = 0;
  uint8_t usesTransform = 1;
  const zokxModelHitData* data = nullptr;  // not owned
  kxHitModelList* owner = nullptr;         // not owned
  const char* chunkName = nullptr;
};

// A clump's hit models in registration order; it owns its nodes, not the
// records.
class kxHitModelList : public zokxList<zokxHitModel*> {
 public:
  // Unlinks the first node holding the record; nothing when it is absent.
  void Remove(zokxHitModel* record);
  // The box of every model-hit triangle of every model that has data
  // (enabled or not), in world space, grown by 1 on every side; returns the
  // number of triangles. Without triangles min stays at +FLT_MAX and max at
  // -FLT_MAX (before the growth).
  uint32_t GetBounds(zokxVector3& min, zokxVector3& max) const;
};

// A model-hit point (x, y, z, w) times the world matrix, divided by the
// result's w.
zokxVector3 TransformHitPoint(const zokxMatrix44& world, const float point[4]);
// The box of a model-hit triangle's three vertices in world space.
void GetHitTriangleBounds(const zokxMatrix44& world, const zokxModelHitTriangle& triangle, zokxVector3& min,
                          zokxVector3& max);

// A clump's hit-model list and a list of objects the clump owns beside it
// (deleted with the lists; the hit models are never deleted here).
class zokxClumpHitLists {
 public:
  zokxClumpHitLists() = default;
  ~zokxClumpHitLists();
  zokxClumpHitLists(const zokxClumpHitLists&) = delete;
  zokxClumpHitLists& operator=(const zokxClumpHitLists&) = delete;

  kxHitModelList hitModels;
  zokxList<zokxStlAllocator*> owned;
};

#pragma once
// One collision part of a stage: a polygon collision mesh built from the hit
// models of one placed stage clump, the clump's name and a switch the stage
// sweeps read. The stage object list creates and keeps the parts.

#include <cstdint>

#include "std/zokxstring.h"

class kxCollisionPolygon;
class kxHitModelList;
class kxStageBaseClump;

class kxStageCollisionBase {
 public:
  kxStageCollisionBase() = default;
  // Releases the mesh.
  virtual ~kxStageCollisionBase();
  kxStageCollisionBase(const kxStageCollisionBase&) = delete;
  kxStageCollisionBase& operator=(const kxStageCollisionBase&) = delete;

  // The clump builds: run the clump's Update, clear its placed flag so that
  // its next Update places it again, then build from its hit models.
  virtual int32_t BuildFromClump(int32_t id, kxStageBaseClump* clump, int32_t nx, int32_t ny, int32_t nz);
  virtual int32_t BuildFromClumpAdaptive(int32_t id, kxStageBaseClump* clump);
  // The list builds, run with heap 1 current. A null or empty list gives 0
  // and leaves the part as it was; otherwise the part gets a new mesh and
  // the name of the list's first named model, and 1 is returned. The cell
  // counts are used only when all three are positive, else the grid is
  // adaptive.
  virtual int32_t BuildWithCells(int32_t id, const kxHitModelList* list, int32_t nx, int32_t ny, int32_t nz);
  virtual int32_t BuildAdaptive(int32_t id, const kxHitModelList* list);
  virtual int32_t BuildFromClumpDefault(int32_t id, kxStageBaseClump* clump);
  // Cells of 400 on every axis.
  virtual int32_t Build(int32_t id, const kxHitModelList* list);
  // Deletes the mesh with heap 1 current; the state returns to 1.
  virtual void Release();

  // The mesh in state 1, else null.
  const kxCollisionPolygon* GetPolygon() const { return state == 1 ? polygon_ : nullptr; }
  const zokxString& GetName() const { return name_; }

  int32_t state = 1;
  // The stage sweeps skip a part whose value is 0.
  int32_t enabled = 1;

 private:
  // Creates the mesh under heap 1 and builds it by `build`; false when the
  // list is empty or the mesh could not be created.
  template <class BuildFn>
  bool BuildMesh(const kxHitModelList* list, BuildFn build);

  zokxString name_;
  kxCollisionPolygon* polygon_ = nullptr;
};

// What the clump builds read of a stage clump: its hit-model list, null
// while the clump holds none.
const kxHitModelList* kxGetStageClumpHitModels(const kxStageBaseClump& clump);

#pragma once
// A placed piece of stage scenery: one clump taken from a clump chunk of a
// loaded document, placed by a position, a rotation and a scale, drawn when
// visible and advanced by the clump's spring dynamics once per frame.

#include <cstdint>

#include "cmntypeinfo.h"
#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "std/zokxstlallocator.h"

class zokxClump;
struct zokxChunkKey;

class kxStageBaseClump : public zokxStlAllocator {
  KX_DECLARE_ROOT_TYPEINFO()

 public:
  kxStageBaseClump();
  // Deletes the clump with the object's heap pushed.
  ~kxStageBaseClump() override;
  kxStageBaseClump(const kxStageBaseClump&) = delete;
  kxStageBaseClump& operator=(const kxStageBaseClump&) = delete;

  // Draws the clump when there is one and the object is visible.
  virtual void Draw();
  // Writes the placement once after each Load, runs the pending dynamics
  // steps (or one), and finishes the clump's frame.
  virtual void Update();

  // Clears matrixSet; without a clump yet, builds one from the clump chunk
  // of that name in the loaded document of `path` (none when the document
  // is not loaded or has no such chunk). A clump already there is kept.
  void Load(const char* path, const zokxChunkKey& nameKey);
  void Unload();
  // Forwarded to the clump when there is one.
  void SetNameReplacement(const char* from, const char* to);
  void SetModelPattern(uint32_t index);

  zokxClump* clump = nullptr;
  zokxVector3 position{0.0f, 0.0f, 0.0f};
  zokxMatrix44 rotation;
  zokxVector3 scale{1.0f, 1.0f, 1.0f};
  int32_t visible = 1;
  int32_t pendingSteps = 0;
  int32_t matrixSet = 0;

 private:
  void DeleteClump();
};

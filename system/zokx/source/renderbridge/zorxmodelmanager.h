// Render models: the registry that turns a model's ZOD block into GPU
// objects once, under a model key with a reference count, and draws them any
// number of times from any recording thread. Drawing culls each mesh group
// against the view frustum, applies the group's palette matrix, chooses a
// sort key per mesh from its material and records each mesh through its
// polygon.
//
// Threads: loading threads create and release, recording threads draw and
// look polygons up, and the frame flip grows the table; one reader-writer
// lock keeps them apart (draws and look-ups share it).
#pragma once

#include <cstdint>
#include <vector>

#include "renderbridge/zorxdrawstate.h"

class zorxModelPolygon;
struct zorxMorphParams;

// What the draw functions pass to the draw of a model and its polygons.
struct zorxModelDrawRecord {
  const float* palette = nullptr;  // 4x4 matrices, or null
  int64_t* cacheOut = nullptr;     // receives the skinning result
  const int64_t* cacheIn = nullptr;
  const int64_t* secondCache = nullptr;  // previous frame's result (-1 none)
  const zorxMorphParams* morph = nullptr;
  int secondCacheFlag = 0;
};

struct zorxModelGroup {
  float sphere[4] = {};
  float sortPoint[4] = {};  // x, y, z and depth bias
  uint8_t bytes[16] = {};   // ZOD group bytes 32-47
  std::vector<zorxModelPolygon*> polygons;

  uint8_t Flags() const { return bytes[6]; }
  uint16_t PaletteIndex() const { return uint16_t(bytes[8] | (bytes[9] << 8)); }
};

class zorxRenderModel {
 public:
  virtual ~zorxRenderModel();
  void ReleaseGroups();

  std::vector<zorxModelGroup> groups;
  int32_t refCount = 0;
  int32_t key = 0;
};

// Group flags: palette matrix (without 0x20), never culled.
constexpr uint8_t kZorxGroupPalette = 0x08, kZorxGroupNoPalette = 0x20, kZorxGroupNoCull = 0x10;

// 1; creates the registry (when there is none) with the bucket count and
// loads the skinning and morphing kernels.
int zorxCreateModelManager(int, int, uint32_t buckets);
// 1; releases every model left and the registry.
int zorxDestroyModelManager();
bool zorxHasModelManager();
// At the frame flip: a table holding more models than buckets grows to
// twice the number of models.
void zorxModelManagerMaintenance();
uint32_t zorxModelManagerBucketCount();

// 1, or -1 when the block fails its check or a polygon cannot be made
// (nothing is registered). A key already registered gains a reference. The
// block is converted in place first when the bridge takes stored data.
int zorxModelCreate(void* block, uint32_t size, uint32_t key);
void zorxModelRelease(uint32_t key);
// Number of references of a key (0 when it is not registered).
int32_t zorxModelRefCount(uint32_t key);
zorxModelPolygon* zorxFindModelPolygon(uint32_t key, uint32_t group, uint32_t mesh);

void zorxModelDraw(uint32_t key);
void zorxModelDrawSkinned(uint32_t key, const float* palette, int64_t* cacheId);
void zorxModelDrawSkinnedCached(uint32_t key, const float* palette, int64_t* cacheId);
void zorxModelDrawSkinnedBlur(uint32_t key, const float* palette, int64_t* cacheIdA, const int64_t* cacheIdB);
void zorxModelDrawSkinnedBlurCached(uint32_t key, const float* palette, int64_t* cacheIdA, const int64_t* cacheIdB);
// Morph draw: weights[0] is the base mesh's weight, weights[k + 1] the
// weight of the target registered under targetIds[k]; count targets (at most
// seven take part).
void zorxModelDrawMorph(uint32_t key, const float* weights, const int32_t* targetIds, uint32_t count);
void zorxSetModelOption(uint32_t key, int on);

// The calling thread's model state.
void zorxSetModelSubPass(uint32_t index);
uint32_t zorxGetModelSubPass();
void zorxSetModelFlag(uint32_t flag);
void zorxClearModelFlag();
uint32_t zorxGetModelFlag();
// The alpha of the model drawn (1.0 by default): below 1 its meshes blend
// with what lies behind them where they stand in the drawing order, and
// the fallback shader scales its output alpha by it.
void zorxSetModelFade(float alpha);
float zorxGetModelFade();
void zorxSetModelParams(float value, float scale);
void zorxResetModelParams();
float zorxGetModelParamValue();
float zorxGetModelParamScale();

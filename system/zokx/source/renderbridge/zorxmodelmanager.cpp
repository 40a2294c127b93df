#include "renderbridge/zorxmodelmanager.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "renderbridge/zokxzod.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxdrawnparts.h"
#include "renderbridge/zorxcomputekernelset.h"
#include "renderbridge/zorxdynamicbuffer.h"
#include "renderbridge/zorxmatrixstack.h"
#include "renderbridge/zorxmodeldata.h"
#include "renderbridge/zorxmodelmaterial.h"
#include "renderbridge/zorxmodelpolygon.h"
#include "renderbridge/zorxsettings.h"
#include "renderbridge/zorxskinning.h"
#include "renderbridge/zorxviewstate.h"

namespace {

class zorxModelManager {
 public:
  explicit zorxModelManager(uint32_t buckets) : table(buckets) { table.max_load_factor(1000.0f); }
  // The models go before the kernels their skinning objects picked.
  virtual ~zorxModelManager() {
    for (auto& entry : table) delete entry.second;
    table.clear();
    zorxComputeKernelSet::Release(&kernels);
  }
  std::unordered_map<uint32_t, zorxRenderModel*> table;
  std::shared_mutex lock;
  zorxComputeKernelSet kernels;
};

// Creation and destruction of the manager against the threads that use it.
std::shared_mutex g_managerLock;
zorxModelManager* g_manager = nullptr;

struct ThreadModelState {
  uint32_t subPass = 0;
  uint32_t flag = 0;
  float fade = 1.0f;
  float value = 0.0f;
  float scale = 1.0f;
};
thread_local ThreadModelState t_model;

float Read(const uint8_t* p) {
  float v;
  std::memcpy(&v, p, 4);
  return v;
}

// Builds the model's groups and polygons from an indexed block; false when a
// polygon fails (what was made is released by the model's destructor).
bool BuildModel(zorxRenderModel* model, const zokxZod& index, uint32_t key) {
  uint32_t skinnedCounter = 0;
  model->groups.resize(index.GroupCount());
  for (uint32_t g = 0; g < index.GroupCount(); ++g) {
    zorxModelGroup& group = model->groups[g];
    const uint8_t* record = index.GroupRecord(g);
    for (int i = 0; i < 4; ++i) group.sphere[i] = Read(record + 4 * i);
    for (int i = 0; i < 4; ++i) group.sortPoint[i] = Read(record + 16 + 4 * i);
    std::memcpy(group.bytes, record + 32, 16);
    for (uint32_t m = 0; m < index.MeshCount(g); ++m) {
      auto* polygon = new zorxModelPolygon;
      group.polygons.push_back(polygon);
      if (polygon->Create(index, key, g, m, &skinnedCounter) < 0) return false;
    }
  }
  return true;
}

// A group is visible when it is never culled or its bounding sphere, moved by
// the thread's current world matrix, meets the view frustum.
bool GroupVisible(const zorxModelGroup& group) {
  if (group.Flags() & kZorxGroupNoCull) return true;
  zorxViewState* view = zorxGetViewState();
  if (!view) return true;
  const float* w = zorxGetThreadMatrixStack().top;
  float centre[3];
  for (int j = 0; j < 3; ++j)
    centre[j] = group.sphere[0] * w[j] + group.sphere[1] * w[4 + j] + group.sphere[2] * w[8 + j] + w[12 + j];
  float largest = 0.0f;
  for (int r = 0; r < 3; ++r)
    largest = std::max(largest, w[r * 4] * w[r * 4] + w[r * 4 + 1] * w[r * 4 + 1] + w[r * 4 + 2] * w[r * 4 + 2]);
  const float radius = std::sqrt(largest) * group.sphere[3] * zorxGetRadiusScale();
  return view->IsSphereVisible(centre, radius);
}

zorxSortKey MeshKey(const zorxModelPolygon& polygon, uint32_t depthKey) {
  const zorxModelMaterial* material = polygon.CurrentMaterial();
  const uint16_t flags = material ? material->Flags() : 0;
  const uint64_t sequence = uint64_t(zorxGetSequence()) << kZorxSequenceShift;
  if (!(flags & 1)) return sequence | (uint64_t(t_model.flag & 0xFF) << kZorxStageShift);
  if (flags & 2) return sequence | (uint64_t((flags & 8) ? 4 : 2) << kZorxStageShift);
  return sequence | (uint64_t{3} << kZorxStageShift) | depthKey;
}

void DrawGroup(zorxModelGroup& group, const zorxModelDrawRecord& record, rxCommandList* list) {
  const bool palette = record.palette && (group.Flags() & kZorxGroupPalette) && !(group.Flags() & kZorxGroupNoPalette);
  if (palette) {
    zorxPushMatrix();
    zorxMultMatrix(record.palette + 16 * size_t(group.PaletteIndex()));
  }
  if (GroupVisible(group)) {
    const uint32_t depthKey = zorxPointDepthKey(group.sortPoint, group.sortPoint[3]);
    for (zorxModelPolygon* polygon : group.polygons) {
      const zorxSortKey key = MeshKey(*polygon, depthKey);
      zorxNoteDrawnKey(key);
      polygon->Draw(list, key, record);
    }
  }
  if (palette) zorxPopMatrix();
}

void DrawModel(zorxRenderModel& model, zorxModelDrawRecord record) {
  if (record.cacheOut) {
    // Every skinned mesh is skinned under the ring's lock, so their views
    // follow each other: the first skinned mesh's view plus a mesh's skin
    // slot is that mesh's view. Unskinned meshes add no view, so the cache
    // id is the first skinned mesh's result (-1 when there is none).
    int64_t first = -1;
    if (!model.groups.empty()) {
      zorxDynamicBuffer* ring = record.morph ? zorxGetCpuRing() : zorxGetGpuRing();
      if (ring) ring->Lock();
      bool seen = false;
      for (zorxModelGroup& group : model.groups)
        for (zorxModelPolygon* polygon : group.polygons) {
          const int64_t view = polygon->Skin(record);
          if (!seen && polygon->skinning) {
            first = view;
            seen = true;
          }
        }
      if (ring) ring->Unlock();
    }
    *record.cacheOut = first;
    record.cacheIn = record.cacheOut;
  }
  rxCommandList* list = zorxGetCommandList();
  for (zorxModelGroup& group : model.groups) DrawGroup(group, record, list);
  for (zorxModelGroup& group : model.groups)
    for (zorxModelPolygon* polygon : group.polygons) polygon->EndPass();
}

// Runs f on the model of the key under the registry's shared lock.
template <class F>
void WithModel(uint32_t key, F f) {
  std::shared_lock<std::shared_mutex> manager(g_managerLock);
  if (!g_manager) return;
  std::shared_lock<std::shared_mutex> hold(g_manager->lock);
  auto it = g_manager->table.find(key);
  if (it != g_manager->table.end() && it->second) f(*it->second);
}

}  // namespace

zorxRenderModel::~zorxRenderModel() { ReleaseGroups(); }

void zorxRenderModel::ReleaseGroups() {
  for (zorxModelGroup& group : groups)
    for (zorxModelPolygon* polygon : group.polygons) delete polygon;
  groups.clear();
}

int zorxCreateModelManager(int, int, uint32_t buckets) {
  std::unique_lock<std::shared_mutex> hold(g_managerLock);
  if (!g_manager) {
    g_manager = new zorxModelManager(buckets ? buckets : 1);
    zorxComputeKernelSet::Create(&g_manager->kernels);
  }
  return 1;
}

const zorxComputeKernelSet* zorxGetComputeKernelSet() { return g_manager ? &g_manager->kernels : nullptr; }

int zorxDestroyModelManager() {
  std::unique_lock<std::shared_mutex> hold(g_managerLock);
  delete g_manager;
  g_manager = nullptr;
  return 1;
}

bool zorxHasModelManager() {
  std::shared_lock<std::shared_mutex> hold(g_managerLock);
  return g_manager != nullptr;
}

void zorxModelManagerMaintenance() {
  std::shared_lock<std::shared_mutex> manager(g_managerLock);
  if (!g_manager) return;
  std::unique_lock<std::shared_mutex> hold(g_manager->lock);
  if (g_manager->table.size() > g_manager->table.bucket_count()) g_manager->table.rehash(2 * g_manager->table.size());
}

uint32_t zorxModelManagerBucketCount() {
  std::shared_lock<std::shared_mutex> manager(g_managerLock);
  if (!g_manager) return 0;
  std::shared_lock<std::shared_mutex> hold(g_manager->lock);
  return static_cast<uint32_t>(g_manager->table.bucket_count());
}

int zorxModelCreate(void* block, uint32_t size, uint32_t key) {
  std::shared_lock<std::shared_mutex> manager(g_managerLock);
  if (!g_manager || !block) return -1;
  {
    std::unique_lock<std::shared_mutex> hold(g_manager->lock);
    auto it = g_manager->table.find(key);
    if (it != g_manager->table.end()) {
      ++it->second->refCount;
      return 1;
    }
  }
  // The GPU objects are made outside the registry's lock.
  auto* data = static_cast<uint8_t*>(block);
  if (!(zorxBridgeFlags.load() & kZorxNativeByteOrder) && !zorxZodSwapBlock(data, size)) return -1;
  zokxZod index;
  if (!zorxBuildZodIndex(&index, data, size)) return -1;
  uint32_t joinedSize = 0;
  uint8_t* joined = zorxJoinStrips(&index, &joinedSize);
  if (joined && !zorxBuildZodIndex(&index, joined, joinedSize)) {
    std::free(joined);
    return -1;
  }
  auto* model = new zorxRenderModel;
  model->key = static_cast<int32_t>(key);
  const bool built = BuildModel(model, index, key);
  index.Release();
  std::free(joined);
  if (!built) {
    delete model;
    return -1;
  }
  std::unique_lock<std::shared_mutex> hold(g_manager->lock);
  auto [it, inserted] = g_manager->table.emplace(key, model);
  if (!inserted) delete model;  // another thread registered the key meanwhile
  ++it->second->refCount;
  return 1;
}

void zorxModelRelease(uint32_t key) {
  zorxRenderModel* gone = nullptr;
  {
    std::shared_lock<std::shared_mutex> manager(g_managerLock);
    if (!g_manager) return;
    std::unique_lock<std::shared_mutex> hold(g_manager->lock);
    auto it = g_manager->table.find(key);
    if (it == g_manager->table.end()) return;
    zorxRenderModel* model = it->second;
    if (--model->refCount > 0) return;
    g_manager->table.erase(it);
    gone = model;
  }
  // No drawing thread can reach it any more; skinning jobs queued before
  // may still use its meshes (or read them as morph targets).
  if (zorxSkinning* skinning = zorxGetSkinning()) skinning->WaitFinished();
  delete gone;
}

int32_t zorxModelRefCount(uint32_t key) {
  int32_t count = 0;
  WithModel(key, [&](zorxRenderModel& m) { count = m.refCount; });
  return count;
}

zorxModelPolygon* zorxFindModelPolygon(uint32_t key, uint32_t group, uint32_t mesh) {
  zorxModelPolygon* found = nullptr;
  WithModel(key, [&](zorxRenderModel& m) {
    if (group < m.groups.size() && mesh < m.groups[group].polygons.size()) found = m.groups[group].polygons[mesh];
  });
  return found;
}

void zorxModelDraw(uint32_t key) {
  WithModel(key, [](zorxRenderModel& m) { DrawModel(m, zorxModelDrawRecord{}); });
}

void zorxModelDrawSkinned(uint32_t key, const float* palette, int64_t* cacheId) {
  zorxModelDrawRecord r;
  r.palette = palette;
  r.cacheOut = cacheId;
  WithModel(key, [&](zorxRenderModel& m) { DrawModel(m, r); });
}

void zorxModelDrawSkinnedCached(uint32_t key, const float* palette, int64_t* cacheId) {
  zorxModelDrawRecord r;
  r.palette = palette;
  r.cacheIn = cacheId;
  WithModel(key, [&](zorxRenderModel& m) { DrawModel(m, r); });
}

void zorxModelDrawSkinnedBlur(uint32_t key, const float* palette, int64_t* cacheIdA, const int64_t* cacheIdB) {
  zorxModelDrawRecord r;
  r.palette = palette;
  r.cacheOut = cacheIdA;
  r.secondCache = cacheIdB;
  r.secondCacheFlag = 1;
  WithModel(key, [&](zorxRenderModel& m) { DrawModel(m, r); });
}

void zorxModelDrawSkinnedBlurCached(uint32_t key, const float* palette, int64_t* cacheIdA, const int64_t* cacheIdB) {
  zorxModelDrawRecord r;
  r.palette = palette;
  r.cacheIn = cacheIdA;
  r.secondCache = cacheIdB;
  r.secondCacheFlag = 1;
  WithModel(key, [&](zorxRenderModel& m) { DrawModel(m, r); });
}

void zorxModelDrawMorph(uint32_t key, const float* weights, const int32_t* targetIds, uint32_t count) {
  zorxMorphParams morph;
  morph.targets = targetIds;
  morph.weights = weights;
  morph.count = count;
  zorxModelDrawRecord r;
  r.morph = &morph;
  WithModel(key, [&](zorxRenderModel& m) { DrawModel(m, r); });
}

void zorxSetModelOption(uint32_t key, int on) {
  WithModel(key, [&](zorxRenderModel& m) {
    for (zorxModelGroup& group : m.groups)
      for (zorxModelPolygon* polygon : group.polygons) polygon->SetMirrored(on);
  });
}

void zorxSetModelSubPass(uint32_t index) { t_model.subPass = index; }
uint32_t zorxGetModelSubPass() { return t_model.subPass; }
void zorxSetModelFlag(uint32_t flag) { t_model.flag = flag; }
void zorxClearModelFlag() { t_model.flag = 0; }
uint32_t zorxGetModelFlag() { return t_model.flag; }
void zorxSetModelFade(float alpha) { t_model.fade = alpha; }
float zorxGetModelFade() { return t_model.fade; }
void zorxSetModelParams(float value, float scale) {
  t_model.value = value;
  t_model.scale = scale;
}
void zorxResetModelParams() {
  t_model.value = 0.0f;
  t_model.scale = 1.0f;
}
float zorxGetModelParamValue() { return t_model.value; }
float zorxGetModelParamScale() { return t_model.scale; }

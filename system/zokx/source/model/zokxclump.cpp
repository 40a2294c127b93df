#include "model/zokxclump.h"

#include <cstring>

#include "math/zokxcdspringctrl.h"
#include "memory/zokxmemory.h"
#include "tgbin/zokxchunk.h"
#include "model/zokxmodel.h"
#include "tgbin/zokxobjecttable.h"
#include "tgbin/zokxtgbindocument.h"

namespace {
template <class T>
T* AllocArray(uint32_t n) {
  void* p = zokxMemAlloc(sizeof(T) * (n ? n : 1), kZokxAllocArray, __FILE__, __LINE__);
  if (p) std::memset(p, 0, sizeof(T) * (n ? n : 1));
  return static_cast<T*>(p);
}

// Chunk kinds whose run-time object is a model.
bool IsModelChunk(const zokxChunkMapEntry* e) {
  const zokxChunkType* t = e ? e->GetType() : nullptr;
  return t == &zokxChunkTypeModel || t == &zokxChunkTypeBillboard;
}
}  // namespace

zokxClump::zokxClump(zokxChunkClump* c, zokxObjectTable* table, uint32_t optionA, uint32_t optionB) : chunk(c) {
  options[0] = optionA;
  options[1] = optionB;
  PushHeap();
  objects = ZOKX_NEW zokxObjectTable();
  objects->clump = this;
  entry = c->entry;
  if (table) {
    table->Add(this);
    owner = table;
  }
  if (c->bounds) {
    bounds = *c->bounds;
    hasBounds = true;
  }

  // Coord nodes first: models built below look up their nodes.
  coordCount = c->coordCount;
  coordNodes = AllocArray<zokxTransformNode*>(coordCount);
  for (uint32_t k = 0; k < coordCount; ++k) {
    zokxTransformNode* n = ZOKX_NEW zokxTransformNode();
    n->AttachCoord(c->coordEntries[k], objects);
    const uint16_t p = c->parentIndices[k];
    n->SetParent(p < k ? coordNodes[p] : this);
    coordNodes[k] = n;
  }
  if (c->referenceCoordIndex < coordCount) referenceNode = coordNodes[c->referenceCoordIndex];

  groupCount = c->modelGroupCount;
  groups = AllocArray<Group>(groupCount);
  for (uint32_t g = 0; g < groupCount; ++g) {
    const zokxClumpModelGroup& src = c->modelGroups[g];
    groups[g].value = src.value;
    groups[g].count = src.count;
    groups[g].models = AllocArray<zokxModel*>(src.count);
    for (uint32_t i = 0; i < src.count; ++i) groups[g].models[i] = BuildModel(src.models[i]);
  }
  // The second list reuses the first list's objects of the same entry.
  extraGroupCount = c->extraModelGroupCount;
  extraGroups = AllocArray<Group>(extraGroupCount);
  for (uint32_t j = 0; j < extraGroupCount; ++j) {
    const zokxClumpModelGroup& src = c->extraModelGroups[j];
    extraGroups[j].value = src.value;
    extraGroups[j].count = src.count;
    extraGroups[j].models = AllocArray<zokxModel*>(src.count);
    for (uint32_t i = 0; i < src.count; ++i) {
      zokxModel* found = nullptr;
      if (j < groupCount && src.models[i]) {
        const zokxClumpModelGroup& first = c->modelGroups[j];
        for (uint32_t k = 0; k < first.count && !found; ++k)
          if (first.models[k] == src.models[i]) found = groups[j].models[k];
      }
      extraGroups[j].models[i] = found ? found : BuildModel(src.models[i]);
    }
  }
  PopHeap();
  SetDynamics(c->GetDynamics());
}

zokxClump::~zokxClump() {
  PushHeap();
  zokxDestroy(spring);
  // The table deletes the models it holds (and every other object built
  // into it); the clump deletes the ones it did not take.
  ForEachModel([this](zokxModel* m) {
    if (!objects->Holds(m)) zokxDestroy(m);
  });
  zokxDestroy(objects);
  for (uint32_t g = 0; g < groupCount; ++g) zokxDelete(groups[g].models);
  for (uint32_t j = 0; j < extraGroupCount; ++j) zokxDelete(extraGroups[j].models);
  zokxDelete(groups);
  zokxDelete(extraGroups);
  for (uint32_t k = coordCount; k-- > 0;) zokxDestroy(coordNodes[k]);
  zokxDelete(coordNodes);
  PopHeap();
}

zokxModel* zokxClump::BuildModel(zokxChunkMapEntry* e) {
  if (!IsModelChunk(e)) return nullptr;
  zokxChunk* c = e->GetChunk();
  return c ? static_cast<zokxModel*>(c->CreateInstance(objects)) : nullptr;
}

bool zokxClump::IsShared(uint32_t j, const zokxModel* m) const {
  if (j >= groupCount) return false;
  for (uint32_t k = 0; k < groups[j].count; ++k)
    if (groups[j].models[k] == m) return true;
  return false;
}

// Every model object once: the first list, then the second list's own ones.
template <class F>
void zokxClump::ForEachModel(F&& f) const {
  for (uint32_t g = 0; g < groupCount; ++g)
    for (uint32_t i = 0; i < groups[g].count; ++i)
      if (groups[g].models[i]) f(groups[g].models[i]);
  for (uint32_t j = 0; j < extraGroupCount; ++j)
    for (uint32_t i = 0; i < extraGroups[j].count; ++i)
      if (zokxModel* m = extraGroups[j].models[i]; m && !IsShared(j, m)) f(m);
}

zokxTransformNode* zokxClump::FindModelCoord(const zokxChunkMapEntry* e) const {
  if (!e || !chunk) return nullptr;
  const bool perCoord = chunk->version < 100;
  for (uint32_t g = 0; g < chunk->modelGroupCount; ++g) {
    const zokxClumpModelGroup& group = chunk->modelGroups[g];
    for (uint32_t i = 0; i < group.count; ++i)
      if (group.models[i] == e) return GetCoordNode(perCoord ? g : i);
  }
  return nullptr;
}

void zokxClump::UpdateMatrices() {
  UpdateWorldChain();
  for (uint32_t k = 0; k < coordCount; ++k) {
    zokxTransformNode* n = coordNodes[k];
    if (n->mode) {
      zokxMatrix44 R = n->parent->GetWorldMatrix();
      n->Face(R, nullptr);
    } else {
      n->UpdateWorldFromParent();
    }
  }
}

void zokxClump::Draw() {
  if (!(flags & kVisible)) return;
  UpdateWorldChainForDraw();
  for (uint32_t k = 0; k < coordCount; ++k) coordNodes[k]->UpdateWorldChainForDraw();
  ForEachModel([](zokxModel* m) { m->Draw(); });
}

void zokxClump::FinishFrame() {
  UpdateMatrices();
  FlipWorldBuffers();
  for (uint32_t k = 0; k < coordCount; ++k) coordNodes[k]->FlipWorldBuffers();
}

void zokxClump::UpdateDynamics(uint32_t ticks) {
  if (spring) spring->Step(ticks);
}

void zokxClump::ResetDynamics(uint32_t immediate) {
  if (!spring) return;
  if (immediate)
    spring->Reset();
  else
    spring->resetPending = 1;
}

void zokxClump::SetDynamics(zokxChunk* dynamics) {
  PushHeap();
  zokxDestroy(spring);
  spring = zokxSpringCtrl::Create(this, dynamics);
  PopHeap();
}

uint32_t zokxClump::CollectObjectsByKey(const zokxChunkType* type, uint32_t nameKey,
                                        zokxVector<zokxModel*>* out) const {
  if (chunk == nullptr) return 0;
  uint32_t found = 0;
  for (uint32_t g = 0; g < groupCount && g < chunk->modelGroupCount; ++g) {
    const zokxClumpModelGroup& source = chunk->modelGroups[g];
    for (uint32_t i = 0; i < groups[g].count && i < source.count; ++i) {
      const zokxChunkMapEntry* e = source.models[i];
      zokxModel* m = groups[g].models[i];
      if (m == nullptr || e == nullptr || e->GetType() != type || e->GetNameKey().hash != nameKey) continue;
      if (out != nullptr) out->push_back(m);
      ++found;
    }
  }
  return found;
}

void zokxClump::SetModelPattern(uint32_t index) {
  ForEachModel([index](zokxModel* m) { m->pattern = index; });
}

void zokxClump::SetNameReplacement(const char* from, const char* to) {
  PushHeap();
  replaceFrom = from != nullptr ? from : "";
  replaceTo = to != nullptr ? to : "";
  PopHeap();
}

zokxString zokxClump::ReplaceName(const char* name) const {
  zokxString out(name != nullptr ? name : "");
  out.ReplaceAll(replaceFrom, replaceTo);
  return out;
}

#include "model/zokxclump.h"

#include <algorithm>
#include <cfloat>
#include <cstring>

#include "math/zokxcdspringctrl.h"
#include "memory/zokxmemory.h"
#include "tgbin/zokxchunk.h"
#include "model/zokxchunkmodel.h"
#include "model/zokxchunkmodelhit.h"
#include "model/zokxmaterial.h"
#include "model/zokxmodel.h"
#include "tgbin/zokxobjecttable.h"
#include "tgbin/zokxtgbindocument.h"
#include "std/zokxthread.h"
#include "zokxstrutil.h"
#include "zokxhash.h"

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

zokxClump::zokxClump() = default;

zokxClump::zokxClump(zokxChunkClump* c, zokxObjectTable* table, uint32_t optionA, uint32_t optionB) {
  Build(c, table, optionA, optionB);
}

void zokxClump::BeginBuild(zokxChunkClump* c, zokxObjectTable* table) {
  // A rebuild first frees everything the last build made; the owner files
  // the clump again under the new chunk's name.
  if (chunk != nullptr) {
    if (owner != nullptr && owner->Holds(this)) owner->Remove(this);
    Clear();
  }
  chunk = c;
  objects = ZOKX_NEW zokxObjectTable();
  objects->clump = this;
  flags |= kOwnsTable;
  if (!replaceFrom.empty() && !replaceTo.empty()) objects->SetReplacement(replaceFrom.c_str(), replaceTo.c_str());
  if (!nameSuffix.empty()) objects->SetSuffix(nameSuffix.c_str());
  entry = c->entry;
  if (table) {
    table->Add(this);
    owner = table;
  }
  if (c->noShadow != 0) shadowSwitch = 0;
  if (c->bounds) {
    bounds = *c->bounds;
    hasBounds = true;
  }
}

void zokxClump::CreateCoords(bool withRest) {
  zokxChunkClump* c = chunk;
  coordCount = c->coordCount;
  coordNodes = AllocArray<zokxTransformNode*>(coordCount);
  for (uint32_t k = 0; k < coordCount; ++k) {
    zokxTransformNode* n = ZOKX_NEW zokxTransformNode();
    n->AttachCoord(c->coordEntries[k], objects);
    const uint16_t p = c->parentIndices[k];
    n->SetParent(p < k ? coordNodes[p] : this);
    // Animated translations are taken as they are stored until a player
    // that retargets gives the node a size ratio; a node left at its zero
    // default would pin every animated coord of a plain player to its
    // parent's origin.
    n->factor = n->previousFactor = zokxVector3(1.0f, 1.0f, 1.0f);
    coordNodes[k] = n;
  }
  if (!withRest) return;
  // Inverse rest matrices and the palette of skinned models.
  inverseRest.resize(coordCount);
  for (uint32_t k = 0; k < coordCount; ++k) {
    float raw[16];
    c->GetBindMatrix(k, raw);
    zokxMatrix44 rest;
    zokxMatrix44::Transposed(raw, rest);
    zokxMatrix44::Invert(rest, inverseRest[k]);
  }
  palette = AllocArray<zokxMatrix44>(coordCount);
  for (uint32_t k = 0; k < coordCount; ++k) palette[k].SetIdentity();
}

void zokxClump::CreateModels(bool withDrawLevels) {
  zokxChunkClump* c = chunk;
  groupCount = c->modelGroupCount;
  groups = AllocArray<Group>(groupCount);
  for (uint32_t g = 0; g < groupCount; ++g) {
    const zokxClumpModelGroup& src = c->modelGroups[g];
    groups[g].value = src.value;
    groups[g].count = src.count;
    groups[g].models = AllocArray<zokxModel*>(src.count);
    for (uint32_t i = 0; i < src.count; ++i) {
      // From version 100 a chunk named by two consecutive levels gives one
      // object.
      zokxModel* found = nullptr;
      if (c->version >= 100 && g > 0 && src.models[i] != nullptr) {
        const Group& below = groups[g - 1];
        for (uint32_t k = 0; k < below.count && !found; ++k)
          if (below.models[k] && below.models[k]->entry == src.models[i]) found = below.models[k];
      }
      groups[g].models[i] = found ? found : BuildModel(src.models[i]);
    }
  }
  if (c->version >= 100 && groupCount > 1) flags |= kManyLevels;
  if (withDrawLevels) {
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
  }
  ForEachModel([this](zokxModel* m) {
    if (m->IsSkinned()) skinned = 1;
  });
}

void zokxClump::Build(zokxChunkClump* c, zokxObjectTable* table, uint32_t optionA, uint32_t optionB) {
  if (c == nullptr) return;
  PushHeap();
  BeginBuild(c, table);
  options[0] = optionA;
  options[1] = optionB;
  // Coord nodes first: models built below look up their nodes.
  CreateCoords(true);
  UpdateMatrices();
  CreateModels(true);
  CreateHitModels();
  RefreshHitModels();
  BuildLocalBounds();
  if (c->flags & 1) CreateZSortEntries();
  if (c->referenceCoordIndex < coordCount) referenceNode = coordNodes[c->referenceCoordIndex];
  flags = (flags & ~kComputed) | kVisible;
  forcedLevel = currentLevel = 0;
  LinkLodMaterials();
  // Attachments of the level-0 models' groups.
  if (groupCount > 0)
    for (uint32_t i = 0; i < groups[0].count; ++i) {
      zokxModel* m = groups[0].models[i];
      if (m == nullptr || m->chunk == nullptr || m->IsHidden()) continue;
      for (const zokxModelGroupRecord& g : m->chunk->groups)
        if (zokxChunk* attached = g.GetAttachedChunk()) attachments.push_back(Attachment{m, attached, {}, {}});
    }
  PopHeap();
  SetDynamics(c->GetDynamics());
}

void zokxClump::BuildUnposed(zokxChunkClump* c, zokxObjectTable* table) {
  if (c == nullptr) return;
  PushHeap();
  BeginBuild(c, table);
  // Coords at their chunks' placement, without rest matrices or palette.
  CreateCoords(false);
  if (!(flags & kComputed) || (flags & kAnimated)) {
    // The clump ignores any parent here; each coord follows its parent.
    world[worldIndex] = local;
    dirty = 0;
    changed = 1;
    for (uint32_t k = 0; k < coordCount; ++k) coordNodes[k]->UpdateWorldFromParent();
  }
  flags |= kComputed;
  matricesUpdated |= 1;
  // Model levels only: without draw levels the clump draws nothing.
  CreateModels(false);
  flags = (flags & ~kComputed) | kVisible;
  forcedLevel = currentLevel = 0;
  PopHeap();
}

void zokxClump::Clear() {
  if (chunk == nullptr) return;
  PushHeap();
  boundEntry = nullptr;
  attachments.clear();
  DestroyHitModels();
  zokxDestroy(spring);
  spring = nullptr;
  DestroyZSortEntries();
  hasBounds = hasLocalBounds = false;
  flags &= ~kOwnsBox;
  // The table deletes the models it holds (and every other object built
  // into it); the clump deletes the ones it did not take.
  ForEachModel([this](zokxModel* m) {
    if (!objects->Holds(m)) zokxDestroy(m);
  });
  zokxDestroy(objects);
  objects = nullptr;
  flags &= ~(kOwnsTable | kManyLevels);
  for (uint32_t g = 0; g < groupCount; ++g) zokxDelete(groups[g].models);
  for (uint32_t j = 0; j < extraGroupCount; ++j) zokxDelete(extraGroups[j].models);
  zokxDelete(groups);
  zokxDelete(extraGroups);
  groups = extraGroups = nullptr;
  groupCount = extraGroupCount = 0;
  for (uint32_t k = coordCount; k-- > 0;) zokxDestroy(coordNodes[k]);
  zokxDelete(coordNodes);
  coordNodes = nullptr;
  coordCount = 0;
  zokxDelete(palette);
  palette = nullptr;
  inverseRest.clear();
  materialLinks.clear();
  levelLinks.clear();
  referenceNode = nullptr;
  skinned = 0;
  matricesUpdated = 0;
  entry = nullptr;
  chunk = nullptr;
  PopHeap();
}

void zokxClump::BuildLocalBounds() {
  if (hasBounds) {
    localBounds = bounds;
    hasLocalBounds = true;
  } else {
    // Merged from the models: a model's box placed by its coord, else its
    // sphere as it stands.
    auto merge = [this](const zokxVector3& lo, const zokxVector3& hi) {
      if (!hasLocalBounds) {
        localBounds = zokxClumpBounds{lo, hi};
        hasLocalBounds = true;
        flags |= kOwnsBox;
        return;
      }
      localBounds.minimum = zokxVector3(std::min(localBounds.minimum.x, lo.x), std::min(localBounds.minimum.y, lo.y),
                                        std::min(localBounds.minimum.z, lo.z));
      localBounds.maximum = zokxVector3(std::max(localBounds.maximum.x, hi.x), std::max(localBounds.maximum.y, hi.y),
                                        std::max(localBounds.maximum.z, hi.z));
    };
    ForEachModel([&](zokxModel* m) {
      const zokxChunkModel* mc = m->chunk;
      if (mc == nullptr) return;
      if (mc->box != nullptr) {
        zokxVector3 lo, hi, a, b;
        mc->box->GetMin(lo);
        mc->box->GetMax(hi);
        const zokxMatrix44& w = m->node != nullptr ? m->node->GetWorldMatrix() : zokxMatrix44::IdentityMatrix();
        zokxMatrix44::TransformPoint(w, a, lo);
        zokxMatrix44::TransformPoint(w, b, hi);
        merge(zokxVector3(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)),
              zokxVector3(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)));
      } else {
        const float* sp = mc->sphere;
        merge(zokxVector3(sp[0] - sp[3], sp[1] - sp[3], sp[2] - sp[3]),
              zokxVector3(sp[0] + sp[3], sp[1] + sp[3], sp[2] + sp[3]));
      }
    });
  }
  if (hasLocalBounds) UpdateWorldBounds();
}

void zokxClump::UpdateWorldBounds() {
  if (!hasLocalBounds) return;
  const zokxMatrix44& w = GetWorldMatrix();
  const zokxVector3& lo = localBounds.minimum;
  const zokxVector3& hi = localBounds.maximum;
  for (int i = 0; i < 8; ++i) {
    zokxVector3 p;
    zokxMatrix44::TransformPoint(w, p, zokxVector3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z));
    if (i == 0) {
      worldBounds = zokxClumpBounds{p, p};
      continue;
    }
    worldBounds.minimum = zokxVector3(std::min(worldBounds.minimum.x, p.x), std::min(worldBounds.minimum.y, p.y),
                                      std::min(worldBounds.minimum.z, p.z));
    worldBounds.maximum = zokxVector3(std::max(worldBounds.maximum.x, p.x), std::max(worldBounds.maximum.y, p.y),
                                      std::max(worldBounds.maximum.z, p.z));
  }
}

void zokxClump::UpdateGroupAttachments() {
  UpdateMatrices();
  for (Attachment& a : attachments) {
    a.matrix = a.model->node != nullptr ? a.model->node->GetWorldMatrix() : zokxMatrix44::IdentityMatrix();
    zokxMatrix44::Invert(a.matrix, a.inverse);
  }
}

uint32_t zokxClump::CollectObjects(const zokxChunkType* type, const char* pattern,
                                   zokxVector<zokxChunkObject*>* out) const {
  zokxObjectList all;
  // The coordinates are the clump's own nodes, not entries of its table.
  if (type == &zokxChunkTypeCoord)
    for (uint32_t k = 0; k < coordCount; ++k) all.push_back(coordNodes[k]);
  if (objects != nullptr) {
    zokxObjectList table;
    objects->CollectByType(type, &table);
    for (zokxChunkObject* o : table)
      if (std::find(all.begin(), all.end(), o) == all.end()) all.push_back(o);
  }
  out->assign(all.size(), nullptr);
  uint32_t n = 0;
  for (zokxChunkObject* o : all) {
    const zokxChunkMapEntry* e = o->boundEntry != nullptr ? o->boundEntry : o->entry;
    const char* name = e != nullptr ? e->GetName() : "";
    if (pattern == nullptr || WildcardMatch(name, pattern)) (*out)[n++] = o;
  }
  return n;
}

void zokxClump::CollectNodes(zokxVector<zokxChunkObject*>* out) const {
  out->clear();
  for (uint32_t k = 0; k < coordCount; ++k) out->push_back(coordNodes[k]);
  if (groupCount > 0)
    for (uint32_t i = 0; i < groups[0].count; ++i) out->push_back(groups[0].models[i]);
}

void zokxClump::ResetCoords(uint32_t parts) {
  for (uint32_t k = 0; k < coordCount; ++k) {
    zokxTransformNode* n = coordNodes[k];
    if (parts & 4) {
      const uint16_t p = chunk->parentIndices[k];
      n->SetParent(p < k ? coordNodes[p] : this);
      n->value = chunk->GetCoordValue(k);
    }
    if (parts & 1) n->SetMatrix(*chunk->GetCoordMatrix(k));
    if (parts & 2) {
      n->factor = zokxVector3(1.0f, 1.0f, 1.0f);
      n->previousFactor = n->factor;
    }
    n->boundEntry = nullptr;
    n->animated = 0;
    n->RefreshDrivenAncestor();
  }
}

void zokxClump::ClearDirty() {
  ClearFlags();
  for (uint32_t k = 0; k < coordCount; ++k) coordNodes[k]->ClearFlags();
}

void zokxClump::LinkLodMaterials() {
  if (chunk->version < 100 || groupCount < 2) return;
  zokxObjectList all;
  objects->CollectByType(&zokxChunkTypeMaterial, &all);
  for (zokxChunkObject* o : all) {
    const char* name = o->entry ? o->entry->GetName() : nullptr;
    if (name == nullptr || std::strstr(name, "_lod") != nullptr) continue;
    zokxString pattern(name);
    pattern += "_lod*";
    for (zokxChunkObject* other : all) {
      const char* otherName = other->entry ? other->entry->GetName() : nullptr;
      if (other != o && otherName != nullptr && WildcardMatch(otherName, pattern.c_str()))
        materialLinks.push_back(MaterialLink{static_cast<zokxMaterial*>(o), static_cast<zokxMaterial*>(other)});
    }
  }
  for (uint32_t j = 0; j < groups[0].count; ++j) {
    if (groups[0].models[j] == nullptr) continue;
    for (uint32_t k = 1; k < groupCount; ++k)
      if (j < groups[k].count && groups[k].models[j] != nullptr)
        levelLinks.push_back(LevelLink{groups[0].models[j], groups[k].models[j]});
  }
}

zokxClump::~zokxClump() { Clear(); }

zokxModel* zokxClump::BuildModel(zokxChunkMapEntry* e) {
  if (!IsModelChunk(e)) return nullptr;
  zokxChunk* c = e->GetChunk();
  return c ? static_cast<zokxModel*>(c->CreateInstance(objects)) : nullptr;
}

void zokxClump::CreateHitModels() {
  DestroyHitModels();
  // The documents are searched under their lock: a document of another
  // thread may be linked or released meanwhile.
  zokxScopedLock lock(&zokxTgbinDocument::GetLock());
  ForEachModel([this](zokxModel* m) {
    if (m->entry == nullptr || m->entry->GetType() != &zokxChunkTypeModel || m->chunk == nullptr) return;
    const zokxChunkMapEntry* own = m->chunk->entry != nullptr ? m->chunk->entry : m->entry;
    const zokxTgbinDocument* document = zokxTgbinDocument::FindOwner(own);
    zokxChunk* found = zokxTgbinDocument::FindChunk(document, &zokxChunkTypeModelHit, own->GetNameKey());
    const auto* hitChunk = static_cast<const zokxChunkModelHit*>(found);
    if (hitChunk == nullptr || hitChunk->hitMesh == nullptr) return;
    zokxHitModel* hit = ZOKX_NEW zokxHitModel(hitChunk);
    if (hit == nullptr) return;
    hitBindings.push_back(HitBinding{m, hit});
    hit->Register(&hitLists.hitModels);
  });
}

void zokxClump::DestroyHitModels() {
  for (HitBinding& b : hitBindings) {
    b.hit->Unregister();
    zokxDestroy(b.hit);
  }
  hitBindings.clear();
}

void zokxClump::RefreshHitModels() {
  for (HitBinding& b : hitBindings) {
    const zokxTransformNode* node = b.model->node != nullptr ? b.model->node : this;
    b.hit->SetMatrix(node->GetWorldMatrix());
  }
}

bool zokxClump::IsShared(uint32_t j, const zokxModel* m) const {
  if (j >= groupCount) return false;
  for (uint32_t k = 0; k < groups[j].count; ++k)
    if (groups[j].models[k] == m) return true;
  return false;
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
  if (options[0] != 0) UpdateWorldBounds();
  flags |= kComputed;
  matricesUpdated |= 1;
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

void zokxClump::SetModelFloat(float v) {
  ForEachModel([v](zokxModel* m) { m->modelFloat = v; });
}

void zokxClump::SetModelInt(int32_t v) {
  ForEachModel([v](zokxModel* m) { m->modelInt = v; });
}

void zokxClump::HideModels() {
  if (groupCount == 0) return;
  for (uint32_t i = 0; i < groups[0].count; ++i)
    if (groups[0].models[i]) groups[0].models[i]->flags |= zokxModel::kHidden;
}

void zokxClump::SetCoordVisibility(float v) {
  for (uint32_t k = 0; k < coordCount; ++k) coordNodes[k]->value = v;
}

zokxModel* zokxClump::GetModel(uint32_t slot, uint32_t level) const {
  return level < groupCount && slot < groups[level].count ? groups[level].models[slot] : nullptr;
}

uint16_t zokxClump::ChooseLevel(uint16_t forced, const float* distances, uint32_t count, float d) {
  if (forced & kForceLevel) return forced & 0x7FFF;
  if (forced >= count) return 0;
  uint16_t level = 0;
  for (uint32_t k = 0; k < count; ++k)
    if (d >= distances[k]) level = static_cast<uint16_t>(k);
  return level > forced ? level : forced;
}

bool zokxClump::MatchesEntry(const zokxChunkMapEntry* e) const {
  if (e == nullptr) return false;
  if (entry != nullptr && !replaceFrom.empty() && !replaceTo.empty()) {
    // The replaced name lives in a growing string: no length limit.
    const zokxString name = zokxString(entry->GetName()).ReplaceAll(replaceTo, replaceFrom);
    const uint32_t crc = NameCrc32String(name.c_str());
    const zokxChunkKey& nameKey = e->GetNameKey();
    const zokxChunkKey& pathKey = e->GetPathKey();
    if ((nameKey.set == 1 && nameKey.hash == crc) || (pathKey.set == 1 && pathKey.hash == crc)) return true;
  }
  const zokxChunkKey& own = entry != nullptr ? entry->GetPathKey() : zokxChunkKeyAny;
  const zokxChunkKey& other = e->GetPathKey();
  return own.hash == other.hash && own.set == other.set;
}

void zokxClump::SetNameReplacement(const char* from, const char* to) {
  PushHeap();
  replaceFrom = from != nullptr ? from : "";
  replaceTo = to != nullptr ? to : "";
  if (objects != nullptr) {
    if (replaceFrom.empty() || replaceTo.empty())
      objects->SetReplacement(nullptr, nullptr);
    else
      objects->SetReplacement(replaceFrom.c_str(), replaceTo.c_str());
  }
  PopHeap();
}

void zokxClump::SetNameSuffix(const char* suffix) {
  PushHeap();
  nameSuffix = suffix != nullptr ? suffix : "";
  if (objects != nullptr) objects->SetSuffix(nameSuffix.empty() ? nullptr : nameSuffix.c_str());
  PopHeap();
}

zokxChunkObject* zokxClump::FindObject(const zokxChunkType* type, const zokxChunkKey& key) const {
  if (type != &zokxChunkTypeCoord) return objects != nullptr ? objects->Find(type, key) : nullptr;
  // The coords are the clump's own, not filed in its table: they are
  // matched by their chunk names here, rewritten as the table rewrites.
  auto coordNamed = [this](uint32_t hash) -> zokxChunkObject* {
    for (uint32_t k = 0; k < coordCount; ++k) {
      zokxTransformNode* n = coordNodes[k];
      if (n == nullptr || n->entry == nullptr) continue;
      const zokxChunkKey& own = n->entry->GetNameKey();
      if (own.set != 0 && own.hash == hash) return n;
    }
    return nullptr;
  };
  const bool replacing = !replaceFrom.empty() && !replaceTo.empty() && key.text != nullptr;
  if (!replacing) return key.set != 0 ? coordNamed(key.hash) : nullptr;
  const_cast<zokxClump*>(this)->PushHeap();
  zokxChunkObject* found = nullptr;
  {
    zokxString replaced(key.text);
    replaced.ReplaceAll(replaceFrom, replaceTo);
    if (!nameSuffix.empty()) {
      zokxString suffixed(replaced);
      suffixed += nameSuffix;
      found = coordNamed(NameCrc32String(suffixed.c_str()));
    } else if (key.set != 0) {
      found = coordNamed(key.hash);
    }
    if (found == nullptr) found = coordNamed(NameCrc32String(replaced.c_str()));
  }
  const_cast<zokxClump*>(this)->PopHeap();
  return found;
}

zokxString zokxClump::ReplaceName(const char* name) const {
  zokxString out(name != nullptr ? name : "");
  out.ReplaceAll(replaceFrom, replaceTo);
  return out;
}

void zokxClump::CollectModelBounds(zokxClumpBounds& out) const {
  out.minimum = zokxVector3(FLT_MAX, FLT_MAX, FLT_MAX);
  out.maximum = zokxVector3(-FLT_MAX, -FLT_MAX, -FLT_MAX);
  if (groupCount == 0) return;
  for (uint32_t i = 0; i < groups[0].count; ++i) {
    const zokxModel* m = groups[0].models[i];
    if (m == nullptr || m->chunk == nullptr || m->chunk->box == nullptr) continue;
    if (m->entry == nullptr || m->entry->GetType() != &zokxChunkTypeModel) continue;
    zokxVector3 lo, hi;
    m->chunk->box->GetMin(lo);
    m->chunk->box->GetMax(hi);
    const zokxMatrix44& w = m->node != nullptr ? m->node->GetWorldMatrix() : zokxMatrix44::IdentityMatrix();
    for (const zokxVector3& corner : {lo, hi}) {
      zokxVector3 p;
      zokxMatrix44::TransformPoint(w, p, corner);
      out.minimum =
          zokxVector3(std::min(out.minimum.x, p.x), std::min(out.minimum.y, p.y), std::min(out.minimum.z, p.z));
      out.maximum =
          zokxVector3(std::max(out.maximum.x, p.x), std::max(out.maximum.y, p.y), std::max(out.maximum.z, p.z));
    }
  }
}

#include "animation/zokxanm.h"

#include <algorithm>
#include <cmath>

#include "animation/zokxanmctrlcoord.h"
#include "animation/zokxchunkanm.h"
#include "memory/zokxmemory.h"
#include "model/zokxcamera.h"
#include "model/zokxchunkcoord.h"
#include "model/zokxchunkclump.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"
#include "effects/zokxparticlerootmanager.h"
#include "tgbin/zokxobjectalias.h"
#include "tgbin/zokxobjecttable.h"
#include "tgbin/zokxtgbindocument.h"
#include "zokxhash.h"
#include "zokxstrutil.h"

namespace {

zokxChunkObject* AsObject(void* p) { return static_cast<zokxChunkObject*>(p); }

const zokxChunkType* TypeOf(const zokxChunkObject* o) {
  return o != nullptr && o->entry != nullptr ? o->entry->GetType() : nullptr;
}

const char* PathOf(const zokxChunkMapEntry* ref) { return ref != nullptr ? ref->GetPath() : nullptr; }

bool SamePath(const zokxChunkMapEntry* a, const zokxChunkMapEntry* b) {
  if (a == nullptr || b == nullptr) return a == b;
  const zokxChunkKey& x = a->GetPathKey();
  const zokxChunkKey& y = b->GetPathKey();
  return x.set == y.set && x.hash == y.hash;
}

bool PatternMatches(const zokxString& pattern, const zokxChunkMapEntry* ref) {
  const char* path = PathOf(ref);
  return path != nullptr && WildcardMatch(path, pattern.c_str());
}

// The coord that never takes part in a blend (an effect's dummy that its
// own animation places).
uint32_t BlendExcludedKey() {
  static const uint32_t key = NameCrc32String("1efc_dmy01");
  return key;
}

}  // namespace

// ---- construction ----

zokxAnm::zokxAnm() { Construct(nullptr); }

zokxAnm::zokxAnm(zokxChunkAnm* anm) {
  Construct(nullptr);
  PlayWith(anm, 0, 0, 0, 1);
}

zokxAnm::zokxAnm(zokxChunkAnm* anm, zokxObjectTable* table) {
  Construct(table);
  PlayWith(anm, 0, 0, 0, 1);
}

void zokxAnm::Construct(zokxObjectTable* table) {
  lock_.Enable();
  if (table != nullptr) {
    PushHeap();
    zokxDestroy(objectTable_);
    objectTable_ = table;
    PopHeap();
  }
}

zokxAnm::~zokxAnm() {
  zokxAnm::Release();
  lock_.Disable();
  PushHeap();
  slots_.clear();
  slotUsed_.clear();
  PopHeap();
}

// ---- registration ----

intptr_t zokxAnm::AddClump(const char* pattern, const char* anmText, const char* clumpText, zokxClump* clump) {
  if (SlotOf(clump) != nullptr) return -1;
  PushHeap();
  zokxAnmClumpSlot slot;
  slot.clump = clump;
  slot.pattern = pattern != nullptr ? pattern : "";
  slot.anmText = anmText != nullptr ? anmText : "";
  slot.clumpText = clumpText != nullptr ? clumpText : "";
  slots_.push_back(std::move(slot));
  PopHeap();
  return reinterpret_cast<intptr_t>(clump);
}

void zokxAnm::RemoveClump(zokxClump* clump) {
  if (clump == nullptr) return;
  PushHeap();
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].clump != clump) continue;
    slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  PopHeap();
}

void zokxAnm::ClearClumps() {
  PushHeap();
  slots_.clear();
  PopHeap();
}

zokxAnmClumpSlot* zokxAnm::SlotOf(const zokxClump* clump) {
  if (clump == nullptr) return nullptr;
  for (zokxAnmClumpSlot& s : slots_)
    if (s.clump == clump) return &s;
  return nullptr;
}

bool zokxAnm::AcceptTargetClump(zokxClump* target, const zokxChunkMapEntry* clumpRef) {
  (void)target;
  (void)clumpRef;
  return false;
}

void* zokxAnm::CreateMissingObject(const zokxChunkType* type, const zokxChunkKey& key, zokxChunkMapEntry* ref,
                                   zokxObjectTable* table) {
  (void)type, (void)key, (void)ref, (void)table;
  return nullptr;
}

void* zokxAnm::CreateMissingAttachedObject(const zokxChunkType* type, const zokxChunkKey& key, zokxChunkMapEntry* ref,
                                           zokxObjectTable* table) {
  (void)type, (void)key, (void)ref, (void)table;
  return nullptr;
}

// ---- play ----

void zokxAnm::DestroyEntryTable(zokxObjectTable* table, zokxClump* clump) {
  if (table == nullptr) return;
  // The table deletes the clump filed in it; an unnamed clump is the
  // entry's own.
  if (clump != nullptr && !table->Holds(clump)) zokxDestroy(clump);
  table->Clear();
  zokxDestroy(table);
}

void zokxAnm::DeleteRetired() {
  PushHeap();
  for (const Retired& r : retired_) DestroyEntryTable(r.table, r.clump);
  retired_.clear();
  PopHeap();
}

bool zokxAnm::TakeRetired(zokxObjectTable* table, zokxClump** clump) {
  for (size_t i = 0; i < retired_.size(); ++i) {
    if (retired_[i].table != table) continue;
    if (clump != nullptr) *clump = retired_[i].clump;
    PushHeap();
    retired_.erase(retired_.begin() + static_cast<std::ptrdiff_t>(i));
    PopHeap();
    return true;
  }
  return false;
}

void zokxAnm::PlayWith(zokxChunkAnm* anm, uint32_t blendFrames, int32_t startFrame, uint32_t hideCoords,
                       uint32_t quick) {
  PushHeap();
  particleFlag = 0;
  report_ = {};
  if (anm != nullptr && anm == anm_) {
    frame = previousFrame = startFrame;
    frameValue = static_cast<float>(startFrame);
    ResetEntryObjects();
    ReleaseParticles();
    StopEffect();
    CreateParticles();
    CreateEffect();
    if (quick == 1) {
      PopHeap();
      return;
    }
  }
  ReleaseParticles();
  StopEffect();
  DeleteRetired();
  // A chunk whose clump references name other chunks (reported by the
  // check) plays like no chunk at all.
  if (anm == nullptr || !anm->CheckClumpReferences()) {
    PopHeap();
    Release();
    return;
  }
  hideCoords_ = hideCoords;
  zokxChunkAnm* oldChunk = anm_ != nullptr && !entries.empty() ? anm_ : nullptr;

  zokxAnmEntryList fresh;
  ReuseEntries(anm, oldChunk, entries, fresh);
  entries = std::move(fresh);
  BindEntries(anm);
  BuildStandaloneObjects(anm);
  ApplyCoordLinks(anm);
  BindControllers(anm, oldChunk, blendFrames, startFrame);
  SetAnm(anm, startFrame);
  PopHeap();
}

void zokxAnm::SetAnm(zokxChunkAnm* anm, int32_t startFrame) {
  zokxAnmBase::SetAnm(anm, startFrame);
  previousFrame = startFrame;
}

void zokxAnm::ReuseEntries(zokxChunkAnm* anm, zokxChunkAnm* oldChunk, zokxAnmEntryList& old, zokxAnmEntryList& fresh) {
  fresh.assign(anm->clumpEntries.size(), zokxAnmEntry{});
  if (old.empty()) return;
  slotUsed_.assign(slots_.size(), 0);
  for (size_t i = 0; i < fresh.size(); ++i) {
    const zokxChunkMapEntry* ref = anm->clumpEntries[i].clumpRef;
    for (size_t k = 0; k < old.size(); ++k) {
      zokxClump* d = old[k].clump;
      if (d == nullptr) continue;
      for (size_t s = 0; s < slots_.size(); ++s)
        if (slots_[s].clump == d) slotUsed_[s] = 1;
      // A registered clump waiting for this entry takes it in BindEntries.
      bool waiting = false;
      for (size_t s = 0; s < slots_.size() && !waiting; ++s)
        waiting = slotUsed_[s] == 0 && PatternMatches(slots_[s].pattern, ref);
      if (waiting) continue;
      if (!d->MatchesEntry(ref)) continue;
      const zokxChunkMapEntry* oldRef =
          oldChunk != nullptr && k < oldChunk->clumpEntries.size() ? oldChunk->clumpEntries[k].clumpRef : nullptr;
      if (!SamePath(oldRef, d->entry)) report_.nameState = 1;
      if (!SamePath(ref, oldRef)) {
        report_.pathChanged = 1;
        if (!d->replaceFrom.empty() && !d->replaceTo.empty()) report_.nameState = 2;
      }
      fresh[i].clump = d;
      fresh[i].table = old[k].table;
      fresh[i].borrowed = old[k].borrowed;
      old[k] = zokxAnmEntry{};
      if (attachedOnly != 0) d->ResetCoords(4);
      break;
    }
  }
  // Entries no new one took: their tables (and the clumps in them) wait for
  // the next play, since the old controllers still point into them.
  for (size_t k = 0; k < old.size(); ++k) {
    if (old[k].table == nullptr || old[k].borrowed != 0) continue;
    retired_.push_back({old[k].table, old[k].clump});
    for (zokxAnmCtrlBinding& b : bindings)
      if (b.clumpEntryIndex == k) b.ReleaseTarget();
  }
  for (zokxAnmCtrlBinding& b : bindings)
    if (b.clumpEntryIndex == zokxChunkAnmCtrl::kStandalone) b.ReleaseTarget();
  old.clear();
}

void zokxAnm::BindEntries(zokxChunkAnm* anm) {
  slotUsed_.assign(slots_.size(), 0);
  animated = 0;
  // The standalone objects and aliases of the previous chunk go.
  FreeStandaloneObjects();
  objectTable_->Clear();
  zokxClump* candidate = targetClump;
  for (size_t i = 0; i < entries.size(); ++i) {
    zokxAnmEntry& e = entries[i];
    const zokxChunkAnmClumpEntry& source = anm->clumpEntries[i];
    zokxChunkMapEntry* ref = source.clumpRef;
    uint32_t mask = 0;
    if (candidate != nullptr && e.clump == candidate) candidate = nullptr;
    if (candidate != nullptr && e.clump == nullptr) {
      if (!candidate->replaceTo.empty()) report_.replacementUsed = 1;
      if (candidate->MatchesEntry(ref) || AcceptTargetClump(candidate, ref)) {
        e.clump = candidate;
        e.table = candidate->objects;
        e.borrowed = 1;
        if (attachedOnly != 0) mask = 4;
        candidate = nullptr;
      }
    }
    for (size_t s = 0; s < slots_.size(); ++s)
      if (e.clump != nullptr && slots_[s].clump == e.clump) slotUsed_[s] = 1;
    if (e.clump == nullptr) {
      for (size_t s = 0; s < slots_.size(); ++s) {
        if (slotUsed_[s] != 0 || !PatternMatches(slots_[s].pattern, ref)) continue;
        zokxAnmClumpSlot& slot = slots_[s];
        e.clump = slot.clump;
        e.table = slot.clump->objects;
        e.borrowed = 1;
        slot.clump->SetNameReplacement(slot.anmText.c_str(), slot.clumpText.c_str());
        if (attachedOnly != 0) mask = 4;
        slotUsed_[s] = 1;
        report_.replacementUsed = 1;
        break;
      }
    }
    if (e.clump == nullptr) {
      zokxChunkClump* chunk = zokxChunkAnm::ClumpChunkOf(ref);
      if (chunk != nullptr) {
        e.table = ZOKX_NEW zokxObjectTable();
        e.table->parent = objectTable_;
        e.clump = static_cast<zokxClump*>(chunk->CreateInstance(e.table));
        e.borrowed = 0;
        if (e.clump == nullptr) {
          zokxDestroy(e.table);
          e.table = nullptr;
        }
      }
      if (e.clump == nullptr) continue;  // the entry stays unbound
    }
    zokxClump* clump = e.clump;
    clump->boundEntry = ref;
    if (clump->flags & zokxClump::kAnimated) animated = 1;
    if (attachedOnly != 0) clump->HideModels();
    if (hideCoords_ != 0) clump->SetCoordVisibility(0.0f);
    if (resetCoords != 0) {
      clump->ResetCoords(5);
    } else if (mask != 0) {
      clump->ResetCoords(mask);
    }
    BindEntryObjects(e, source);
    if (e.table != nullptr) e.table->parent = nullptr;
    if (report_.replacementUsed != 0 && ClearsNameReplacement()) clump->SetNameReplacement(nullptr, nullptr);
  }
}

void zokxAnm::BindEntryObjects(zokxAnmEntry& e, const zokxChunkAnmClumpEntry& source) {
  e.objects.assign(source.objectRefs.size(), nullptr);
  for (size_t j = 0; j < source.objectRefs.size(); ++j) {
    zokxChunkMapEntry* named = source.objectRefs[j];
    zokxChunkMapEntry* own = zokxAnmOwnRef(named);
    if (named == nullptr || own == nullptr) continue;
    void* object = nullptr;
    bool viaPlayer = false;
    if (sharedMaterials != 0 && e.borrowed != 0 && own->GetType() == &zokxChunkTypeMaterial) {
      object = e.clump->objects != nullptr ? e.clump->objects->Find(own) : nullptr;
    } else {
      if (zokxChunkObject* found = objectTable_->Find(named)) {
        object = found->Query() == 1 ? static_cast<zokxObjectAlias*>(found)->target : found;
        viaPlayer = true;
      }
      if (object == nullptr) object = zokxAnmFindClumpObject(e.clump, own);
      if (object == nullptr) object = CreateMissingObject(own->GetType(), named->GetNameKey(), named, e.table);
    }
    if (object == nullptr) continue;
    zokxChunkObject* o = AsObject(object);
    if (!viaPlayer && TypeOf(o) == &zokxChunkTypeMaterial) ZOKX_NEW zokxObjectAlias(named, object, objectTable_);
    o->boundEntry = named;
    e.objects[j] = object;
  }
  e.attached.assign(source.attachedRefs.size(), nullptr);
  for (size_t j = 0; j < source.attachedRefs.size(); ++j) {
    zokxChunkMapEntry* named = source.attachedRefs[j];
    zokxChunkMapEntry* own = zokxAnmOwnRef(named);
    if (named == nullptr || own == nullptr) continue;
    void* object = e.table != nullptr ? e.table->Find(own->GetType(), own->GetPathKey()) : nullptr;
    // A clump files its models in its own table: one made for this entry
    // holds them there, not in the entry's.
    if (object == nullptr && e.clump != nullptr && e.clump->objects != nullptr && e.clump->objects != e.table)
      object = e.clump->objects->Find(own->GetType(), own->GetPathKey());
    if (object == nullptr) object = CreateMissingAttachedObject(own->GetType(), named->GetNameKey(), named, e.table);
    if (object == nullptr) continue;
    if (TypeOf(AsObject(object)) == &zokxChunkTypeModel) {
      auto* model = static_cast<zokxModel*>(object);
      model->DetachDeformer();
      model->flags &= ~zokxModel::kHidden;
    }
    ZOKX_NEW zokxObjectAlias(named, object, objectTable_);
    e.attached[j] = object;
  }
}

void zokxAnm::ResetEntryObjects() {
  for (zokxAnmEntry& e : entries) {
    if (e.clump == nullptr) continue;
    if (attachedOnly != 0) e.clump->HideModels();
    for (void* object : e.attached)
      if (object != nullptr && TypeOf(AsObject(object)) == &zokxChunkTypeModel)
        static_cast<zokxModel*>(object)->flags &= ~zokxModel::kHidden;
  }
}

void zokxAnm::ApplyCoordLinks(zokxChunkAnm* anm) {
  auto side = [this](uint16_t entry, uint16_t object) -> zokxTransformNode* {
    if (entry == zokxChunkAnmCtrl::kStandalone && object == zokxChunkAnmCtrl::kStandalone) return nullptr;
    return zokxTransformNode::FromObject(ResolveTarget(entry, object, &standalone));
  };
  for (const zokxChunkAnmCoordLink& link : anm->coordLinks) {
    zokxTransformNode* child = side(link.childEntry, link.childObject);
    zokxTransformNode* parent = side(link.parentEntry, link.parentObject);
    if (child == nullptr || parent == nullptr) continue;
    child->SetParent(parent);
    child->RefreshDrivenAncestor();
    if (hideCoords_ != 0) child->value = 1.0f;
  }
}

void zokxAnm::BindControllers(zokxChunkAnm* anm, zokxChunkAnm* oldChunk, uint32_t blendFrames, int32_t startFrame) {
  zokxAnmBindingList old = std::move(bindings);
  bindings = zokxAnmBindingList();
  if (blendBindings != nullptr) {
    // A blend is running: it blends on from where its controllers stand.
    old.clear();
    old = std::move(*blendBindings);
    zokxDestroy(blendBindings);
    blendBindings = nullptr;
  }
  const int32_t oldFrame = frame;
  camera = nullptr;
  BuildControllers(anm, &standalone);
  const float at = static_cast<float>(startFrame);
  for (zokxAnmCtrlBinding& b : bindings) {
    if (b.target == nullptr) continue;
    if (deferredFirstKey == 0 && b.controller != nullptr) b.controller->Apply(b.target, at);
    zokxChunkObject* o = AsObject(b.target);
    const zokxChunkType* type = TypeOf(o);
    if (type == &zokxChunkTypeCoord && b.clumpEntryIndex < entries.size() &&
        entries[b.clumpEntryIndex].table != nullptr && o->boundEntry != nullptr) {
      auto* node = static_cast<zokxTransformNode*>(b.target);
      auto* animCoord = dynamic_cast<zokxChunkCoord*>(o->boundEntry->GetChunk());
      if (animCoord != nullptr && retarget != 0) {
        node->UpdateFactor(animCoord);
        report_.pathChanged = 0;
      } else {
        node->previousFactor = node->factor;
        node->factor = zokxVector3(1.0f, 1.0f, 1.0f);
      }
    } else if (type == &zokxChunkTypeCamera) {
      camera = static_cast<zokxCamera*>(b.target);
    }
  }
  if (blendFrames != 0 && oldChunk != nullptr) {
    SetupTransition(old, oldFrame, startFrame, blendFrames);
  } else {
    blendCounter = 0xFFFFFFFFu;
  }
  for (zokxAnmCtrlBinding& b : bindings)
    if (b.target != nullptr && b.controller != nullptr) b.controller->Apply(b.target, at);
  PushHeap();
  old.clear();
  PopHeap();
  if (report_.pathChanged != 0) {
    for (zokxAnmEntry& e : entries) {
      if (e.clump == nullptr) continue;
      e.clump->ResetCoordScales();
      for (uint32_t i = 0; i < e.clump->coordCount; ++i) {
        zokxTransformNode* node = e.clump->coordNodes[i];
        if (node == nullptr) continue;
        node->ancestryStale = 1;
        node->RefreshDrivenAncestor();
      }
    }
  }
}

void zokxAnm::SetupTransition(zokxAnmBindingList& old, int32_t oldFrame, int32_t startFrame, uint32_t blendFrames) {
  PushHeap();
  if (blendBindings == nullptr) blendBindings = ZOKX_NEW zokxAnmBindingList();
  blendBindings->clear();
  blendBindings->reserve(std::max(old.size(), bindings.size()));
  const uint32_t from = oldFrame > 0 ? static_cast<uint32_t>(oldFrame) : 0u;
  const int64_t endAt = int64_t(startFrame) + blendFrames;
  const uint32_t to = endAt > 0 ? static_cast<uint32_t>(std::min<int64_t>(endAt, 0xFFFFFFFE)) : 0u;
  const size_t m = old.size();
  size_t cursor = 0;
  for (zokxAnmCtrlBinding& nb : bindings) {
    zokxChunkObject* o = AsObject(nb.target);
    if (o == nullptr || TypeOf(o) != &zokxChunkTypeCoord) continue;
    const zokxChunkMapEntry* nameRef = o->boundEntry != nullptr ? o->boundEntry : o->entry;
    if (nameRef != nullptr && particleFlag == 0) {
      const zokxChunkKey& key = nameRef->GetNameKey();
      if (key.set && key.hash == BlendExcludedKey()) continue;
    }
    auto* next = dynamic_cast<zokxAnmCtrlCoord*>(nb.controller);
    if (next == nullptr) continue;
    auto* node = static_cast<zokxTransformNode*>(nb.target);
    const zokxAnmCtrlCoord* prev = nullptr;
    for (size_t step = 0; step < m; ++step) {
      const size_t k = (cursor + step) % m;
      if (old[k].target != nb.target) continue;
      prev = dynamic_cast<const zokxAnmCtrlCoord*>(old[k].controller);
      cursor = k + 1;
      break;
    }
    // Channels neither side sets stay at the values a missing curve stands
    // for: no translation, no rotation, scale 1, visibility 1.
    zokxVector3 t0(0, 0, 0), t1(0, 0, 0), s0(1, 1, 1), s1(1, 1, 1);
    zokxQuaternion r0, r1;
    float v0 = 1.0f, v1 = 1.0f;
    bool hasT = false, hasR = false, hasS = false, hasV = false;
    if (prev != nullptr) {
      if (prev->GetAlphaTrack() && next->GetAlphaTrack()) {
        prev->GetAlphaTrack()->GetFloat(v0, from);
        next->GetAlphaTrack()->GetFloat(v1, to);
        hasV = true;
      }
      if (prev->GetRotationTrack() && next->GetRotationTrack()) {
        prev->GetRotationTrack()->GetQuaternion(r0, from);
        next->GetRotationTrack()->GetQuaternion(r1, to);
        hasR = true;
      }
      if (prev->GetScaleTrack() && next->GetScaleTrack()) {
        prev->GetScaleTrack()->GetVector3(s0, from);
        next->GetScaleTrack()->GetVector3(s1, to);
        hasS = true;
      }
      if (prev->GetPositionTrack() && next->GetPositionTrack()) {
        prev->GetPositionTrack()->GetVector3(t0, from);
        next->GetPositionTrack()->GetVector3(t1, to);
        if (report_.replacementUsed == 0 || report_.nameState == 2 || blendScale != 0) {
          const zokxVector3& f = node->previousFactor;
          t0 = zokxVector3(t0.x * f.x, t0.y * f.y, t0.z * f.z);
        } else if (report_.nameState == 0) {
          const zokxVector3& f = node->factor;
          t0 = zokxVector3(f.x != 0 ? t0.x / f.x : t0.x, f.y != 0 ? t0.y / f.y : t0.y, f.z != 0 ? t0.z / f.z : t0.z);
        }
        hasT = true;
      }
    } else {
      // No old controller: blend from the coord's own local matrix.
      const zokxMatrix44& L = node->local;
      v0 = 1.0f;
      for (const zokxTransformNode* n = node; n != nullptr; n = n->parent) v0 *= n->value;
      t0 = L.GetTranslation();
      zokxMatrix44 axes = L;
      axes.SetTranslation(0.0f, 0.0f, 0.0f);
      const float len[3] = {std::sqrt(L.m[0][0] * L.m[0][0] + L.m[1][0] * L.m[1][0] + L.m[2][0] * L.m[2][0]),
                            std::sqrt(L.m[0][1] * L.m[0][1] + L.m[1][1] * L.m[1][1] + L.m[2][1] * L.m[2][1]),
                            std::sqrt(L.m[0][2] * L.m[0][2] + L.m[1][2] * L.m[1][2] + L.m[2][2] * L.m[2][2])};
      s0 = zokxVector3(len[0], len[1], len[2]);
      for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) axes.m[r][c] = len[c] != 0.0f ? L.m[r][c] / len[c] : L.m[r][c];
      zokxQuaternion::FromMatrix(r0, axes);
      if (next->GetAlphaTrack()) next->GetAlphaTrack()->GetFloat(v1, to), hasV = true;
      if (next->GetRotationTrack()) next->GetRotationTrack()->GetQuaternion(r1, to), hasR = true;
      if (next->GetScaleTrack()) next->GetScaleTrack()->GetVector3(s1, to), hasS = true;
      if (next->GetPositionTrack()) next->GetPositionTrack()->GetVector3(t1, to), hasT = true;
    }
    auto* blend = ZOKX_NEW zokxAnmCtrlCoordBlend();
    if (blend == nullptr) continue;
    if (!hasV) v0 = v1 = 1.0f;
    if (!hasR) r0 = r1 = zokxQuaternion();
    if (!hasS) s0 = s1 = zokxVector3(1, 1, 1);
    if (!hasT) t0 = t1 = zokxVector3(0, 0, 0);
    blend->SetAlphaChannel(v0, v1, blendFrames);
    blend->SetRotationChannel(r0, r1, blendFrames);
    blend->SetScaleChannel(s0, s1, blendFrames);
    blend->SetPositionChannel(t0, t1, blendFrames);
    blendBindings->emplace_back();
    zokxAnmCtrlBinding& b = blendBindings->back();
    b.SetController(blend);
    b.SetTarget(nb.target, 0xFFFF, 0xFFFF);
  }
  blendLength = blendFrames;
  blendCounter = 0;
  PopHeap();
}

// ---- playback ----

int32_t zokxAnm::Step(int32_t frames) {
  previousFrame = frame;
  const float delta = static_cast<float>(frames) * speed;
  frameValue += delta;
  frame = static_cast<int32_t>(frameValue + 0.5f);
  const int32_t d = static_cast<int32_t>(delta);
  int32_t result = -1;
  if (IsBlending()) {
    blendCounter += static_cast<uint32_t>(d);
    if (d > 0 && blendCounter > blendLength) {
      DestroyBlend();
      blendCounter = blendLength;
      result = AdvanceFrame(delta);
    }
  } else {
    result = AdvanceFrame(delta);
  }
  StepParticles(static_cast<float>(d) * particleSpeed);
  // Billboards move 25 units a display frame at 60 frames a second (50 at
  // 30): 1500 / rate, which keeps that pace at every rate the device offers.
  const uint32_t billboardStep = 1500u / zokxAnmFrameRate();
  for (zokxAnmEntry& e : entries)
    if (e.borrowed == 0 && e.clump != nullptr) e.clump->StepBillboards(billboardStep);
  return result;
}

void zokxAnm::ApplyParts(bool keys, bool particles, bool dynamics) {
  const uint32_t tick = 3000u / zokxAnmFrameRate();
  if (keys) {
    if (IsBlending()) {
      const float at = static_cast<float>(blendCounter);
      for (zokxAnmCtrlBinding& b : *blendBindings)
        if (b.controller != nullptr && b.target != nullptr) b.controller->Apply(b.target, at);
    } else {
      const float at = static_cast<float>(frame);
      for (zokxAnmCtrlBinding& b : bindings)
        if (b.controller != nullptr && b.target != nullptr) b.controller->Apply(b.target, at);
    }
    OnKeysApplied();
    Update();
    if (dynamics) {
      for (zokxAnmEntry& e : entries)
        if (e.borrowed == 0 && e.clump != nullptr) e.clump->UpdateDynamics(tick);
    }
  } else if (dynamics) {
    for (zokxAnmEntry& e : entries) {
      if (e.clump == nullptr) continue;
      if (animated != 0) e.clump->flags |= zokxClump::kAnimated;
      if (e.borrowed == 0) e.clump->UpdateDynamics(tick);
    }
  }
  if (particles && AllowsParticleUpdate() && particleHandle >= 0) UpdateParticles();
}

void zokxAnm::Update() {
  for (zokxAnmEntry& e : entries) {
    if (e.clump == nullptr) continue;
    if (animated != 0) e.clump->flags |= zokxClump::kAnimated;
    e.clump->UpdateMatrices();
  }
}

void zokxAnm::Draw() {
  if (anm_ == nullptr) return;
  if (particleHandle > 0) zokxParticleRootManager::GetInstance()->DrawRoot(particleHandle);
  for (zokxAnmEntry& e : entries)
    if (e.clump != nullptr) e.clump->Draw();
}

void zokxAnm::DestroyBlend() {
  if (blendBindings == nullptr) return;
  PushHeap();
  zokxDestroy(blendBindings);
  blendBindings = nullptr;
  PopHeap();
}

void zokxAnm::ClearBlend() {
  DestroyBlend();
  blendLength = 0;
  blendCounter = 0;
}

void zokxAnm::Release() {
  zokxAnmBase::Release();
  DeleteRetired();
  PushHeap();
  objectTable_->Clear();
  PopHeap();
  DestroyBlend();
  previousFrame = 0;
}

void zokxAnm::SetPattern(int32_t index) {
  if (index >= 0)
    for (zokxAnmEntry& e : entries)
      if (e.clump != nullptr) e.clump->SetModelPattern(static_cast<uint32_t>(index));
  zokxAnmBase::SetPattern(index);
}

void zokxAnm::SetModelFloat(float value) {
  zokxAnmBase::SetModelFloat(value);
  for (zokxAnmEntry& e : entries)
    if (e.clump != nullptr) e.clump->SetModelFloat(value);
}

void zokxAnm::SetModelInt(int32_t value) {
  zokxAnmBase::SetModelInt(value);
  for (zokxAnmEntry& e : entries)
    if (e.clump != nullptr) e.clump->SetModelInt(value);
}

void zokxAnm::SetShadowAndBlur(uint32_t shadow, uint32_t blur) {
  zokxAnmBase::SetShadowAndBlur(shadow, blur);
  for (zokxAnmEntry& e : entries) {
    if (e.clump == nullptr) continue;
    e.clump->shadowSwitch = shadow;
    e.clump->flags =
        (blur & 1) != 0 ? (e.clump->flags | zokxClump::kMotionBlur) : (e.clump->flags & ~zokxClump::kMotionBlur);
  }
}

void zokxAnm::SetForcedLevel(uint16_t value) {
  for (zokxAnmEntry& e : entries) {
    if (e.clump == nullptr) continue;
    const uint32_t last = e.clump->groupCount > 0 ? e.clump->groupCount - 1 : 0;
    const uint32_t level = std::min<uint32_t>(value & 0x7FFFu, last);
    e.clump->forcedLevel = static_cast<uint16_t>((value & zokxClump::kForceLevel) | level);
  }
}

void zokxAnm::ResetDynamics(uint32_t now) {
  for (zokxAnmEntry& e : entries)
    if (e.borrowed == 0 && e.clump != nullptr) e.clump->ResetDynamics(now);
}

bool zokxAnm::IsFrameCrossed(int32_t f) const {
  const int32_t p = previousFrame, c = frame;
  if (p < c) return p <= f && f < c;
  if (p > c) return f >= p && f > c;
  return false;
}

#include "animation/zokxanmbase.h"

#include "animation/zokxchunkanm.h"
#include "effects/zokxeffect.h"
#include "effects/zokxeffectmanager.h"
#include "memory/zokxmemory.h"
#include "model/zokxcamera.h"
#include "model/zokxclump.h"
#include "model/zokxlight.h"
#include "effects/zokxparticlerootmanager.h"
#include "tgbin/zokxobjecttable.h"
#include "tgbin/zokxtgbindocument.h"
#include "zokxstrutil.h"
#include "zokxsystem.h"

namespace {

zokxChunkObject* AsObject(void* p) { return static_cast<zokxChunkObject*>(p); }

// The object's name key: with instance names the name of its bound
// reference, else of its own; otherwise the path of its own reference. A
// missing reference gives the empty key.
zokxChunkKey KeyOf(const zokxChunkObject* o, bool instanceNames) {
  if (o == nullptr) return {};
  if (instanceNames) {
    const zokxChunkMapEntry* ref = o->boundEntry != nullptr ? o->boundEntry : o->entry;
    return ref != nullptr ? ref->GetNameKey() : zokxChunkKey{};
  }
  return o->entry != nullptr ? o->entry->GetPathKey() : zokxChunkKey{};
}

const char* NameOf(const zokxChunkObject* o, bool instanceNames) {
  if (o == nullptr) return nullptr;
  if (instanceNames) {
    const zokxChunkMapEntry* ref = o->boundEntry != nullptr ? o->boundEntry : o->entry;
    return ref != nullptr ? ref->GetName() : nullptr;
  }
  return o->entry != nullptr ? o->entry->GetPath() : nullptr;
}

bool SameKey(const zokxChunkKey& a, const zokxChunkKey& b) { return a.set == b.set && a.hash == b.hash; }

const zokxChunkType* TypeOf(const zokxChunkObject* o) {
  return o != nullptr && o->entry != nullptr ? o->entry->GetType() : nullptr;
}

bool IsLightType(const zokxChunkType* t) {
  return t == &zokxChunkTypeLightDirc || t == &zokxChunkTypeLightPoint || t == &zokxChunkTypeAmbient;
}

bool PatternMatches(const char* name, const char* pattern) {
  return pattern == nullptr || (name != nullptr && WildcardMatch(name, pattern));
}

}  // namespace

zokxChunkMapEntry* zokxAnmOwnRef(zokxChunkMapEntry* ref) {
  auto* named = dynamic_cast<zokxChunkAlias*>(ref);
  return named != nullptr && named->GetTarget() != nullptr ? named->GetTarget() : ref;
}

void* zokxAnmFindClumpObject(const zokxClump* clump, const zokxChunkMapEntry* ref) {
  if (clump == nullptr || ref == nullptr) return nullptr;
  const zokxChunk* wanted = ref->GetChunk();
  for (uint32_t k = 0; k < clump->coordCount; ++k) {
    zokxTransformNode* node = clump->coordNodes[k];
    if (node == nullptr || node->entry == nullptr) continue;
    if (node->entry == ref || (wanted != nullptr && node->entry->GetChunk() == wanted)) return node;
  }
  // By name, through the clump's name replacement and suffix.
  return clump->FindObject(ref->GetType(), ref->GetNameKey());
}

uint32_t zokxAnmFrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t rate = system != nullptr ? system->GetFrameRate() : 0u;
  return rate != 0 ? rate : 60u;
}

// ---- owner link ----

int32_t zokxAnmLink::GetFrame() const { return owner_->frame; }
int32_t zokxAnmLink::GetEndFrame() const { return owner_->endFrame; }
float zokxAnmLink::GetSpeed() const { return owner_->speed; }

zokxTransformNode* zokxAnmLink::FindCoord(const zokxChunkKey& clumpKey, const zokxChunkKey& coordKey) {
  if (clumpKey.set) {
    auto* clump = static_cast<zokxClump*>(owner_->FindObjectByKey(&zokxChunkTypeClump, clumpKey, true));
    if (clump != nullptr) {
      for (uint32_t i = 0; i < clump->coordCount; ++i) {
        zokxTransformNode* node = clump->coordNodes[i];
        if (node != nullptr && SameKey(KeyOf(node, true), coordKey)) return node;
      }
    }
  }
  if (void* o = owner_->FindObjectByKey(&zokxChunkTypeCoord, coordKey, true)) return static_cast<zokxTransformNode*>(o);
  return static_cast<zokxTransformNode*>(owner_->FindObjectByKey(&zokxChunkTypeCoord, coordKey, false));
}

void* zokxAnmLink::FindObject(const zokxChunkKey& owner, const zokxChunkKey& name) { return FindCoord(owner, name); }

// ---- core ----

zokxAnmCore::zokxAnmCore() {
  PushHeap();
  objectTable_ = ZOKX_NEW zokxObjectTable();
  PopHeap();
}

zokxAnmCore::~zokxAnmCore() {
  zokxAnmCore::Release();
  PushHeap();
  zokxDestroy(objectTable_);
  PopHeap();
}

void zokxAnmCore::SetAnm(zokxChunkAnm* anm, int32_t startFrame) {
  playFlags = anm != nullptr ? static_cast<uint16_t>(anm->loop & 1) : 0;
  frame = startFrame;
  endFrame = anm != nullptr ? static_cast<int32_t>(anm->endFrame) : 0;
  speed = 1.0f;
  frameValue = static_cast<float>(startFrame);
  anm_ = anm;
  anmRef = anm != nullptr ? anm->entry : nullptr;
}

int32_t zokxAnmCore::AdvanceFrame(float delta) {
  const bool looping = (playFlags & 1) != 0;
  if (delta > 0.0f) {
    if (frame <= endFrame) return -1;
    if (looping) {
      frame = endFrame > 0 ? frame % endFrame : 0;
      frameValue = static_cast<float>(frame);
      return -1;
    }
    const int32_t over = frame - endFrame;
    frame = endFrame;
    frameValue = static_cast<float>(endFrame);
    return over;
  }
  if (frame >= 0) return -1;
  if (looping) {
    frame = endFrame > 0 ? endFrame - ((-frame) % endFrame) : 0;
    frameValue = static_cast<float>(frame);
    return -1;
  }
  const int32_t over = frame;
  frame = 0;
  frameValue = 0.0f;
  return over;
}

void zokxAnmCore::SetRootTransform(const zokxMatrix44& m) {
  rootTransform = m;
  for (zokxAnmEntry& e : entries)
    if (e.clump != nullptr) e.clump->SetMatrix(rootTransform);
}

void zokxAnmCore::ApplyToClumps() {
  for (zokxAnmEntry& e : entries)
    if (e.clump != nullptr) e.clump->FinishFrame();
}

void zokxAnmCore::Draw() {
  if (anm_ == nullptr) return;
  for (zokxAnmEntry& e : entries)
    if (e.clump != nullptr) e.clump->Draw();
}

void zokxAnmCore::Release() {
  ReleaseEntries();
  ReleaseControllers();
  anm_ = nullptr;
  anmRef = nullptr;
  frame = 0;
  endFrame = 0;
  PushHeap();
  if (objectTable_ != nullptr) objectTable_->Clear();
  PopHeap();
}

void zokxAnmCore::ReleaseEntries() {
  PushHeap();
  for (zokxAnmEntry& e : entries) {
    if (e.borrowed != 0 || e.table == nullptr) continue;
    // The table deletes the clump filed in it; an unnamed clump is the
    // entry's own.
    if (!e.table->Holds(e.clump)) zokxDestroy(e.clump);
    zokxDestroy(e.table);
  }
  entries.clear();
  PopHeap();
}

void zokxAnmCore::ReleaseControllers() {
  PushHeap();
  bindings.clear();  // each binding deletes its instance and owned target
  PopHeap();
}

void zokxAnmCore::CreateControllerList(uint32_t count) {
  ReleaseControllers();
  PushHeap();
  bindings.resize(count);
  PopHeap();
}

void* zokxAnmCore::ResolveTarget(uint16_t entryIndex, uint16_t objectIndex, const zokxVector<void*>* standalone) const {
  if (entryIndex == zokxChunkAnmCtrl::kStandalone)
    return standalone != nullptr && objectIndex < standalone->size() ? (*standalone)[objectIndex] : nullptr;
  if (entryIndex >= entries.size()) return nullptr;
  const zokxAnmEntry& e = entries[entryIndex];
  return e.clump != nullptr && objectIndex < e.objects.size() ? e.objects[objectIndex] : nullptr;
}

void zokxAnmCore::BuildControllers(zokxChunkAnm* anm, const zokxVector<void*>* standalone) {
  CreateControllerList(anm != nullptr ? static_cast<uint32_t>(anm->controllers.size()) : 0u);
  if (anm == nullptr) return;
  PushHeap();
  for (size_t i = 0; i < anm->controllers.size(); ++i) {
    zokxChunkAnmCtrl* t = anm->controllers[i];
    if (t == nullptr) continue;  // a record of an unknown kind, or one a short load did not reach
    zokxAnmCtrlBinding& b = bindings[i];
    b.SetTarget(ResolveTarget(t->clumpEntryIndex, t->objectIndex, standalone), t->clumpEntryIndex, t->objectIndex);
    b.SetController(t->CreateInstance());
  }
  PopHeap();
}

// ---- base ----

zokxAnmBase::zokxAnmBase() : link_(this) {}

zokxAnmBase::~zokxAnmBase() { ReleaseBase(); }

void zokxAnmBase::ReleaseBase() {
  camera = nullptr;
  StopEffect();
  ReleaseParticles();
  FreeStandaloneObjects();
}

void zokxAnmBase::Release() {
  ReleaseBase();
  zokxAnmCore::Release();
}

void zokxAnmBase::SetAnm(zokxChunkAnm* anm, int32_t startFrame) {
  zokxAnmCore::SetAnm(anm, startFrame);
  particleSpeed = 1.0f;
  CreateParticles();
  CreateEffect();
}

void zokxAnmBase::SetRootTransform(const zokxMatrix44& m) {
  zokxAnmCore::SetRootTransform(m);
  for (uint32_t i = 0, n = GetLightCount(); i < n; ++i) GetLight(i)->parentMatrix = &rootTransform;
}

void zokxAnmBase::SetVisibility(float value) {
  visibility = value;
  for (zokxAnmEntry& e : entries)
    if (e.clump != nullptr) e.clump->value = value;
}

void zokxAnmBase::RebaseFirstClump() {
  for (zokxAnmEntry& e : entries) {
    if (e.clump == nullptr) continue;
    zokxMatrix44 inverse, m;
    zokxMatrix44::Invert(rootTransform, inverse);
    zokxMatrix44::Multiply(e.clump->local, m, inverse);
    e.clump->SetMatrix(m);
    return;
  }
}

uint32_t zokxAnmBase::FindClumps(const char* pattern, zokxVector<zokxClump*>* out, bool instanceNames) const {
  out->assign(entries.size(), nullptr);
  if (pattern == nullptr) {
    for (size_t i = 0; i < entries.size(); ++i) (*out)[i] = entries[i].clump;
    return static_cast<uint32_t>(entries.size());
  }
  uint32_t n = 0;
  for (const zokxAnmEntry& e : entries)
    if (e.clump != nullptr && PatternMatches(NameOf(e.clump, instanceNames), pattern)) (*out)[n++] = e.clump;
  return n;
}

zokxTransformNode* zokxAnmBase::GetCoord(uint32_t n) const {
  for (const zokxAnmEntry& e : entries) {
    if (e.clump == nullptr) continue;
    if (n < e.clump->coordCount) return e.clump->coordNodes[n];
    n -= e.clump->coordCount;
  }
  return nullptr;
}

uint32_t zokxAnmBase::GetCoordCount() const {
  uint32_t n = 0;
  for (const zokxAnmEntry& e : entries)
    if (e.clump != nullptr) n += e.clump->coordCount;
  return n;
}

void* zokxAnmBase::FindObjectByKey(const zokxChunkType* type, const zokxChunkKey& key, bool instanceNames) const {
  if (type == &zokxChunkTypeClump) {
    for (const zokxAnmEntry& e : entries)
      if (e.clump != nullptr && SameKey(KeyOf(e.clump, instanceNames), key)) return e.clump;
    return nullptr;
  }
  if (type == &zokxChunkTypeCoord) {
    for (const zokxAnmEntry& e : entries) {
      if (e.clump == nullptr) continue;
      for (uint32_t i = 0; i < e.clump->coordCount; ++i) {
        zokxTransformNode* node = e.clump->coordNodes[i];
        if (node != nullptr && SameKey(KeyOf(node, instanceNames), key)) return node;
      }
    }
    return nullptr;
  }
  for (const zokxAnmCtrlBinding& b : bindings) {
    const zokxChunkObject* o = AsObject(b.target);
    if (o != nullptr && TypeOf(o) == type && SameKey(KeyOf(o, instanceNames), key)) return b.target;
  }
  return nullptr;
}

namespace {
// The shared walk of the Collect operations: clumps among the entries, any
// other type among the controller targets; `accept` decides each one.
template <class Accept>
uint32_t CollectWalk(const zokxAnmEntryList& entries, const zokxAnmBindingList& bindings, const zokxChunkType* type,
                     zokxVector<void*>* out, Accept accept) {
  uint32_t n = 0;
  if (type == &zokxChunkTypeClump) {
    out->assign(entries.size(), nullptr);
    for (const zokxAnmEntry& e : entries)
      if (e.clump != nullptr && accept(static_cast<zokxChunkObject*>(e.clump))) (*out)[n++] = e.clump;
    return n;
  }
  out->assign(entries.size() + bindings.size(), nullptr);
  for (const zokxAnmCtrlBinding& b : bindings) {
    zokxChunkObject* o = AsObject(b.target);
    if (o != nullptr && TypeOf(o) == type && accept(o)) (*out)[n++] = b.target;
  }
  return n;
}
}  // namespace

uint32_t zokxAnmBase::CollectObjectsByKey(const zokxChunkType* type, const zokxChunkKey& key, zokxVector<void*>* out,
                                          bool instanceNames) const {
  return CollectWalk(entries, bindings, type, out,
                     [&](const zokxChunkObject* o) { return SameKey(KeyOf(o, instanceNames), key); });
}

uint32_t zokxAnmBase::CollectObjectsAll(const zokxChunkType* type, zokxVector<void*>* out) const {
  return CollectWalk(entries, bindings, type, out, [](const zokxChunkObject*) { return true; });
}

uint32_t zokxAnmBase::CollectObjects(const zokxChunkType* type, const char* pattern, zokxVector<void*>* out,
                                     bool instanceNames) const {
  return CollectWalk(entries, bindings, type, out,
                     [&](const zokxChunkObject* o) { return PatternMatches(NameOf(o, instanceNames), pattern); });
}

zokxLight* zokxAnmBase::GetLight(uint32_t n) const {
  for (void* p : standalone) {
    const zokxChunkObject* o = AsObject(p);
    if (o == nullptr || !IsLightType(TypeOf(o))) continue;
    if (n == 0) return static_cast<zokxLight*>(p);
    --n;
  }
  return nullptr;
}

uint32_t zokxAnmBase::GetLightCount() const {
  uint32_t n = 0;
  for (void* p : standalone)
    if (p != nullptr && IsLightType(TypeOf(AsObject(p)))) ++n;
  return n;
}

void zokxAnmBase::FreeStandaloneObjects() {
  PushHeap();
  // The objects filed in the table go with it; one it did not take
  // (unnamed, or a second one of a name) is the list's own.
  for (void* o : standalone)
    if (o != nullptr && (objectTable_ == nullptr || !objectTable_->Holds(o))) zokxDestroy(AsObject(o));
  standalone.clear();
  PopHeap();
}

void zokxAnmBase::BuildStandaloneObjects(zokxChunkAnm* anm) {
  FreeStandaloneObjects();
  PushHeap();
  if (anm != nullptr) {
    standalone.assign(anm->objectRefs.size(), nullptr);
    for (size_t k = 0; k < anm->objectRefs.size(); ++k) {
      const zokxChunkMapEntry* ref = anm->objectRefs[k];
      zokxChunk* c = ref != nullptr ? ref->GetChunk() : nullptr;
      void* object = c != nullptr ? c->CreateInstance(objectTable_) : nullptr;
      if (object != nullptr && IsLightType(TypeOf(AsObject(object))))
        static_cast<zokxLight*>(object)->parentMatrix = &rootTransform;
      standalone[k] = object;
    }
  }
  PopHeap();
}

void zokxAnmBase::ApplyRootToCamera() {
  if (camera == nullptr) return;
  zokxMatrix44 inv, m;
  zokxMatrix44::Invert(camera->viewMatrix, inv);
  zokxMatrix44::Multiply(rootTransform, m, inv);
  zokxMatrix44::Invert(m, camera->viewMatrix);
}

// ---- particles and effect ----

void zokxAnmBase::CreateParticles() {
  if (particleHandle >= 0 || particlesAllowed == 0 || anm_ == nullptr) return;
  zokxChunk* page = anm_->pageEntry != nullptr ? anm_->pageEntry->GetChunk() : nullptr;
  if (page == nullptr) return;
  zokxParticleRootManager* m = zokxParticleRootManager::GetInstance();
  particleHandle = m->CreateRoot(page, &link_, nullptr);
  particleFlag = m->lastFirstEmitterByte;
  if (particleHandle >= 0) m->SetPattern(particleHandle, pattern);
}

void zokxAnmBase::ReleaseParticles() {
  if (particleHandle < 0) return;
  zokxParticleRootManager::GetInstance()->Release(particleHandle);
  particleHandle = -1;
}

void zokxAnmBase::KillParticles() {
  if (particleHandle < 0) return;
  zokxParticleRootManager::GetInstance()->KillRoot(particleHandle);
  particleHandle = -1;
}

void zokxAnmBase::UpdateParticles() {
  if (particleHandle >= 0) zokxParticleRootManager::GetInstance()->UpdateRoot(particleHandle);
}

void zokxAnmBase::RecreateParticles() {
  ReleaseParticles();
  CreateParticles();
}

void zokxAnmBase::StepParticles(float value) {
  if (particleHandle < 0) return;
  const int32_t unit = static_cast<int32_t>(3000 / zokxAnmFrameRate());
  zokxParticleRootManager::GetInstance()->StepRoot(particleHandle, static_cast<int32_t>(value) / unit);
}

bool zokxAnmBase::EnableParticleEmitter(uint32_t n) {
  return particleHandle >= 0 && zokxParticleRootManager::GetInstance()->SetEmitterEnabled(particleHandle, n, true);
}

bool zokxAnmBase::DisableParticleEmitter(uint32_t n) {
  return particleHandle >= 0 && zokxParticleRootManager::GetInstance()->SetEmitterEnabled(particleHandle, n, false);
}

void zokxAnmBase::CreateEffect() {
  if (effectHandle >= 0 || effectsAllowed == 0 || anm_ == nullptr) return;
  zokxChunk* source = anm_->effectSource != nullptr ? anm_->effectSource->GetChunk() : nullptr;
  if (source == nullptr) return;
  zokxEffectManager* m = zokxEffectManager::GetInstance();
  effectHandle = m->PlayTrailSet(source, &link_);
  if (effectHandle != -1) PassPatternToEffect();
}

void zokxAnmBase::PassPatternToEffect() {
  zokxEffectParam r;
  r.kind = zokxEffectParam::kKindEngine;
  r.subKind = zokxEffectParam::kPattern;
  r.floatValue = 1.0f;
  r.intValue = pattern;
  zokxEffectManager::GetInstance()->ApplyRequest(effectHandle, r);
}

void zokxAnmBase::StopEffect() {
  if (effectHandle < 0) return;
  zokxEffectManager::GetInstance()->Stop(effectHandle, 0, 0);
  effectHandle = -1;
}

void zokxAnmBase::RecreateEffect() {
  StopEffect();
  CreateEffect();
}

void zokxAnmBase::SetPattern(int32_t index) {
  pattern = index;
  if (particleHandle >= 0) zokxParticleRootManager::GetInstance()->SetPattern(particleHandle, index);
  if (effectHandle >= 0) PassPatternToEffect();
}

void zokxAnmBase::StopEffects() { ReleaseParticles(); }

#include "effects/zokxeffectmanager.h"

#include <algorithm>
#include <atomic>
#include <new>

#include "animation/zokxanmbase.h"
#include "animation/zokxchunkbillboard.h"
#include "effects/zokxeffect.h"
#include "effects/zokxeffectlock.h"
#include "memory/zokxmemory.h"
#include "memory/zokxmemoryblockmanager.h"
#include "model/zokxtransformnode.h"
#include "render/zokxchunktrail.h"
#include "render/zokxeffectsimpleanm.h"
#include "render/zokxtrailbase.h"
#include "render/zokxtraildrawpool.h"
#include "render/zokxtrailforcefield.h"
#include "tgbin/zokxtgbindocument.h"

namespace {

// Slot 0 heads the live list (its prev word heads the free list), slot 1
// ends it; effects live in slots 2 to 319.
constexpr int32_t kHead = 0;
constexpr int32_t kTail = 1;
constexpr int32_t kFirstSlot = 2;

// The slot last given each handle, by the handle's low bits: a handle's
// lookup tries it first and walks the slots only when that slot has since
// been given another handle. Handles are never given twice, so the answer
// is the walk's.
constexpr int32_t kSlotHints = 4096;
std::atomic<int16_t> g_slotHints[kSlotHints] = {};

// Takes the effect lock for the scope (re-entrant: an eviction takes it
// again inside a play).
struct EffectLockScope {
  EffectLockScope() { zokxEffectLock::Acquire(guard); }
  zokxEffectLock::Guard guard;
};

}  // namespace

void zokxEffectRequest::DeleteObject() {
  zokxDestroy(object);
  object = nullptr;
}

zokxEffectManager* zokxEffectManager::GetInstance() {
  static zokxEffectManager manager;
  return &manager;
}

zokxEffectManager::zokxEffectManager() {
  // The limit list lives in the engine's heaps: the block manager must be
  // built first so that it is destroyed after this manager at exit.
  GetMemoryBlockManager();
  lock_.Enable();
}

zokxEffectManager::~zokxEffectManager() {
  lock_.Disable();
  for (zokxEffectLimit*& limit : limits_) {
    zokxDestroy(limit);
    limit = nullptr;
  }
  // The slots and their effects belong to Terminate.
}

int32_t zokxEffectManager::Initialize(const Factory* table, int32_t count) {
  SetFactoryTable(table, count);
  PushHeap();
  if (slots_ == nullptr) {
    void* memory = zokxNewArray(sizeof(zokxEffectSlot) * kSlotCount, __FILE__, __LINE__);
    if (memory != nullptr) slots_ = new (memory) zokxEffectSlot[kSlotCount];
  }
  PopHeap();
  if (slots_ == nullptr) return 0;
  for (int32_t n = 0; n < kSlotCount; ++n) {
    zokxEffectSlot& s = slots_[n];
    s = zokxEffectSlot{};
    s.index = n;
    s.next = n + 1;
    s.prev = n - 1;
  }
  slots_[kHead].prev = kFirstSlot;
  slots_[kHead].next = kTail;
  slots_[kTail].prev = kHead;
  slots_[kTail].next = -1;
  liveCount_ = 0;
  handleCounter_ = kFirstHandle - 1;
  return 1;
}

void zokxEffectManager::SetLimitTableSize(int32_t count) {
  if (!limits_.empty() || count <= 0) return;
  PushHeap();
  limits_.assign(static_cast<size_t>(count), nullptr);
  PopHeap();
}

void zokxEffectManager::SetLimit(int32_t effectId, int32_t maximum, int32_t interval) {
  if (limits_.empty() || effectId < 0 || effectId >= static_cast<int32_t>(limits_.size())) return;
  zokxEffectLimit*& limit = limits_[static_cast<size_t>(effectId)];
  if (limit == nullptr) {
    PushHeap();
    limit = ZOKX_NEW zokxEffectLimit();
    PopHeap();
    if (limit == nullptr) return;
  }
  limit->effectId = effectId;
  limit->maximum = maximum;
  // Requests are counted modulo the interval.
  limit->interval = std::max(interval, 1);
}

void zokxEffectManager::Terminate() {
  StopAll(8);
  PushHeap();
  zokxDelete(slots_);
  slots_ = nullptr;
  for (zokxEffectLimit*& limit : limits_) zokxDestroy(limit);
  limits_.clear();
  PopHeap();
}

zokxEffectLimit* zokxEffectManager::LimitOf(int32_t effectId) const {
  if (effectId < 0 || effectId >= static_cast<int32_t>(limits_.size())) return nullptr;
  return limits_[static_cast<size_t>(effectId)];
}

const zokxEffectLimit* zokxEffectManager::GetLimit(int32_t effectId) const { return LimitOf(effectId); }

void zokxEffectManager::ResetLimit(zokxEffectLimit& limit) {
  limit.liveCount = 0;
  limit.requestCounter = 0;
  limit.frameCount = 0;
  limit.keys.clear();
}

// ---- playing ----

zokxEffect* zokxEffectManager::CreateObject(zokxEffectRequest& request, zokxAnmBase* anm) {
  switch (request.kind) {
    case zokxEffectRequest::kKindSimpleAnm: {
      if (request.path == nullptr || request.chunkName == nullptr) return nullptr;
      zokxEffectSimpleAnm* effect = zokxEffectSimpleAnm::Create();
      if (effect == nullptr) return nullptr;
      if (request.EnablesClumpDynamics()) effect->EnableClumpDynamics();
      effect->SetPreDrawCallback(request.preDraw);
      effect->SetPostDrawCallback(request.postDraw);
      if (anm != nullptr) {
        effect->SetAnm(anm);
      } else if (!effect->Load(request.path, zokxChunkKey::Make(request.chunkName))) {
        effect->Finish();
        zokxDestroy(effect);
        return nullptr;
      }
      return effect;
    }
    case zokxEffectRequest::kKindObject: return request.object;
    default: {
      // Ids beyond the table have no factory.
      const int32_t id = request.effectId;
      if (factories_ == nullptr || id <= 0 || id >= factoryCount_) return nullptr;
      const Factory factory = factories_[id];
      return factory != nullptr ? factory() : nullptr;
    }
  }
}

int32_t zokxEffectManager::PlayRequest(zokxEffectRequest& request, zokxAnmBase* anm) {
  EffectLockScope effectLock;
  PushHeap();

  zokxEffectLimit* limit = request.effectId >= 0 ? LimitOf(request.effectId) : nullptr;
  if (limit != nullptr) {
    if (limit->frameCount >= limit->maximum) {
      PopHeap();
      return -1;
    }
    if (limit->liveCount >= limit->maximum) {
      // The oldest instance makes room at once, particles and all.
      if (!limit->keys.empty()) StopNowWithParticles(limit->keys.front());
      ++limit->requestCounter;
    } else if (limit->requestCounter++ % limit->interval != 0) {
      PopHeap();
      return -1;
    }
    ++limit->liveCount;
    ++limit->frameCount;
  }

  int32_t result = -1;
  // Whether the object reached the slot: releasing such a slot forgets the
  // instance itself, so the limit is lowered only once.
  bool slotHeldObject = false;
  if (slots_ != nullptr && liveCount_ < kMaxLive) {
    lock_.Lock();
    const int32_t index = slots_[kHead].prev;
    zokxEffectSlot& slot = slots_[index];
    slot.key = ++handleCounter_;
    g_slotHints[slot.key & (kSlotHints - 1)].store(static_cast<int16_t>(index), std::memory_order_relaxed);
    slots_[kHead].prev = slot.next;
    slot.prev = kHead;
    slot.next = slots_[kHead].next;
    slots_[slot.next].prev = index;
    slots_[kHead].next = index;
    ++liveCount_;

    zokxEffect* effect = CreateObject(request, anm);
    bool ok = effect != nullptr;
    if (ok) {
      effect->flags |= request.flags;
      slot.effectId = request.effectId;
      slot.object = effect;
      slot.flags |= kActive;
      slot.level = request.level;
      slotHeldObject = true;
      const uint32_t f = request.flags;
      if ((f & zokxEffectRequest::kMatrix) != 0 && request.matrix != nullptr) effect->SetMatrix(request.matrix);
      if ((f & zokxEffectRequest::kParentCoord) != 0) effect->SetParentCoord(request.parentCoord);
      if ((f & zokxEffectRequest::kPositionCoord) != 0) effect->SetPositionCoord(request.positionCoord);
      if ((f & zokxEffectRequest::kPosition) != 0 && request.position != nullptr) effect->SetPosition(request.position);
      if ((f & zokxEffectRequest::kOffset) != 0 && request.offset != nullptr) effect->SetOffset(request.offset);
      if ((f & zokxEffectRequest::kDirection) != 0 && request.direction != nullptr)
        effect->SetDirection(request.direction);
      if ((f & zokxEffectRequest::kRotation) != 0 && request.rotation != nullptr) effect->SetRotation(request.rotation);
      if ((f & zokxEffectRequest::kScale) != 0 && request.scale != nullptr) effect->SetScale(request.scale);
      effect->effectId = request.effectId;
      // The request itself reaches the effect's parameter dispatch, as a
      // record of the request's kind with the effect id as sub-kind.
      zokxEffectParam asParam;
      asParam.kind = request.kind;
      asParam.subKind = request.effectId;
      effect->ApplyEngineParam(&asParam);
      ok = effect->InitInSlot(index) != 0;
      if (ok) {
        if (request.updateAtOnce != 0) effect->Update();
        result = slot.key;
        AddLights(effect);
      }
    }
    if (!ok) {
      ReleaseSlot(index);
      if (request.kind == zokxEffectRequest::kKindObject && slotHeldObject) request.object = nullptr;
    }
    lock_.Unlock();
  } else if (slots_ != nullptr && request.kind == zokxEffectRequest::kKindObject) {
    request.DeleteObject();
  }

  if (limit != nullptr) {
    if (result >= 0) {
      limit->keys.push_back(result);
    } else if (!slotHeldObject && --limit->liveCount <= 0) {
      ResetLimit(*limit);
    }
  }
  PopHeap();
  return result;
}

int32_t zokxEffectManager::PlayTrailSet(zokxChunk* trailChunk, zokxEffectInterface* positionSource) {
  if (trailChunk == nullptr || positionSource == nullptr) return -1;
  // Only a trail chunk describes a trail set.
  if (trailChunk->entry == nullptr || trailChunk->entry->GetType() != &zokxChunkTypeTrail) return -1;
  auto* chunk = static_cast<zokxChunkTrail*>(trailChunk);
  EffectLockScope effectLock;
  PushHeap();

  zokxEffectRequest groupRequest;
  groupRequest.kind = zokxEffectRequest::kKindObject;
  groupRequest.level = 2;
  groupRequest.updateAtOnce = 1;
  auto* group = ZOKX_NEW zokxTrailGroup();
  groupRequest.object = group;
  const int32_t handle = group != nullptr ? PlayRequest(groupRequest, nullptr) : -1;
  if (handle < 0) {
    groupRequest.DeleteObject();  // unless the manager deleted it already
    PopHeap();
    return -1;
  }

  for (uint32_t t = 0; t < chunk->GetTrailCount(); ++t) {
    const zokxTrailEntry& record = chunk->GetTrails()[t];
    auto* trail = ZOKX_NEW zokxTrailBase();
    if (trail == nullptr) continue;
    trail->SetGroup(group);
    trail->SetParams(&record.params);
    trail->SetEmitting(0);
    trail->SetSwitchTable(chunk->GetTimingTable(t));
    trail->SetOwner(positionSource);
    for (uint32_t r = 0; r < chunk->GetResourceCount(); ++r) {
      if (chunk->GetResources()[r].trailNumber != record.trailNumber) continue;
      chunk->ResolveResource(r);
      zokxChunk* resource = chunk->GetResource(r);
      // Trails are drawn with billboards only.
      if (resource != nullptr && resource->entry != nullptr && resource->entry->GetType() == &zokxChunkTypeBillboard)
        trail->SetModel(static_cast<zokxChunkBillboard*>(resource));
    }
    zokxEffectRequest request;
    request.kind = zokxEffectRequest::kKindObject;
    request.level = 2;
    request.updateAtOnce = 1;
    int32_t found = 0;
    for (uint32_t p = 0; p < chunk->GetPositionCount(); ++p) {
      if (chunk->GetPositions()[p].trailNumber != record.trailNumber) continue;
      auto* coord = static_cast<zokxTransformNode*>(chunk->FindPositionObject(p, positionSource));
      if (coord == nullptr) continue;
      if (found++ == 0) {
        request.parentCoord = coord;
      } else {
        request.positionCoord = coord;
      }
    }
    if (found < 2) {
      // A trail needs both its edges.
      trail->Finish();
      zokxDestroy(trail);
      continue;
    }
    request.flags = zokxEffectRequest::kParentCoord | zokxEffectRequest::kPositionCoord;
    for (uint32_t f = 0; f < chunk->GetForceFieldCount(); ++f) {
      const zokxTrailForceFieldEntry& field = chunk->GetForceFields()[f];
      if (field.trailNumber != record.trailNumber) continue;
      auto* coord = static_cast<zokxTransformNode*>(chunk->FindForceFieldObject(f, positionSource));
      zokxTrailForceField::Create(&field.params, coord, trail);
    }
    request.object = trail;
    const int32_t trailHandle = PlayRequest(request, nullptr);
    if (trailHandle > 0) {
      trail->SetHandle(trailHandle);
    } else if (request.object != nullptr) {
      trail->Finish();
      request.DeleteObject();
    }
  }
  PopHeap();
  return handle;
}

// ---- per handle ----

zokxEffectSlot* zokxEffectManager::FindSlot(int32_t handle) const {
  if (slots_ == nullptr || handle < kFirstHandle) return nullptr;
  const int32_t hint = g_slotHints[handle & (kSlotHints - 1)].load(std::memory_order_relaxed);
  if (hint >= kFirstSlot && hint < kSlotCount && slots_[hint].key == handle) return &slots_[hint];
  for (int32_t n = kFirstSlot; n < kSlotCount; ++n)
    if (slots_[n].key == handle) return &slots_[n];
  return nullptr;
}

zokxEffect* zokxEffectManager::ActiveObject(int32_t handle) const {
  const zokxEffectSlot* slot = FindSlot(handle);
  return slot != nullptr && (slot->flags & kActive) != 0 ? slot->object : nullptr;
}

zokxEffect* zokxEffectManager::FindEffect(int32_t handle) const { return ActiveObject(handle); }

bool zokxEffectManager::Stop(int32_t handle, int32_t fadeFrames, int32_t mode) {
  zokxEffectSlot* slot = FindSlot(handle);
  if (slot == nullptr || (slot->flags & kActive) == 0) return false;
  zokxEffect* effect = slot->object;
  if (effect != nullptr) effect->OnStop(fadeFrames);
  slot->fade = fadeFrames;
  if (fadeFrames == 0) {
    slot->flags |= kStopNow;
    if (effect != nullptr) effect->SetTransformEnabled(0);
  } else if (mode == 0) {
    slot->flags |= kFadeRunning;
  } else if (mode == 1) {
    slot->flags |= kFadeOut;
    if (effect != nullptr) effect->StartFadeOut(fadeFrames);
  }
  return true;
}

bool zokxEffectManager::StopNowImpl(int32_t handle, bool killParticles) {
  EffectLockScope effectLock;
  lock_.Lock();
  zokxEffectSlot* slot = FindSlot(handle);
  zokxEffect* effect = slot != nullptr ? slot->object : nullptr;
  if (effect != nullptr) {
    if (killParticles) {
      for (int32_t i = 0; i < effect->GetAnmCount(); ++i)
        if (zokxAnmBase* anm = effect->GetAnm(i)) anm->KillParticles();
    }
    slot->flags |= kStopNow;
    effect->SetTransformEnabled(0);
    effect->SetStopped(1);
    effect->OnStop(0);
    slot->fade = 0;
    slot->flags |= kFinished;
    PushHeap();
    ReleaseSlot(slot->index);
    PopHeap();
  }
  lock_.Unlock();
  return effect != nullptr;
}

bool zokxEffectManager::StopNow(int32_t handle) { return StopNowImpl(handle, false); }

bool zokxEffectManager::StopNowWithParticles(int32_t handle) { return StopNowImpl(handle, true); }

int32_t zokxEffectManager::ApplyRequest(int32_t handle, const zokxEffectParam& record) {
  if (record.subKind == zokxEffectParam::kStop) {
    const bool stopped = record.intValue != 0 ? Stop(handle, record.intValue, 1) : Stop(handle, 0, 0);
    return stopped ? 1 : 0;
  }
  zokxEffect* effect = ActiveObject(handle);
  return effect != nullptr ? effect->ApplyEngineParam(&record) : 0;
}

bool zokxEffectManager::IsActive(int32_t handle, int32_t mode) const {
  (void)mode;  // every caller asks mode 0: the active flag
  const zokxEffectSlot* slot = FindSlot(handle);
  return slot != nullptr && (slot->flags & kActive) != 0;
}

bool zokxEffectManager::IsPaused(int32_t handle) const {
  const zokxEffectSlot* slot = FindSlot(handle);
  return slot != nullptr && (slot->flags & kPaused) != 0;
}

bool zokxEffectManager::IsHidden(int32_t handle) const {
  const zokxEffectSlot* slot = FindSlot(handle);
  return slot != nullptr && (slot->flags & kHidden) != 0;
}

int32_t zokxEffectManager::SetPaused(int32_t handle, bool on) {
  zokxEffectSlot* slot = FindSlot(handle);
  if (slot == nullptr || (slot->flags & kActive) == 0) return 0;
  slot->flags = on ? (slot->flags | kPaused) : (slot->flags & ~kPaused);
  if (slot->object != nullptr) slot->object->SetPaused(on ? 1 : 0);
  return 1;
}

int32_t zokxEffectManager::SetHidden(int32_t handle, bool on) {
  zokxEffectSlot* slot = FindSlot(handle);
  if (slot == nullptr || (slot->flags & kActive) == 0) return 0;
  zokxEffect* effect = slot->object;
  if (on && (slot->flags & kHidden) == 0) {
    slot->flags |= kHidden;
    if (effect != nullptr && effect->registeredLights > 0) RemoveLights(effect);
  } else if (!on && (slot->flags & kHidden) != 0) {
    slot->flags &= ~kHidden;
    if (effect != nullptr && effect->registeredLights == 0) AddLights(effect);
  }
  if (effect != nullptr) effect->SetHidden(on ? 1 : 0);
  return 1;
}

void zokxEffectManager::SetMatrix(int32_t handle, const zokxMatrix44* matrix) {
  if (zokxEffect* effect = ActiveObject(handle)) effect->SetMatrix(matrix);
}

void zokxEffectManager::SetPosition(int32_t handle, const zokxVector3* position) {
  if (zokxEffect* effect = ActiveObject(handle)) effect->SetPosition(position);
}

void zokxEffectManager::SetOffset(int32_t handle, const zokxVector3* offset) {
  if (zokxEffect* effect = ActiveObject(handle)) effect->SetOffset(offset);
}

void zokxEffectManager::SetDirection(int32_t handle, const zokxVector3* direction) {
  if (zokxEffect* effect = ActiveObject(handle)) effect->SetDirection(direction);
}

void zokxEffectManager::SetScale(int32_t handle, const zokxVector3* scale) {
  if (zokxEffect* effect = ActiveObject(handle)) effect->SetScale(scale);
}

void zokxEffectManager::SetEffectValue(int32_t handle, float value) {
  if (zokxEffect* effect = ActiveObject(handle)) effect->SetSpeed(value);
}

void zokxEffectManager::ClearParentCoord(int32_t handle) {
  if (zokxEffect* effect = ActiveObject(handle)) effect->SetParentCoord(nullptr);
}

void zokxEffectManager::ClearPositionCoord(int32_t handle) {
  if (zokxEffect* effect = ActiveObject(handle)) effect->SetPositionCoord(nullptr);
}

void zokxEffectManager::Carry(int32_t handle, const zokxVector3& delta) {
  if (zokxEffect* effect = ActiveObject(handle)) effect->Carry(delta);
}

zokxAnmBase* zokxEffectManager::GetEffectAnm(int32_t handle, int32_t n) const {
  zokxEffect* effect = ActiveObject(handle);
  return effect != nullptr ? effect->GetAnm(n) : nullptr;
}

zokxMatrix44* zokxEffectManager::GetEffectMatrix(int32_t handle) const {
  zokxEffect* effect = ActiveObject(handle);
  return effect != nullptr ? effect->GetMatrix() : nullptr;
}

zokxVector3* zokxEffectManager::GetEffectScale(int32_t handle) const {
  zokxEffect* effect = ActiveObject(handle);
  return effect != nullptr ? effect->GetScale() : nullptr;
}

int32_t zokxEffectManager::UpdateEffectNow(int32_t handle) {
  zokxEffect* effect = ActiveObject(handle);
  return effect != nullptr ? effect->UpdateNow() : 0;
}

// ---- release ----

void zokxEffectManager::ReleaseSlot(int32_t index) {
  zokxEffectSlot& slot = slots_[index];
  slots_[slot.prev].next = slot.next;
  slots_[slot.next].prev = slot.prev;
  slot.next = slots_[kHead].prev;
  slots_[kHead].prev = index;
  zokxTrailBase* trail =
      slot.object != nullptr && slot.object->DeferDeletion() ? dynamic_cast<zokxTrailBase*>(slot.object) : nullptr;
  if (trail != nullptr) {
    // The trail draw workers may still hold the trail: its release runs on
    // them, and the trail is deleted at the frame's join. Trails carry no
    // effect id, so no limit is concerned.
    slot.object = nullptr;
    zokxTrailDrawPool::Get().PostJob(trail, zokxTrailDrawJob::kRelease, 0);
  } else if (zokxEffect* effect = slot.object) {
    RemoveLights(effect);
    effect->Finish();
    zokxDestroy(effect);
    slot.object = nullptr;
    ForgetInstance(slot.effectId, slot.key);
  }
  slot.flags = 0;
  --liveCount_;
}

void zokxEffectManager::ForgetInstance(int32_t effectId, int32_t key) {
  zokxEffectLimit* limit = LimitOf(effectId);
  if (limit == nullptr) return;
  --limit->liveCount;
  if (key >= 0) {
    auto it = std::find(limit->keys.begin(), limit->keys.end(), key);
    if (it != limit->keys.end()) limit->keys.erase(it);
  }
  if (limit->liveCount <= 0) ResetLimit(*limit);
}

void zokxEffectManager::StopAll(int32_t level) {
  if (slots_ != nullptr) {
    PushHeap();
    for (int32_t n = slots_[kHead].next; n != kTail && n > 0;) {
      zokxEffectSlot& slot = slots_[n];
      const int32_t next = slot.next;
      if (slot.level <= level) {
        slot.flags |= kFinished;
        ReleaseSlot(n);
      }
      n = next;
    }
    PopHeap();
  }
  for (zokxEffectLimit* limit : limits_)
    if (limit != nullptr) ResetLimit(*limit);
}

// ---- lights ----

void zokxEffectManager::ForEachLight(zokxEffect* effect, LightCallback callback, int32_t delta) {
  if (effect == nullptr || lightAdd_ == nullptr || lightRemove_ == nullptr) return;
  // The count is asked again after each animation.
  for (int32_t i = 0; i < effect->GetAnmCount(); ++i) {
    const zokxAnmBase* anm = effect->GetAnm(i);
    if (anm == nullptr) continue;
    for (uint32_t j = 0, n = anm->GetLightCount(); j < n; ++j) {
      callback(anm->GetLight(j));
      effect->registeredLights += delta;
    }
  }
}

void zokxEffectManager::AddLights(zokxEffect* effect) { ForEachLight(effect, lightAdd_, 1); }

void zokxEffectManager::RemoveLights(zokxEffect* effect) { ForEachLight(effect, lightRemove_, -1); }

void zokxEffectManager::SetLightsRegistered(zokxEffect* effect, bool on) {
  if (on) {
    AddLights(effect);
  } else {
    RemoveLights(effect);
  }
}

// ---- frame tasks ----

void zokxEffectManager::Ctrl() {
  if (slots_ == nullptr) return;
  EffectLockScope effectLock;
  lock_.Lock();
  PushHeap();
  if (liveCount_ > 0) {
    for (int32_t n = slots_[kHead].next; n != kTail && n > 0;) {
      zokxEffectSlot& slot = slots_[n];
      const int32_t next = slot.next;
      if ((slot.flags & kStopNow) != 0) {
        slot.flags |= kFinished;
        slot.flags &= ~kPaused;
        // A paused effect's roots and sub-effects resume before it goes.
        if (slot.object != nullptr) slot.object->SetPaused(0);
        ReleaseSlot(n);
      }
      n = next;
    }
  }
  for (int32_t n = slots_[kHead].next; n != kTail && n > 0;) {
    zokxEffectSlot& slot = slots_[n];
    const int32_t next = slot.next;
    if ((slot.flags & (kFadeRunning | kFadeOut)) != 0) {
      if (slot.fade <= 0) {
        slot.flags &= ~kFadeRunning;
        slot.flags |= kStopNow;
      }
      --slot.fade;
    }
    if ((slot.flags & (kFinished | kStopNow | kPaused)) == 0 && slot.object != nullptr) {
      if (slot.object->Update() == 0) Stop(slot.key, 0, 0);
    }
    n = next;
  }
  PopHeap();
  lock_.Unlock();
}

void zokxEffectManager::Draw() {
  if (slots_ == nullptr) return;
  for (int32_t n = slots_[kHead].next; n != kTail && n > 0; n = slots_[n].next) {
    const zokxEffectSlot& slot = slots_[n];
    if ((slot.flags & (kFinished | kHidden)) == 0 && slot.object != nullptr) slot.object->DrawIfReady();
  }
}

void zokxEffectManager::NextFrame() {
  for (zokxEffectLimit* limit : limits_)
    if (limit != nullptr) limit->frameCount = 0;
}

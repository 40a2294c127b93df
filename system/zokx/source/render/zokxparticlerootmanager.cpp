// The particle root manager and its roots.
#include "effects/zokxparticlerootmanager.h"

#include <memory>

#include "effects/zokxeffectlock.h"
#include "effects/zokxparticledrawpool.h"
#include "memory/zokxmemory.h"
#include "render/zokxchunkparticle.h"
#include "render/zokxparticleemitter.h"
#include "render/zokxparticleforcefieldcache.h"
#include "render/zokxparticleforcefieldlist.h"
#include "render/zokxparticleroot.h"
#include "renderbridge/zorxbillboard.h"
#include "renderbridge/zorxthread.h"
#include "tgbin/zokxtgbindocument.h"

namespace {

// How deep the calling thread holds the manager lock.
thread_local int32_t t_nesting = 0;

// Each drawing thread fills its own batch and flushes it itself, so no two
// threads ever touch one batch.
struct BillboardBatch {
  struct Item {
    const zokxParticleBillboard* record;
    uint32_t key;
    uint32_t kind;
  };
  uint32_t count = 0;
  Item items[zokxParticleRootManager::kBillboardCapacity] = {};
  zokxParticleBillboard staging[zokxParticleRootManager::kBillboardCapacity];
};
thread_local std::unique_ptr<BillboardBatch> t_batch;

BillboardBatch& ThreadBatch() {
  if (!t_batch) t_batch = std::make_unique<BillboardBatch>();
  return *t_batch;
}

void DrawWithBridge(const zokxParticleBillboard* records, uint32_t count, uint32_t key, uint32_t kind, float width,
                    float height) {
  if (kind == 3)
    zorxDrawBillboardBatchA(records, count, key, width, height, 0);
  else
    zorxDrawBillboardBatchB(records, count, key, width, height, 0);
}
std::atomic<zokxParticleRootManager::BillboardDrawer> g_drawer{&DrawWithBridge};

float Abs(float v) { return v < 0.0f ? -v : v; }

}  // namespace

// Started by Initialize and given no work: it waits on its event until the
// manager shuts down.
class zokxParticleRootManager::ManagerThread : public zokxThread {
 public:
  ManagerThread() { zorxCreateEvent(&wake_); }
  ~ManagerThread() override {
    Close();
    zorxDestroyEvent(&wake_);
  }
  void Run(void*) override {
    while (quit_.load() == 0) zorxWaitEvent(&wake_);
  }
  void Quit() {
    quit_.store(1);
    zorxSetEvent(&wake_);
  }

 private:
  zorxEvent wake_;
  std::atomic<int32_t> quit_{0};
};

// ---- manager ----

zokxParticleRootManager* zokxParticleRootManager::GetInstance() {
  static zokxParticleRootManager manager;
  return &manager;
}

zokxParticleRootManager::zokxParticleRootManager() {
  // The pool outlives the manager: the lists ask it to forget their jobs
  // when they go.
  zokxParticleDrawPool::Get();
  managerLock_.Enable();
}

zokxParticleRootManager::~zokxParticleRootManager() {
  Shutdown();
  managerLock_.Disable();
}

int32_t zokxParticleRootManager::Initialize() {
  PushHeap();
  if (globalCache_ == nullptr) globalCache_ = zokxParticleForceFieldCache::Create(kForceFieldCacheSize);
  if (rootCache_ == nullptr) rootCache_ = zokxParticleForceFieldCache::Create(kForceFieldCacheSize);
  if (emitterCache_ == nullptr) emitterCache_ = zokxParticleForceFieldCache::Create(kForceFieldCacheSize);
  ThreadBatch().count = 0;
  timeScale = 1.0f;
  drawCounter.store(0);
  if (thread_ == nullptr) {
    thread_ = ZOKX_NEW ManagerThread();
    if (thread_ != nullptr) thread_->Start(nullptr, 5, "PARTICLE_DRAW_MANAGER_THREAD");
  }
  initialised = 1;
  PopHeap();
  return 1;
}

void zokxParticleRootManager::Shutdown() {
  PushHeap();
  if (thread_ != nullptr) {
    // Stopped and joined before it is deleted.
    thread_->Quit();
    thread_->Close();
    zokxDestroy(thread_);
    thread_ = nullptr;
  }
  RemoveAll();
  for (zokxParticleForceFieldCache** c : {&globalCache_, &rootCache_, &emitterCache_}) {
    zokxDestroy(*c);
    *c = nullptr;
  }
  t_batch.reset();
  initialised = 0;
  PopHeap();
}

void zokxParticleRootManager::LockManager() {
  if (t_nesting++ == 0) managerLock_.Lock();
}

void zokxParticleRootManager::UnlockManager() {
  if (--t_nesting == 0) managerLock_.Unlock();
}

void zokxParticleRootManager::Ctrl() {
  zokxEffectLock::Guard guard;
  zokxEffectLock::Acquire(guard);
  PushHeap();
  zokxParticleNodeList::Ctrl(nullptr);
  PopHeap();
  ctrlDone = 1;
}

int32_t zokxParticleRootManager::Draw() {
  zokxParticleNodeList::Draw();
  FlushBillboards();
  ctrlDone = 0;
  return 1;
}

int32_t zokxParticleRootManager::AfterJob() {
  drawCounter.fetch_add(1);
  FlushBillboards();
  return 1;
}

void zokxParticleRootManager::KillAll() {
  PushHeap();
  if (zokxParticleIsDeferred())
    zokxParticleNodeList::KillAll();
  else
    RemoveAll();
  PopHeap();
}

zokxParticleRoot* zokxParticleRootManager::FindRoot(int32_t id) const {
  // Drivers share the id counter; only roots answer.
  for (zokxParticleNode* c = GetFirst(); c != nullptr; c = c->next)
    if (c->GetId() == id) return dynamic_cast<zokxParticleRoot*>(c);
  return nullptr;
}

int32_t zokxParticleRootManager::CreateRoot(zokxChunk* chunk, zokxEffectInterface* owner, zokxParticleRoot* existing) {
  // An animation's page entry may be a chunk of any kind; only a particle
  // chunk makes a root.
  if (chunk == nullptr || chunk->entry == nullptr || chunk->entry->GetType() != &zokxChunkTypeParticle) return -1;
  auto* particle = static_cast<zokxChunkParticle*>(chunk);
  const uint32_t emitterCount = particle->GetEmitterCount();
  if (emitterCount == 0) return -1;
  lastFirstEmitterByte = particle->GetEmitters()[0].params.followMode;

  zokxParticleRoot* root = existing;
  if (root == nullptr) root = ZOKX_NEW zokxParticleRoot();
  if (root == nullptr) return -1;

  const zokxParticleResourceEntry* resources = particle->GetResources();
  const zokxParticlePositionEntry* positions = particle->GetPositions();
  const zokxParticleForceFieldEntry* fields = particle->GetForceFields();
  for (uint32_t n = 1; n <= emitterCount; ++n) {
    auto* emitter = ZOKX_NEW zokxParticleEmitter();
    if (emitter == nullptr) continue;
    emitter->SetOwner(owner);
    for (uint32_t i = 0; i < particle->GetResourceCount(); ++i) {
      const zokxParticleResourceEntry& r = resources[i];
      if (r.emitter != n) continue;
      zokxParticleDescriptor d;
      d.resource = r.resource;
      d.companion = r.raw5;
      d.value = r.value;
      d.resourceKind = r.kind;
      emitter->AddResource(d);
    }
    for (uint32_t i = 0; i < particle->GetPositionCount(); ++i) {
      if (positions[i].emitter != n) continue;
      void* object = particle->FindPositionObject(i, owner);
      if (object == nullptr) continue;
      zokxParticleDescriptor d;
      d.kind = zokxParticleDescriptor::kObject;
      d.object = static_cast<zokxTransformNode*>(object);
      d.params = &positions[i].params;
      emitter->AddPosition(d);
    }
    for (uint32_t i = 0; i < particle->GetForceFieldCount(); ++i) {
      if (fields[i].emitter != n) continue;
      void* object = particle->FindForceFieldObject(i, owner);
      if (object == nullptr) continue;
      zokxParticleDescriptor d;
      d.kind = zokxParticleDescriptor::kObject;
      d.object = static_cast<zokxTransformNode*>(object);
      d.params = &fields[i].params;
      d.force = &fields[i].force;
      emitter->AddForceField(d);
    }
    emitter->SetParams(&particle->GetEmitters()[n - 1].params);
    emitter->SetTimingTable(particle->GetTimingTable(n - 1));
    root->AddEmitter(emitter);
  }
  root->Finish();
  if (existing == nullptr) {
    PushHeap();
    AddChild(root);
    PopHeap();
    if (rootTag != 0) root->tag = rootTag;
  }
  return root->GetId();
}

int32_t zokxParticleRootManager::UpdateRoot(int32_t id) {
  zokxEffectLock::Guard guard;
  zokxEffectLock::Acquire(guard);
  PushHeap();
  LockManager();
  zokxParticleRoot* root = FindRoot(id);
  const int32_t result = root != nullptr ? root->Update() : 0;
  UnlockManager();
  PopHeap();
  return result;
}

int32_t zokxParticleRootManager::DrawRoot(int32_t id) {
  zokxParticleRoot* root = FindRoot(id);
  if (root == nullptr) return 1;
  PushHeap();
  LockManager();
  root->DrawNow(true);
  UnlockManager();
  PopHeap();
  return 1;
}

int32_t zokxParticleRootManager::StepRoot(int32_t id, int32_t) { return FindRoot(id) != nullptr ? 1 : 0; }

int32_t zokxParticleRootManager::Release(int32_t id) {
  zokxParticleRoot* root = FindRoot(id);
  if (root == nullptr) return 0;
  PushHeap();
  if (killFlag == 0) {
    root->Stop();
  } else if (!zokxParticleIsDeferred()) {
    root->Stop();
    root->End();
  } else if (root->GetState() != kEnding && root->GetState() != kDying) {
    root->Stop();
    root->SetState(kEnding);
    root->Kill();
  }
  PopHeap();
  return 1;
}

int32_t zokxParticleRootManager::KillRoot(int32_t id) {
  zokxParticleRoot* root = FindRoot(id);
  if (root == nullptr) return 0;
  PushHeap();
  root->ClearEmitting();
  if (!zokxParticleIsDeferred()) {
    const int32_t saved = killFlag;
    killFlag = 1;
    root->End();
    root->Update();
    killFlag = saved;
  } else if (root->GetState() != kEnding && root->GetState() != kDying) {
    root->ending.store(1);
    root->SetState(kEnding);
    root->Kill();
    for (int32_t i = 0; i < root->GetEmitterCount(); ++i) root->GetEmitter(i)->ending.store(1);
  }
  PopHeap();
  return 1;
}

void zokxParticleRootManager::SetRootPaused(int32_t id, int32_t on) {
  if (zokxParticleRoot* root = FindRoot(id))
    for (int32_t i = 0; i < root->GetEmitterCount(); ++i) root->GetEmitter(i)->paused = on;
}

void zokxParticleRootManager::SetRootHidden(int32_t id, int32_t on) {
  if (zokxParticleRoot* root = FindRoot(id))
    for (int32_t i = 0; i < root->GetEmitterCount(); ++i) root->GetEmitter(i)->hidden = on;
}

void zokxParticleRootManager::SetPattern(int32_t id, int32_t pattern) {
  if (zokxParticleRoot* root = FindRoot(id)) root->SetPattern(pattern);
}

void zokxParticleRootManager::SetEmitterPattern(int32_t id, int32_t pattern, int32_t emitterIndex) {
  if (zokxParticleRoot* root = FindRoot(id)) root->SetEmitterPattern(pattern, emitterIndex);
}

void zokxParticleRootManager::SetPatternExcept(int32_t id, int32_t pattern, const int32_t except[5]) {
  if (zokxParticleRoot* root = FindRoot(id)) root->SetPatternExcept(pattern, except);
}

int32_t zokxParticleRootManager::SetEmitterPersistent(int32_t id, int32_t emitterIndex, int32_t on) {
  zokxParticleRoot* root = FindRoot(id);
  zokxParticleEmitter* e = root != nullptr ? root->GetEmitter(emitterIndex) : nullptr;
  if (e == nullptr) return 0;
  e->persistent = on == 1 ? 1 : 0;
  return 1;
}

bool zokxParticleRootManager::SetEmitterEnabled(int32_t id, uint32_t n, bool on) {
  zokxParticleRoot* root = FindRoot(id);
  if (root == nullptr) return false;
  if (zokxParticleEmitter* e = root->GetEmitter(static_cast<int32_t>(n))) {
    e->paused = on ? 0 : 1;
    e->hidden = on ? 0 : 1;
  }
  return true;
}

void zokxParticleRootManager::TranslateRoot(int32_t id, const zokxVector3& v, int32_t perMode) {
  zokxParticleRoot* root = FindRoot(id);
  if (root == nullptr) return;
  for (int32_t i = 0; i < root->GetEmitterCount(); ++i) {
    zokxParticleEmitter* e = root->GetEmitter(i);
    if (e->GetLiveCount() == 0) continue;
    zokxVector3 by = v;
    if (perMode != 0) {
      const uint8_t mode = e->params != nullptr ? e->params->followMode : 0;
      if (mode == 2)
        zokxVector3::Scale(v, by, 0.5f);
      else if (mode != 1)
        continue;
    }
    for (zokxParticleNode* p = e->particles.GetFirst(); p != nullptr; p = p->next)
      static_cast<zokxParticle*>(p)->Translate(by);
  }
}

void zokxParticleRootManager::SetRootScale(int32_t id, const zokxVector3& v) {
  if (zokxParticleRoot* root = FindRoot(id)) root->SetScale(v);
}

int32_t zokxParticleRootManager::SetRootSpeed(int32_t id, float speed) {
  zokxParticleRoot* root = FindRoot(id);
  if (root == nullptr) return 0;
  root->SetSpeed(speed);
  return 1;
}

void zokxParticleRootManager::SetRootSwitch(int32_t id, uint32_t value, bool on) {
  if (zokxParticleRoot* root = FindRoot(id)) root->switches = on ? (root->switches | value) : (root->switches & ~value);
}

void zokxParticleRootManager::SetDeferred(int32_t on) {
  // Leaving deferred mode ends every root while the old mode still rules
  // (so their queued jobs are dropped with them).
  if (on == 0) RemoveAll();
  zokxParticleDrawPool::Get().RequestPurge();
  zokxParticleSetDeferred(on != 0);
}

int32_t zokxParticleRootManager::IsDeferred() const { return zokxParticleIsDeferred() ? 1 : 0; }

int32_t zokxParticleRootManager::PushBillboard(const zokxParticleBillboard* record, uint32_t key, uint32_t kind) {
  if (key == 0) return 1;
  BillboardBatch& b = ThreadBatch();
  if (b.count >= kBillboardCapacity) return 0;
  b.items[b.count++] = {record, key, kind};
  return b.count < kBillboardCapacity ? 1 : 0;
}

uint32_t zokxParticleRootManager::GetBillboardCount() const { return t_batch ? t_batch->count : 0u; }

void zokxParticleRootManager::SetBillboardDrawer(BillboardDrawer drawer) {
  g_drawer.store(drawer != nullptr ? drawer : &DrawWithBridge);
}

void zokxParticleRootManager::FlushBillboards() {
  if (!t_batch) return;
  BillboardBatch& b = *t_batch;
  const BillboardDrawer draw = g_drawer.load();
  // Group by texture and kind, in the order the records came.
  uint32_t first = 0;
  while (b.count > 0) {
    while (b.items[first].record == nullptr) ++first;
    const BillboardBatch::Item head = b.items[first];
    const float width = Abs(head.record->source[2]);
    const float height = Abs(head.record->source[3]);
    uint32_t group = 0;
    for (uint32_t i = first; i < kBillboardCapacity; ++i) {
      BillboardBatch::Item& it = b.items[i];
      if (it.record == nullptr || it.key != head.key || it.kind != head.kind) continue;
      b.staging[group++] = *it.record;
      it = {};
      --b.count;
    }
    draw(b.staging, group, head.key, head.kind, width, height);
  }
}

void zokxParticleRootManager::RegisterForceFields(zokxParticleNodeList* list, uint32_t scope) {
  if (zokxParticleForceFieldCache* c = GetForceFieldCache(scope)) c->Collect(list, scope);
}

void zokxParticleRootManager::ClearForceFields(uint32_t scope) {
  if (scope == zokxParticleForceFieldCache::kScopeGlobal) return;
  if (zokxParticleForceFieldCache* c = GetForceFieldCache(scope)) c->Clear();
}

void zokxParticleRootManager::UnregisterForceFields(const zokxParticleForceField* field, bool globalOnly) {
  if (globalCache_ != nullptr) globalCache_->Remove(field);
  if (globalOnly) return;
  if (rootCache_ != nullptr) rootCache_->Remove(field);
  if (emitterCache_ != nullptr) emitterCache_->Remove(field);
}

zokxParticleForceFieldCache* zokxParticleRootManager::GetForceFieldCache(uint32_t scope) const {
  if (scope == zokxParticleForceFieldCache::kScopeGlobal) return globalCache_;
  if (scope == zokxParticleForceFieldCache::kScopeRoot) return rootCache_;
  if (scope == zokxParticleForceFieldCache::kScopeEmitter) return emitterCache_;
  return nullptr;
}

// ---- root ----

zokxParticleRoot::zokxParticleRoot() {
  container.parent = this;
  container.SetState(kAttached);
}

zokxParticleRoot::~zokxParticleRoot() = default;

zokxParticleEmitter* zokxParticleRoot::GetEmitter(int32_t index) const {
  if (index < 0) return nullptr;
  int32_t i = 0;
  for (zokxParticleNode* c = container.GetFirst(); c != nullptr; c = c->next) {
    zokxParticleEmitterQuery q;
    if (c->Query(q) == 0 || q.node == nullptr) continue;
    if (i++ == index) return static_cast<zokxParticleEmitter*>(q.node);
  }
  return nullptr;
}

void zokxParticleRoot::AddEmitter(zokxParticleEmitter* emitter) {
  container.AddChild(emitter);
  zokxParticleRootManager::GetInstance()->RegisterForceFields(&emitter->forceFields,
                                                              zokxParticleForceFieldCache::kScopeGlobal);
}

void zokxParticleRoot::Finish() {
  for (int32_t i = 0; i < GetEmitterCount(); ++i)
    if (zokxParticleEmitter* e = GetEmitter(i)) {
      e->rootOwned = 1;
      e->publishSpeed = 1;
    }
  held = 1;
}

int32_t zokxParticleRoot::Ctrl(zokxParticleNode*) {
  if (held != 0) return 1;
  return Update();
}

int32_t zokxParticleRoot::Update() {
  zokxParticleRootManager* m = zokxParticleRootManager::GetInstance();
  uint32_t live = 0;
  for (int32_t i = 0; i < GetEmitterCount(); ++i) {
    zokxParticleEmitter* e = GetEmitter(i);
    if (e->forceFields.GetFirst() != nullptr)
      m->RegisterForceFields(&e->forceFields, zokxParticleForceFieldCache::kScopeRoot);
    live += static_cast<uint32_t>(e->GetLiveCount());
  }
  container.zokxParticleNodeList::Ctrl(this);
  m->ClearForceFields(zokxParticleForceFieldCache::kScopeRoot);
  return live != 0 || stopped == 0 ? 1 : 0;
}

int32_t zokxParticleRoot::Draw() {
  DrawNow(false);
  return 1;
}

void zokxParticleRoot::DrawNow(bool force) {
  const uint32_t counter = zokxParticleRootManager::GetInstance()->drawCounter.load();
  if (!force && counter == drawStamp) return;
  container.Draw();
  drawStamp = counter;
}

void zokxParticleRoot::End() {
  container.RemoveAll();
  SetState(kEnding);
}

void zokxParticleRoot::Kill() { container.KillAll(); }

void zokxParticleRoot::Stop() {
  for (int32_t i = 0; i < GetEmitterCount(); ++i) {
    zokxParticleEmitter* e = GetEmitter(i);
    e->Stop();
    e->paused = 0;
    e->rootOwned = 0;
    e->publishSpeed = 0;
  }
  stopped = 1;
  held = 0;
}

void zokxParticleRoot::ClearEmitting() {
  for (int32_t i = 0; i < GetEmitterCount(); ++i) {
    zokxParticleEmitter* e = GetEmitter(i);
    if (e->persistent == 0) e->emitting = 0;
  }
}

void zokxParticleRoot::SetPattern(int32_t p) {
  pattern = p;
  for (int32_t i = 0; i < GetEmitterCount(); ++i) GetEmitter(i)->SetPattern(p);
}

void zokxParticleRoot::SetEmitterPattern(int32_t p, int32_t emitterIndex) {
  if (zokxParticleEmitter* e = GetEmitter(emitterIndex)) e->SetPattern(p);
}

void zokxParticleRoot::SetPatternExcept(int32_t p, const int32_t except[5]) {
  for (int32_t i = 0; i < GetEmitterCount(); ++i) {
    bool listed = false;
    for (int32_t k = 0; k < 5; ++k) listed = listed || except[k] == i;
    if (!listed) GetEmitter(i)->SetPattern(p);
  }
}

void zokxParticleRoot::SetScale(const zokxVector3& v) {
  for (int32_t i = 0; i < GetEmitterCount(); ++i) GetEmitter(i)->SetScaleAll(v);
}

#include "math/zokxcdspringctrl.h"

#include "memory/zokxmemory.h"
#include "std/zokxthread.h"
#include "zokxsystem.h"

namespace {
zokxSpringCtrl::Builder g_builder = nullptr;

template <class T>
void DeleteList(T* head) {
  while (head) {
    T* next = head->next;
    zokxDestroy(head);
    head = next;
  }
}
}  // namespace

void zokxSpringCtrl::SetBuilder(Builder builder) { g_builder = builder; }
zokxSpringCtrl::Builder zokxSpringCtrl::GetBuilder() { return g_builder; }

zokxSpringCtrl* zokxSpringCtrl::Create(zokxClump* clump, zokxChunk* dynamics) {
  if (!clump || !dynamics) return nullptr;
  zokxSpringCtrl* ctrl = ZOKX_NEW zokxSpringCtrl();
  ctrl->collide = Settings().defaultCollide;
  if (g_builder) g_builder(ctrl, clump, dynamics);
  ctrl->resetPending = 1;
  return ctrl;
}

zokxSpringCtrl::~zokxSpringCtrl() { Clear(); }

void zokxSpringCtrl::Clear() {
  // Bound shapes are listed in the nodes of their chains: out of them first.
  for (zokxSpringShape* s = boundShapes; s; s = s->next) s->Unbind();
  DeleteList(chains);
  DeleteList(shapes);
  DeleteList(boundShapes);
  chains = nullptr;
  shapes = nullptr;
  boundShapes = nullptr;
}

zokxSpringSettings& zokxSpringCtrl::Settings() {
  static zokxSpringSettings settings;
  return settings;
}

zokxCriticalSection& zokxSpringCtrl::DynamicsLock() {
  static zokxCriticalSection* lock = [] {
    static zokxCriticalSection l;
    l.Enable();
    return &l;
  }();
  return *lock;
}

void zokxSpringCtrl::Step(uint32_t ticks) {
  // Battle code changes the floor (and puts it back) under the lock around
  // its own clump's step; a step on another thread waits for it and never
  // sees that floor. The lock is recursive: the holder's own step enters.
  zokxSpringSettings s;
  {
    zokxCriticalSection& lock = DynamicsLock();
    lock.Lock();
    s = Settings();
    lock.Unlock();
  }
  // The system object's frame rate; the shared setting stands in without one.
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t rate = system ? system->GetFrameRate() : s.frameRate;
  const float t = static_cast<float>(3000u / rate) / static_cast<float>(ticks);
  timeFactor = t;
  for (zokxSpringShape* c = shapes; c; c = c->next) c->Update();
  for (zokxSpringShape* c = boundShapes; c; c = c->next) c->Update();
  if (resetPending) {
    resetPending = 0;
    for (zokxSpringChain* c = chains; c; c = c->next) c->Reset();
  }
  const float factor = s.timeScale * t;
  zokxVector3 g = s.gravity;
  if (!(factor == 1.0f)) g = zokxVector3(g.x * factor, g.y * factor, g.z * factor);
  for (zokxSpringChain* c = chains; c; c = c->next) c->PreStep(g, shapes, s.floorHeight, collide, factor);
  for (zokxSpringChain* c = chains; c; c = c->next) c->Constrain(shapes, s.floorHeight, collide, factor);
}

void zokxSpringCtrl::Reset() {
  for (zokxSpringChain* c = chains; c; c = c->next) c->Reset();
}

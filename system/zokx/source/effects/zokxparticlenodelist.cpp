#include "effects/zokxparticlenodelist.h"

#include "effects/zokxdrawenv.h"
#include "memory/zokxmemory.h"
#include "effects/zokxparticledrawpool.h"

namespace {
std::atomic<bool> g_deferred{true};

// Owner flags of the draw environments that draw lists themselves: the main
// thread's (0), the particle manager thread's (3) and copies made for the
// task workers (4). The draw workers' own (1) leave it to their jobs.
bool DrawsListsDirectly() {
  const zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  const int32_t owner = env != nullptr ? env->owner : 0;
  return owner == 0 || owner == 3 || owner == zokxDrawEnv::kOwnerCopy;
}
}  // namespace

bool zokxParticleIsDeferred() { return g_deferred.load(std::memory_order_relaxed); }
void zokxParticleSetDeferred(bool on) { g_deferred.store(on, std::memory_order_relaxed); }

// ---- query records ----

int32_t zokxParticlePositionQuery::Store(zokxParticleNode* found) {
  if (found == nullptr) return 0;
  node = found;
  return 1;
}

int32_t zokxParticleResourceQuery::Store(zokxParticleNode* found) {
  node = found;
  return 1;
}

int32_t zokxParticleForceFieldQuery::Store(zokxParticleNode* found) {
  if (found == nullptr) return 0;
  node = found;
  return 1;
}

int32_t zokxParticleForceFieldQuery::StoreCallback(Callback fn, void* context) {
  callback = fn;
  callbackContext = context;
  return 1;
}

int32_t zokxParticleEmitterQuery::Store(zokxParticleNode* found) {
  node = found;
  return 1;
}

// ---- node ----

int32_t zokxParticleNode::Answer(zokxParticleQuery&) { return 0; }

int32_t zokxParticleNode::Attach(zokxParticleNode*) {
  SetState(kAttached);
  return 1;
}

int32_t zokxParticleNode::Ctrl(zokxParticleNode*) {
  SetState(kRunning);
  return 1;
}

int32_t zokxParticleNode::DrawRange(int32_t, int32_t) { return 1; }
int32_t zokxParticleNode::Draw() { return 1; }
void zokxParticleNode::End() { SetState(kEnding); }
bool zokxParticleNode::GetPosition(zokxVector3&) const { return false; }
bool zokxParticleNode::GetDirection(zokxVector3&) const { return false; }

// ---- list ----

zokxParticleNodeList::zokxParticleNodeList() { lock_.Enable(); }

zokxParticleNodeList::~zokxParticleNodeList() {
  zokxParticleDrawPool::Get().ForgetNode(this);
  while (first_ != nullptr) zokxParticleNodeList::RemoveChild(first_);
  lock_.Disable();
}

int32_t zokxParticleNodeList::AddChild(zokxParticleNode* child, int32_t* outId) {
  if (child == nullptr) return 0;
  PushHeap();
  ++lastId_;
  // Children hang after the tail, or first after the list itself.
  zokxParticleNode* anchor = tail_ != nullptr ? tail_ : this;
  zokxParticleNode*& after = anchor == this ? first_ : anchor->next;
  child->previous = anchor;
  child->next = after;
  if (after != nullptr) after->previous = child;
  after = child;
  tail_ = child;
  ++childCount_;
  child->SetState(kAttached);
  child->parent = this;
  child->Attach(anchor);
  child->id = lastId_;
  if (outId != nullptr) *outId = lastId_;
  PopHeap();
  return 1;
}

void zokxParticleNodeList::Unlink(zokxParticleNode* child) {
  if (tail_ == child) tail_ = child->previous != this ? child->previous : nullptr;
  if (child->previous == this)
    first_ = child->next;
  else if (child->previous != nullptr)
    child->previous->next = child->next;
  if (child->next != nullptr) child->next->previous = child->previous;
  child->previous = nullptr;
  child->next = nullptr;
  --childCount_;
}

void zokxParticleNodeList::RemoveChild(zokxParticleNode* child) {
  if (child == nullptr || child->parent != this) return;
  PushHeap();
  // A job drawing this list holds its lock while it walks the children.
  lock_.Lock();
  child->End();
  Unlink(child);
  child->parent = nullptr;
  zokxParticleDrawPool::Get().ForgetNode(child);
  // Freed in the heap it was made in.
  PushHeapId(child->GetHeapId());
  zokxDestroy(child);
  PopHeapId();
  lock_.Unlock();
  PopHeap();
}

void zokxParticleNodeList::Detach(zokxParticleNode* child) {
  if (child == nullptr || child->parent != this) return;
  PushHeap();
  lock_.Lock();
  Unlink(child);
  child->id = 0;
  child->parent = nullptr;
  lock_.Unlock();
  PopHeap();
}

void zokxParticleNodeList::RemoveAll() {
  PushHeap();
  while (first_ != nullptr) RemoveChild(first_);
  if (zokxParticleIsDeferred()) zokxParticleDrawPool::Get().DropJobsFor(this);
  PopHeap();
}

void zokxParticleNodeList::KillAll() {
  PushHeap();
  for (zokxParticleNode* c = first_; c != nullptr; c = c->next) {
    const int32_t s = c->GetState();
    if (s == kEnding || s == kDying) continue;
    c->SetState(kEnding);
    c->Kill();
  }
  zokxParticleDrawPool::Get().DropJobsFor(this);
  PopHeap();
}

void zokxParticleNodeList::Sweep() {
  if (zokxParticleIsDeferred()) {
    SweepDeferred();
    return;
  }
  PushHeap();
  for (zokxParticleNode* c = first_; c != nullptr;) {
    zokxParticleNode* following = c->next;
    if (c->GetState() == kEnding) RemoveChild(c);
    c = following;
  }
  PopHeap();
}

void zokxParticleNodeList::SweepDeferred() {
  PushHeap();
  if (zokxParticleIsDeferred()) {
    for (zokxParticleNode* c = first_; c != nullptr; c = c->next) {
      if (c->GetState() == kEnding) {
        c->SetState(kDying);
        c->countdown = 2;
      } else if (c->GetState() == kDying && c->countdown > 0) {
        --c->countdown;
      }
    }
  }
  for (zokxParticleNode* c = first_; c != nullptr;) {
    if (c->GetState() == kDying && c->countdown == 0) {
      RemoveChild(c);
      c = first_;  // start over: the removal may have changed the chain
      continue;
    }
    c = c->next;
  }
  PopHeap();
}

int32_t zokxParticleNodeList::Ctrl(zokxParticleNode* argument) {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  Sweep();
  const bool deferred = zokxParticleIsDeferred();
  for (zokxParticleNode* c = first_; c != nullptr; c = c->next) {
    const int32_t s = c->GetState();
    if (deferred && (s == kEnding || s == kDying)) continue;
    c->SetState(kRunning);
    if (c->Ctrl(argument) == 0) c->SetState(kEnding);
  }
  return 1;
}

bool zokxParticleNodeList::SkipsDrawing(const zokxParticleNode* child, bool deferred) {
  return deferred && (child->ending.load(std::memory_order_relaxed) != 0 || child->GetState() == kDying);
}

void zokxParticleNodeList::DrawChildren() {
  const bool deferred = zokxParticleIsDeferred();
  for (zokxParticleNode* c = first_; c != nullptr; c = c->next)
    if (!SkipsDrawing(c, deferred)) c->Draw();
}

int32_t zokxParticleNodeList::Draw() {
  zokxParticleDrawPool& pool = zokxParticleDrawPool::Get();
  if (pool.IsEnabled() == 0) {
    DrawChildren();
    return 1;
  }
  if (DrawsListsDirectly()) DrawChildren();
  pool.SplitDraw(this);
  return 1;
}

int32_t zokxParticleNodeList::DrawRange(int32_t start, int32_t count) {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  const bool deferred = zokxParticleIsDeferred();
  zokxParticleNode* c = first_;
  for (int32_t i = 0; i < start && c != nullptr; ++i) c = c->next;
  for (int32_t i = 0; i < count && c != nullptr; ++i, c = c->next)
    if (!SkipsDrawing(c, deferred)) c->Draw();
  return 1;
}

uint32_t zokxParticleNodeList::CountParticles() const {
  uint32_t total = 0;
  for (const zokxParticleNode* c = first_; c != nullptr; c = c->next) total += c->Count();
  return total;
}

zokxParticleNode* zokxParticleNodeList::FindById(int32_t childId) const {
  for (zokxParticleNode* c = first_; c != nullptr; c = c->next)
    if (c->GetId() == childId) return c;
  return nullptr;
}

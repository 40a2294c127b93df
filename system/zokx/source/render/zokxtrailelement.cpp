#include "render/zokxtrailelement.h"

#include "effects/zokxeffectmanager.h"
#include "effects/zokxparticlerootmanager.h"
#include "render/zokxtraildrawpool.h"

namespace {

// Holds the draw pool's group lock for the scope.
struct GroupLockScope {
  GroupLockScope() : guard(&zokxTrailDrawPool::Get().GroupLock()) { guard.Lock(); }
  zokxScopedLock guard;
};

}  // namespace

// ---- element ----

zokxTrailElement::~zokxTrailElement() { zokxTrailDrawPool::Get().ForgetMember(this); }

int32_t zokxTrailElement::Init(int32_t /*slotIndex*/) {
  const int32_t result = CreateResources();
  if (result != 0) {
    if (zokxTrailGroup* group = GetGroup()) group->AddMember(this);
  }
  return result;
}

int32_t zokxTrailElement::Step() { return GetGroup() != nullptr ? 1 : RequestUpdate(); }

int32_t zokxTrailElement::Draw() { return GetGroup() != nullptr ? 1 : RequestDraw(); }

void zokxTrailElement::Finish() {
  if (zokxTrailGroup* group = GetGroup()) zokxTrailDrawPool::Get().RemoveFromGroup(group, this);
  ReleaseResources();
}

void zokxTrailElement::OnStop(int32_t fadeFrames) {
  stopping_.store(fadeFrames);
  frozen = 1;
  SetTransformEnabled(0);
}

void zokxTrailElement::SetGroup(zokxTrailGroup* group) {
  zokxTrailDrawPool::Get().RegisterMember(this, group);
  group_.store(group);
}

// ---- group ----

zokxTrailGroup::~zokxTrailGroup() { zokxTrailDrawPool::Get().GroupGone(this); }

int32_t zokxTrailGroup::Init(int32_t /*slotIndex*/) {
  SetTransformEnabled(0);
  return 1;
}

int32_t zokxTrailGroup::Step() {
  stepped_ = 1;
  return 1;
}

int32_t zokxTrailGroup::Draw() {
  GroupLockScope lock;
  if (head_ == nullptr) return 1;
  zokxEffectManager* manager = zokxEffectManager::GetInstance();
  for (zokxTrailElement* m = head_; m != nullptr;) {
    zokxTrailElement* next = m->next_;
    if (stepped_ != 0 && paused_ == 0 && m->RequestUpdate() == 0) manager->Stop(m->GetHandle(), 0, 0);
    m->RequestDraw();
    m = next;
  }
  stepped_ = 0;
  return 1;
}

void zokxTrailGroup::Finish() {
  GroupLockScope lock;
  zokxTrailDrawPool& pool = zokxTrailDrawPool::Get();
  zokxEffectManager* manager = zokxEffectManager::GetInstance();
  const zokxParticleRootManager* particles = zokxParticleRootManager::GetInstance();
  const bool atOnce = stopped != 0 || (particles != nullptr && particles->killFlag != 0);
  for (zokxTrailElement* m = head_; m != nullptr;) {
    zokxTrailElement* next = m->next_;
    if (!pool.IsReleased(m)) {
      if (atOnce) {
        RemoveMember(m);
        manager->StopNow(m->GetHandle());
      } else {
        manager->Stop(m->GetHandle(), m->GetSampleCount(), 0);
        m->DetachFromChunk();
        // The member runs alone from here on.
        pool.ForgetMember(m);
        m->ClearGroup();
      }
    }
    m = next;
  }
  head_ = nullptr;
  count_ = 0;
}

int32_t zokxTrailGroup::SetPattern(int32_t index) {
  GroupLockScope lock;
  for (zokxTrailElement* m = head_; m != nullptr; m = m->next_) m->SetPattern(index);
  return 1;
}

void zokxTrailGroup::SetSpeed(float value) {
  zokxEffect::SetSpeed(value);
  GroupLockScope lock;
  for (zokxTrailElement* m = head_; m != nullptr; m = m->next_) m->SetSpeed(value);
}

int32_t zokxTrailGroup::UpdateNow() {
  GroupLockScope lock;
  for (zokxTrailElement* m = head_; m != nullptr; m = m->next_) m->UpdateNow();
  return 1;
}

void zokxTrailGroup::OnStop(int32_t fadeFrames) {
  stopping_ = fadeFrames;
  frozen = 1;
  GroupLockScope lock;
  for (zokxTrailElement* m = head_; m != nullptr; m = m->next_) m->OnStop(fadeFrames + 1);
}

bool zokxTrailGroup::Contains(const zokxTrailElement* element) const {
  for (const zokxTrailElement* m = head_; m != nullptr; m = m->next_)
    if (m == element) return true;
  return false;
}

int32_t zokxTrailGroup::AddMember(zokxTrailElement* element) {
  GroupLockScope lock;
  element->next_ = nullptr;
  element->prev_ = nullptr;
  if (head_ == nullptr) {
    head_ = element;
  } else {
    zokxTrailElement* last = head_;
    while (last->next_ != nullptr) last = last->next_;
    last->next_ = element;
    element->prev_ = last;
  }
  ++count_;
  return 1;
}

void zokxTrailGroup::RemoveMember(zokxTrailElement* element) {
  GroupLockScope lock;
  if (count_ == 0 || element == nullptr || !Contains(element)) return;
  if (element->prev_ != nullptr) element->prev_->next_ = element->next_;
  if (element->next_ != nullptr) element->next_->prev_ = element->prev_;
  if (head_ == element) head_ = element->next_;
  element->next_ = element->prev_ = nullptr;
  --count_;
}

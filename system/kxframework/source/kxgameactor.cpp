#include "kxgameactor.h"

#include <cmath>

#include "math/kxactorcomponent.h"
#include "math/kxnavobstaclebox.h"

namespace {
constexpr float kEpsilon = 1.1920929e-7f;

zokxVector3 Vec(float x, float y, float z) {
  zokxVector3 v;
  v.x = x;
  v.y = y;
  v.z = z;
  return v;
}
}  // namespace

kxGameActor::kxGameActor(kxGameObjectContainerInterface& container)
    : kxGameObject(container), position_(Vec(0, 0, 0)), extraVector_(Vec(0, 0, 0)), storedPosition_(Vec(0, 0, 0)) {}

kxGameActor::~kxGameActor() {
  PushHeap();
  // The agent detaches itself from the component list when deleted.
  kxDelete(navAgent_);
  navAgent_ = nullptr;
  while (!components_.empty()) {
    kxActorComponent* component = components_.front();
    components_.pop_front();
    kxDelete(component);
  }
  PopHeap();
}

void kxGameActor::UpdateNavAgent() {
  if (navAgent_ != nullptr) navAgent_->Update();
}

void kxGameActor::SetPosition(const zokxVector3& v) {
  PushHeap();
  position_ = v;
  storedPosition_ = v;
  UpdateNavAgent();
  PopHeap();
  OnPositionChanged();
}

void kxGameActor::SetStoredPosition(float x, float y, float z) {
  PushHeap();
  storedPosition_ = Vec(x, y, z);
  UpdateNavAgent();
  PopHeap();
  OnPositionChanged();
}

kxNavObstacleBox* kxGameActor::GetNavAgent() {
  PushHeap();
  if (navAgent_ == nullptr) navAgent_ = kxNew<kxNavObstacleBox>(*this);
  PopHeap();
  return navAgent_;
}

void kxGameActor::AddComponent(kxActorComponent* component) {
  PushHeap();
  bool present = false;
  for (kxActorComponent* entry : components_) present = present || entry == component;
  if (!present) components_.push_back(component);
  PopHeap();
}

void kxGameActor::RemoveComponent(kxActorComponent* component) {
  PushHeap();
  for (auto it = components_.begin(); it != components_.end(); ++it) {
    if (*it == component) {
      components_.erase(it);
      break;
    }
  }
  PopHeap();
}

void kxGameActor::DeleteComponents() {
  PushHeap();
  while (!components_.empty()) {
    kxActorComponent* component = components_.front();
    components_.pop_front();
    if (component == navAgent_) navAgent_ = nullptr;
    kxDelete(component);
  }
  PopHeap();
}

float kxGameActor::DistanceTo(const zokxVector3& point) const { return std::sqrt(DistanceSquaredTo(point)); }

float kxGameActor::DistanceToXY(const zokxVector3& point) const {
  const float dx = point.x - position_.x;
  const float dy = point.y - position_.y;
  return std::sqrt(dx * dx + dy * dy);
}

float kxGameActor::DistanceSquaredTo(const zokxVector3& point) const {
  const float dx = point.x - position_.x;
  const float dy = point.y - position_.y;
  const float dz = point.z - position_.z;
  return dx * dx + dy * dy + dz * dz;
}

bool kxGameActor::DirectionTo(const zokxVector3& other, zokxVector3* out) const {
  zokxVector3 d = Vec(other.x - position_.x, other.y - position_.y, other.z - position_.z);
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (!(length > kEpsilon)) {
    if (out != nullptr) *out = d;
    return false;
  }
  if (out != nullptr) *out = Vec(d.x / length, d.y / length, d.z / length);
  return true;
}

bool kxGameActor::DirectionToXY(const zokxVector3& other, zokxVector3* out) const {
  zokxVector3 d = Vec(other.x - position_.x, other.y - position_.y, 0.0f);
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  if (!(length > kEpsilon)) {
    if (out != nullptr) *out = d;
    return false;
  }
  if (out != nullptr) *out = Vec(d.x / length, d.y / length, 0.0f);
  return true;
}

float kxGameActor::CosineBetween(const kxGameActor& a, const kxGameActor& b, bool flat) const {
  zokxVector3 d1 = Vec(a.position_.x - position_.x, a.position_.y - position_.y, a.position_.z - position_.z);
  zokxVector3 d2 = Vec(b.position_.x - position_.x, b.position_.y - position_.y, b.position_.z - position_.z);
  if (flat) {
    d1.z = 0.0f;
    d2.z = 0.0f;
  }
  const float s1 = d1.x * d1.x + d1.y * d1.y + d1.z * d1.z;
  const float s2 = d2.x * d2.x + d2.y * d2.y + d2.z * d2.z;
  if (!(s1 > kEpsilon) || !(s2 > kEpsilon)) return 0.0f;
  const float l1 = std::sqrt(s1);
  const float l2 = std::sqrt(s2);
  return (d1.x / l1) * (d2.x / l2) + (d1.y / l1) * (d2.y / l2) + (d1.z / l1) * (d2.z / l2);
}

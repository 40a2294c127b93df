#include "math/kxhitshapeset.h"

namespace {

constexpr float kSmallSquaredLength = 1.1920929e-7f;  // 2^-23

const zokxVector3 kZero(0.0f, 0.0f, 0.0f);

}  // namespace

void kxHitObbSet::SetCenter(int32_t id, const zokxVector3& centre) {
  if (BVObb* box = Find(id)) box->SetCenter(centre);
}

void kxHitObbSet::SetAxes(int32_t id, const zokxVector3& x, const zokxVector3& y, const zokxVector3& z) {
  if (BVObb* box = Find(id)) box->SetAxes(x, y, z);
}

void kxHitObbSet::SetHalfExtents(int32_t id, float x, float y, float z) {
  if (BVObb* box = Find(id)) box->SetHalfExtents(x, y, z);
}

void kxHitObbSet::SetBox(int32_t id, const zokxVector3& centre, const zokxVector3& x, const zokxVector3& y,
                         const zokxVector3& z, const zokxVector3& halfExtents) {
  BVObb* box = Find(id);
  if (box == nullptr) return;
  box->SetCenter(centre);
  box->SetAxes(x, y, z);
  box->SetHalfExtentsVector(halfExtents);
}

void kxHitObbSet::SetCenterAndAxes(int32_t id, const zokxVector3& centre, const zokxVector3& x, const zokxVector3& y,
                                   const zokxVector3& z) {
  BVObb* box = Find(id);
  if (box == nullptr) return;
  box->SetCenter(centre);
  box->SetAxes(x, y, z);
}

void kxHitObbSet::SetBoxFromDirection(int32_t id, const zokxVector3& centre, const zokxVector3& direction,
                                      const zokxVector3& halfExtents) {
  BVObb* box = Find(id);
  if (box == nullptr) return;
  zokxVector3 x(1.0f, 0.0f, 0.0f);
  const float lengthSquared = direction.x * direction.x + direction.y * direction.y + direction.z * direction.z;
  if (lengthSquared > kSmallSquaredLength) zokxVector3::Normalized(direction, x);
  const zokxVector3 up(0.0f, 0.0f, 1.0f);
  zokxVector3 y;
  zokxVector3::Cross(up, y, x);
  zokxVector3 z;
  zokxVector3::Cross(x, z, y);
  box->SetCenter(centre);
  box->SetAxes(x, y, z);
  box->SetHalfExtentsVector(halfExtents);
}

zokxVector3 kxHitObbSet::GetCenter(int32_t id) const {
  const BVObb* box = Find(id);
  return box != nullptr ? box->GetCenter() : kZero;
}

void kxHitObbSet::GetAxes(int32_t id, zokxVector3& x, zokxVector3& y, zokxVector3& z) const {
  const BVObb* box = Find(id);
  x = box != nullptr ? box->GetAxisX() : kZero;
  y = box != nullptr ? box->GetAxisY() : kZero;
  z = box != nullptr ? box->GetAxisZ() : kZero;
}

zokxVector3 kxHitObbSet::GetHalfExtents(int32_t id) const {
  const BVObb* box = Find(id);
  return box != nullptr ? zokxVector3(box->GetHalfExtentX(), box->GetHalfExtentY(), box->GetHalfExtentZ()) : kZero;
}

void kxHitCapsuleSet::SetSegment(int32_t id, const zokxVector3& a, const zokxVector3& b, float radius) {
  if (BVCapsule* capsule = Find(id)) capsule->SetSegment(a, b, radius);
}

void kxHitCapsuleSet::GetSegment(int32_t id, zokxVector3& a, zokxVector3& b) const {
  const BVCapsule* capsule = Find(id);
  if (capsule != nullptr) {
    capsule->GetSegment(a, b);
  } else {
    a = kZero;
    b = kZero;
  }
}

float kxHitCapsuleSet::GetRadius(int32_t id) const {
  const BVCapsule* capsule = Find(id);
  return capsule != nullptr ? capsule->GetRadius() : 0.0f;
}

zokxVector3 kxHitCapsuleSet::GetCenter(int32_t id) const {
  const BVCapsule* capsule = Find(id);
  return capsule != nullptr ? capsule->GetCenter() : kZero;
}

void kxHitSphereSet::Set(int32_t id, const zokxVector3& centre, const zokxVector3& move, float radius) {
  if (BVSphere* sphere = Find(id)) sphere->Set(centre, move, radius);
}

zokxVector3 kxHitSphereSet::GetCenter(int32_t id) const {
  const BVSphere* sphere = Find(id);
  return sphere != nullptr ? sphere->GetCenter() : kZero;
}

zokxVector3 kxHitSphereSet::GetMove(int32_t id) const {
  const BVSphere* sphere = Find(id);
  return sphere != nullptr ? sphere->GetMove() : kZero;
}

float kxHitSphereSet::GetRadius(int32_t id) const {
  const BVSphere* sphere = Find(id);
  return sphere != nullptr ? sphere->GetRadius() : 0.0f;
}

#include "battle/player/kxgameobjattachset.h"

namespace {

const zokxVector3 kZero(0.0f, 0.0f, 0.0f);

}  // namespace

// ---- boxes ----

void kxGameObjAttachSet::OnSetup() { offsetFactors_.assign(static_cast<size_t>(count_), kZero); }

void kxGameObjAttachSet::DisableAll() {
  map_.DisableAll();
  for (zokxVector3& f : offsetFactors_) f = kZero;
}

void kxGameObjAttachSet::Clear() {
  kxGameObjShapeSetOf::Clear();
  offsetFactors_.clear();
  offsetFactors_.shrink_to_fit();
}

void kxGameObjAttachSet::SetOffsetFactors(int32_t index, float x, float y, float z) {
  if (InRange(index) && static_cast<size_t>(index) < offsetFactors_.size())
    offsetFactors_[static_cast<size_t>(index)] = zokxVector3(x, y, z);
}

zokxVector3 kxGameObjAttachSet::GetOffsetFactors(int32_t index) const {
  if (!InRange(index) || static_cast<size_t>(index) >= offsetFactors_.size()) return kZero;
  return offsetFactors_[static_cast<size_t>(index)];
}

void kxGameObjAttachSet::SetHalfExtents(int32_t index, float x, float y, float z) {
  if (InRange(index)) map_.SetHalfExtents(index, x, y, z);
}

zokxVector3 kxGameObjAttachSet::CentreOf(int32_t index, const zokxVector3& origin, const zokxVector3& axisX,
                                         const zokxVector3& axisY, const zokxVector3& axisZ) const {
  const zokxVector3 f = GetOffsetFactors(index);
  return zokxVector3(origin.x + axisX.x * f.x + axisY.x * f.y + axisZ.x * f.z,
                     origin.y + axisX.y * f.x + axisY.y * f.y + axisZ.y * f.z,
                     origin.z + axisX.z * f.x + axisY.z * f.y + axisZ.z * f.z);
}

void kxGameObjAttachSet::PlaceOnAxes(int32_t index, const zokxVector3& origin, const zokxVector3& axisX,
                                     const zokxVector3& axisY, const zokxVector3& axisZ,
                                     const zokxVector3& halfExtents) {
  if (Get(index) == nullptr) return;
  map_.SetBox(index, CentreOf(index, origin, axisX, axisY, axisZ), axisX, axisY, axisZ, halfExtents);
}

void kxGameObjAttachSet::PlaceAlong(int32_t index, const zokxVector3& origin, const zokxVector3& direction,
                                    const zokxVector3& halfExtents) {
  if (direction.LengthSquared() <= 0.0f) return;
  zokxVector3 x;
  zokxVector3::Normalized(direction, x);
  const zokxVector3 up(0.0f, 0.0f, 1.0f);
  zokxVector3 y;
  zokxVector3::Cross(up, y, x);
  zokxVector3 z;
  zokxVector3::Cross(x, z, y);
  PlaceOnAxes(index, origin, x, y, z, halfExtents);
}

void kxGameObjAttachSet::PlaceOnAxesNoExtents(int32_t index, const zokxVector3& origin, const zokxVector3& axisX,
                                              const zokxVector3& axisY, const zokxVector3& axisZ) {
  if (Get(index) == nullptr) return;
  map_.SetCenterAndAxes(index, CentreOf(index, origin, axisX, axisY, axisZ), axisX, axisY, axisZ);
}

const zokxVector3* kxGameObjAttachSet::GetShapePosition(int32_t index) const {
  const BVObb* box = Get(index);
  return box != nullptr ? &box->GetCenter() : nullptr;
}

void kxGameObjAttachSet::GetShapeSize(int32_t index, float& x, float& y, float& z) const {
  const BVObb* box = Get(index);
  if (box == nullptr) return;
  x = box->GetHalfExtentX();
  y = box->GetHalfExtentY();
  z = box->GetHalfExtentZ();
}

// ---- capsules ----

zokxVector3 kxGameObjCapsuleSet::GetCentre(int32_t index) const {
  const BVCapsule* capsule = Get(index);
  return capsule != nullptr ? capsule->GetCenter() : kZero;
}

void kxGameObjCapsuleSet::GetEnds(int32_t index, zokxVector3& a, zokxVector3& b) const {
  if (const BVCapsule* capsule = Get(index)) capsule->GetSegment(a, b);
}

void kxGameObjCapsuleSet::SetSegment(int32_t index, const zokxVector3& a, const zokxVector3& b, float radius) {
  if (InRange(index)) map_.SetSegment(index, a, b, radius);
}

void kxGameObjCapsuleSet::SetRadius(int32_t index, float radius) {
  BVCapsule* capsule = Get(index);
  if (capsule == nullptr) return;
  zokxVector3 a, b;
  capsule->GetSegment(a, b);
  map_.SetSegment(index, a, b, radius);
}

// ---- swept spheres ----

void kxGameObjShapeSet::SetSegment(int32_t index, const zokxVector3& a, const zokxVector3& b, float radius) {
  if (InRange(index)) map_.Set(index, a, b, radius);
}

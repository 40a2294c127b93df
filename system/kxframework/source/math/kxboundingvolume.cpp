#include "math/kxboundingvolume.h"

#include <cmath>

#include "kxstagecollisionbase.h"
#include "math/kxcollisionpolygon.h"

KX_IMPLEMENT_TYPEINFO(BVSphere, "BVSphere", Component);
KX_IMPLEMENT_TYPEINFO(BVPolygon, "BVPolygon", Component);
KX_IMPLEMENT_TYPEINFO(BVStage, "BVStage", Component);
KX_IMPLEMENT_TYPEINFO(BVPlane, "BVPlane", Component);
KX_IMPLEMENT_TYPEINFO(BVObb, "BVObb", Component);
KX_IMPLEMENT_TYPEINFO(BVCapsule, "BVCapsule", Component);
KX_IMPLEMENT_TYPEINFO(BVCylinder, "BVCylinder", Component);

namespace {

constexpr float kFloatMax = 3.4028235e+38f;
constexpr float kEpsilon = 1.1920929e-7f;

void SetBox(kxAabb& out, const zokxVector3& min, const zokxVector3& max) {
  out.min = min;
  out.max = max;
  out.UpdateDerived();
}

// The sphere around a box: its centre, and the distance to its min corner.
void SetSphereAroundBox(kxSphere& out, const zokxVector3& min, const zokxVector3& max) {
  out.centre.Set((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f, (min.z + max.z) * 0.5f);
  zokxVector3 d;
  out.radius = zokxVector3::Sub(min, d, out.centre).Length();
}

bool ScalarDiffers(float a, float b) { return std::fabs(a - b) > kEpsilon; }

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

}  // namespace

// ---- BVSphere

void BVSphere::GetBoundingSphere(kxSphere& out) const {
  out.centre = sphere_.centre;
  out.radius = sphere_.radius;
}

void BVSphere::GetAABB(kxAabb& out) const {
  const zokxVector3& c = sphere_.centre;
  const float r = sphere_.radius;
  SetBox(out, zokxVector3(c.x - r, c.y - r, c.z - r), zokxVector3(c.x + r, c.y + r, c.z + r));
}

void BVSphere::Set(const zokxVector3& centre, const zokxVector3& move, float radius) {
  sphere_.centre = centre;
  sphere_.radius = radius;
  move_ = move;
  MarkShapeChanged();
}

// ---- BVPolygon

void BVPolygon::GetBoundingSphere(kxSphere& out) const {
  if (mesh_ != nullptr) SetSphereAroundBox(out, mesh_->GetGridMin(), mesh_->GetGridMax());
}

void BVPolygon::GetAABB(kxAabb& out) const {
  if (mesh_ != nullptr) SetBox(out, mesh_->GetGridMin(), mesh_->GetGridMax());
}

// ---- BVStage

bool BVStage::GetUnionBox(zokxVector3& min, zokxVector3& max) const {
  if (parts_ == nullptr) return false;
  min.Set(kFloatMax, kFloatMax, kFloatMax);
  max.Set(-kFloatMax, -kFloatMax, -kFloatMax);
  for (const kxStageCollisionBase* part : *parts_) {
    if (part == nullptr) continue;
    const kxCollisionPolygon* mesh = part->GetPolygon();
    if (mesh == nullptr) continue;
    zokxVector3::Min(min, min, mesh->GetGridMin());
    zokxVector3::Max(max, max, mesh->GetGridMax());
  }
  return true;
}

void BVStage::GetBoundingSphere(kxSphere& out) const {
  zokxVector3 min, max;
  if (GetUnionBox(min, max)) SetSphereAroundBox(out, min, max);
}

void BVStage::GetAABB(kxAabb& out) const {
  zokxVector3 min, max;
  if (GetUnionBox(min, max)) SetBox(out, min, max);
}

// ---- BVPlane

void BVPlane::GetBoundingSphere(kxSphere& out) const {
  out.centre.Set(0.0f, 0.0f, 0.0f);
  out.radius = kFloatMax;
}

void BVPlane::GetAABB(kxAabb& out) const {
  SetBox(out, zokxVector3(-kFloatMax, -kFloatMax, -kFloatMax), zokxVector3(kFloatMax, kFloatMax, kFloatMax));
}

void BVPlane::SetFromPoints(const zokxVector3& p0, const zokxVector3& p1, const zokxVector3& p2) {
  plane_.SetFromPoints(p0, p1, p2);
  MarkShapeChanged();
}

// ---- BVObb

void BVObb::GetBoundingSphere(kxSphere& out) const {
  out.centre = obb_.centre;
  const zokxVector3& x = obb_.axisX;
  const zokxVector3& y = obb_.axisY;
  const zokxVector3& z = obb_.axisZ;
  const zokxVector3 diagonal(obb_.hx * x.x + obb_.hy * y.x + obb_.hz * z.x,
                             obb_.hx * x.y + obb_.hy * y.y + obb_.hz * z.y,
                             obb_.hx * x.z + obb_.hy * y.z + obb_.hz * z.z);
  out.radius = diagonal.Length();
}

void BVObb::GetAABB(kxAabb& out) const {
  zokxVector3 min(kFloatMax, kFloatMax, kFloatMax);
  zokxVector3 max(-kFloatMax, -kFloatMax, -kFloatMax);
  for (int i = 0; i < 8; ++i) {
    const zokxVector3 corner = obb_.GetCorner(i);
    zokxVector3::Min(min, min, corner);
    zokxVector3::Max(max, max, corner);
  }
  SetBox(out, min, max);
}

void BVObb::SetCenter(const zokxVector3& c) {
  if (zokxVector3::NearlyEquals(c, obb_.centre)) return;
  obb_.centre = c;
  MarkShapeChanged();
}

void BVObb::SetAxes(const zokxVector3& x, const zokxVector3& y, const zokxVector3& z) {
  if (zokxVector3::NearlyEquals(x, obb_.axisX) && zokxVector3::NearlyEquals(y, obb_.axisY) &&
      zokxVector3::NearlyEquals(z, obb_.axisZ)) {
    return;
  }
  obb_.axisX = x;
  obb_.axisY = y;
  obb_.axisZ = z;
  MarkShapeChanged();
}

void BVObb::StoreHalfExtents(float hx, float hy, float hz) {
  obb_.hx = hx;
  obb_.hy = hy;
  obb_.hz = hz;
  obb_.volume = (2.0f * hx) * (2.0f * hy) * (2.0f * hz);
  MarkShapeChanged();
}

void BVObb::SetHalfExtents(float hx, float hy, float hz) {
  if (!ScalarDiffers(hx, obb_.hx) && !ScalarDiffers(hy, obb_.hy) && !ScalarDiffers(hz, obb_.hz)) return;
  StoreHalfExtents(hx, hy, hz);
}

void BVObb::SetHalfExtentsVectorNear(const zokxVector3& v) {
  if (zokxVector3::NearlyEquals(v, zokxVector3(obb_.hx, obb_.hy, obb_.hz))) return;
  StoreHalfExtents(v.x, v.y, v.z);
}

// ---- BVCapsule

void BVCapsule::GetBoundingSphere(kxSphere& out) const {
  out.centre = GetCenter();
  out.radius = GetLength() * 0.5f + capsule_.radius;
}

void BVCapsule::GetAABB(kxAabb& out) const {
  const float r = capsule_.radius;
  zokxVector3 min, max;
  zokxVector3::Min(capsule_.a, min, capsule_.b);
  zokxVector3::Max(capsule_.a, max, capsule_.b);
  SetBox(out, zokxVector3(min.x - r, min.y - r, min.z - r), zokxVector3(max.x + r, max.y + r, max.z + r));
}

void BVCapsule::SetSegment(const zokxVector3& a, const zokxVector3& b, float radius) {
  if (zokxVector3::NearlyEquals(a, capsule_.a) && zokxVector3::NearlyEquals(b, capsule_.b) &&
      !ScalarDiffers(radius, capsule_.radius)) {
    return;
  }
  capsule_.a = a;
  capsule_.b = b;
  capsule_.radius = radius;
  MarkShapeChanged();
}

float BVCapsule::GetLength() const {
  zokxVector3 d;
  return zokxVector3::Sub(capsule_.b, d, capsule_.a).Length();
}

zokxVector3 BVCapsule::GetCenter() const {
  return zokxVector3((capsule_.a.x + capsule_.b.x) * 0.5f, (capsule_.a.y + capsule_.b.y) * 0.5f,
                     (capsule_.a.z + capsule_.b.z) * 0.5f);
}

bool BVCapsule::Overlaps(const BVCapsule& other) const {
  // Closest points of segments p1 + s d1 and p2 + t d2, s and t in 0..1.
  const zokxVector3& p1 = capsule_.a;
  const zokxVector3& p2 = other.capsule_.a;
  zokxVector3 d1, d2, r;
  zokxVector3::Sub(capsule_.b, d1, p1);
  zokxVector3::Sub(other.capsule_.b, d2, p2);
  zokxVector3::Sub(p1, r, p2);
  const float a = zokxVector3::Dot(d1, d1);
  const float e = zokxVector3::Dot(d2, d2);
  const float f = zokxVector3::Dot(d2, r);
  float s = 0.0f;
  float t = 0.0f;
  if (a <= kEpsilon && e <= kEpsilon) {
    // Both are points: compare the ends directly.
  } else if (a <= kEpsilon) {
    t = Clamp01(f / e);
  } else {
    const float c = zokxVector3::Dot(d1, r);
    if (e <= kEpsilon) {
      s = Clamp01(-c / a);
    } else {
      const float b = zokxVector3::Dot(d1, d2);
      const float denom = a * e - b * b;
      s = denom != 0.0f ? Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = Clamp01(-c / a);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = Clamp01((b - c) / a);
      }
    }
  }
  const zokxVector3 c1(p1.x + d1.x * s, p1.y + d1.y * s, p1.z + d1.z * s);
  const zokxVector3 c2(p2.x + d2.x * t, p2.y + d2.y * t, p2.z + d2.z * t);
  zokxVector3 d;
  const float reach = capsule_.radius + other.capsule_.radius;
  return zokxVector3::Sub(c1, d, c2).LengthSquared() <= reach * reach;
}

// ---- BVCylinder

void BVCylinder::GetBoundingSphere(kxSphere& out) const {
  out.centre = cylinder_.centre;
  out.radius = std::sqrt(cylinder_.length * cylinder_.length + cylinder_.radius * cylinder_.radius);
}

void BVCylinder::GetAABB(kxAabb& out) const {
  const zokxVector3& c = cylinder_.centre;
  const float r = cylinder_.radius;
  const float h = cylinder_.length * 0.5f;
  SetBox(out, zokxVector3(c.x - r, c.y - r, c.z - h), zokxVector3(c.x + r, c.y + r, c.z + h));
}

void BVCylinder::SetPosition(const zokxVector3& p) {
  const float h = heightParam_ * 0.5f;
  const zokxVector3 bottom(p.x, p.y, p.z - h);
  const zokxVector3 top(p.x, p.y, p.z + h);
  if (zokxVector3::NearlyEquals(bottom, cylinder_.start) && zokxVector3::NearlyEquals(top, cylinder_.end)) return;
  cylinder_.Set(bottom, top);
  MarkShapeChanged();
}

void BVCylinder::SetRadius(float r) {
  if (r == radiusParam_) return;
  radiusParam_ = r;
  cylinder_.radius = r;
  MarkShapeChanged();
}

void BVCylinder::SetHeight(float h) {
  if (h == heightParam_) return;
  heightParam_ = h;
  MarkShapeChanged();
}

#include "math/zokxmathutil.h"

#include "math/zokxmatrix.h"

#include <cmath>

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kSteps = 1048576.0f;  // 2^20 steps per turn
}  // namespace

float zokxWrapAngle(float angle) {
  const unsigned k = static_cast<unsigned>(zokxTruncToInt((angle + kPi) * kSteps / kTwoPi)) & 0xFFFFFu;
  return static_cast<float>(k) * kTwoPi / kSteps - kPi;
}

zokxPlane& zokxPlane::FromPoints(zokxPlane& plane, const zokxVector3& p0, const zokxVector3& p1,
                                 const zokxVector3& p2) {
  zokxVector3 e1, e2, n;
  zokxVector3::Sub(p1, e1, p0);
  zokxVector3::Sub(p2, e2, p0);
  zokxVector3::Cross(e1, n, e2);
  if (n.LengthSquared() > 1.1920929e-7f) {
    zokxVector3::Normalized(n, n);
  } else {
    n = zokxVector3::UnitZ();
  }
  plane.normal = n;
  plane.origin = p0;
  plane.distance = -zokxVector3::Dot(n, p0);
  return plane;
}

void zokxTreeNode::AppendChild(zokxTreeNode& node, zokxTreeNode& child) {
  if (!node.child) {
    node.child = &child;
    child.parent = &node;
    return;
  }
  zokxTreeNode* n = node.child->next;
  child.next = n;
  child.prev = n->prev;
  child.parent = n->parent;
  n->prev->next = &child;
  n->prev = &child;
}

zokxMatrix44& zokxMatrix44::FromTwoFrames(zokxMatrix44& out, const zokxVector3& p, const zokxVector3& q,
                                          const zokxVector3& r, const zokxVector3& s) {
  // Normalises when the length exceeds 1e-6, otherwise (1, 0, 0): the Normalize rule.
  zokxVector3 c1, c2, t;
  zokxVector3::Cross(r, c1, p);
  c1.Normalize();
  const zokxMatrix33 m1(c1.x, c1.y, c1.z, r.x, r.y, r.z, p.x, p.y, p.z);
  zokxVector3::Cross(s, c2, q);
  c2.Normalize();
  zokxVector3::Cross(q, t, c2);
  t.Normalize();
  const zokxMatrix33 m2 = zokxMatrix33::FromColumns(c2, t, q);
  zokxMatrix33 rot;
  zokxMatrix33::Concat(m1, rot, m2);  // m2·m1
  zokxVector3 a(rot.m[0][0], rot.m[1][0], rot.m[2][0]);
  zokxVector3 b(rot.m[0][1], rot.m[1][1], rot.m[2][1]);
  zokxVector3 c(rot.m[0][2], rot.m[1][2], rot.m[2][2]);
  zokxVector3::Orthonormalize(a, b, c);
  out.SetIdentity();
  return FromAxes(out, a, b, c);
}

zokxMatrix44& zokxMatrix44::BasisFromDirection(zokxMatrix44& out, const zokxVector3& direction) {
  out.SetIdentity();
  if (direction.Length() <= 1e-6f) return out;
  zokxVector3 f;
  zokxVector3::Normalized(direction.Negate(), f);
  // Complete with the world up axis, or y when f is nearly vertical.
  const zokxVector3& helper = (f.z > 0.999f || f.z < -0.999f) ? zokxVector3::UnitY() : zokxVector3::UnitZ();
  zokxVector3 u, v;
  zokxVector3::Cross(helper, u, f);
  u.Normalize();
  zokxVector3::Cross(f, v, u);
  out.m[0][0] = f.x;
  out.m[0][1] = f.y;
  out.m[0][2] = f.z;
  out.m[1][0] = u.x;
  out.m[1][1] = u.y;
  out.m[1][2] = u.z;
  out.m[2][0] = v.x;
  out.m[2][1] = v.y;
  out.m[2][2] = v.z;
  return out;
}

bool zokxBox::IntersectsSphere(const zokxPointRadius& sphere) const {
  const float c[3] = {sphere.point.x, sphere.point.y, sphere.point.z};
  const float mn[3] = {lo.x, lo.y, lo.z};
  const float mx[3] = {hi.x, hi.y, hi.z};
  float sum = 0.0f;
  for (int k = 0; k < 3; ++k) {
    const float d = c[k] < mn[k] ? mn[k] - c[k] : (c[k] > mx[k] ? c[k] - mx[k] : 0.0f);
    sum += d * d;
  }
  return sum <= sphere.value * sphere.value;
}

zokxMatrix44 zokxLookAtView(const zokxVector3& eye, const zokxVector3& back, const zokxVector3& up) {
  const auto dot = [](const zokxVector3& a, const zokxVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
  const auto cross = [](const zokxVector3& a, const zokxVector3& b) {
    return zokxVector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
  };
  const auto normalised = [&dot](const zokxVector3& v) {
    const float l = std::sqrt(dot(v, v));
    return l > 0.0f ? zokxVector3(v.x / l, v.y / l, v.z / l) : v;
  };
  const zokxVector3 z = normalised(back);
  const zokxVector3 x = normalised(cross(up, z));
  const zokxVector3 y = cross(z, x);
  zokxMatrix44 v;
  const zokxVector3 axes[3] = {x, y, z};
  for (int r = 0; r < 3; ++r) {
    v.m[r][0] = axes[r].x;
    v.m[r][1] = axes[r].y;
    v.m[r][2] = axes[r].z;
    v.m[r][3] = -dot(axes[r], eye);
  }
  return v;
}

#include "math/zokxsegmentsphere.h"

#include <cmath>

namespace {
struct V3 {
  float x, y, z;
};
V3 Sub(const zokxVector4& a, const zokxVector4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Dot(const V3& a, const V3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
}  // namespace

uint8_t IntersectSegmentSphereV4(const zokxVector4& p, float r, const zokxVector4& q, const zokxVector4& rEnd,
                                 zokxVector4& x) {
  const V3 qp = Sub(q, p);
  const float c = std::sqrt(Dot(qp, qp));
  if (r > c) {
    const V3 rp = Sub(rEnd, p);
    const float len = std::sqrt(Dot(rp, rp));
    if (len != 0.0f && c != 0.0f) {
      x = zokxVector4(p.x + r * rp.x / len, p.y + r * rp.y / len, p.z + r * rp.z / len, 1.0f);
    } else {
      x = q;
    }
    return 1;
  }
  const V3 d = Sub(rEnd, q);
  const float dd = Dot(d, d);
  if (!(dd > 0.0f)) {
    x = zokxVector4(0.0f, 0.0f, 0.0f, 1.0f);
    return 0;
  }
  const float dl = std::sqrt(dd);
  const V3 u{d.x / dl, d.y / dl, d.z / dl};
  const float e = Dot(u, qp);
  const float f = e * e - c * c + r * r;
  if (f < 0.0f) return 0;
  const V3 pq = Sub(p, q);
  const float h = Dot(pq, d);
  if (!(h >= 0.0f)) return 0;
  uint8_t code;
  if (h >= dd) {
    const V3 rp = Sub(rEnd, p);
    if (!(r * r > Dot(rp, rp))) return 0;
    code = 2;
  } else {
    if (!(r * r > Dot(pq, pq) - h * h / dd)) return 0;
    code = 3;
  }
  const float t = -e - std::sqrt(f);
  x = zokxVector4(q.x + u.x * t, q.y + u.y * t, q.z + u.z * t, 1.0f);
  return code;
}

uint8_t IntersectSegmentSphere(const zokxVector3& centre, float radius, const zokxVector3& start,
                               const zokxVector3& end, zokxVector3& contact) {
  zokxVector4 x(0.0f, 0.0f, 0.0f, 1.0f);
  const uint8_t code =
      IntersectSegmentSphereV4(zokxVector4(centre, 1.0f), radius, zokxVector4(start, 1.0f), zokxVector4(end, 1.0f), x);
  contact = code != 0 ? zokxVector3(x.x, x.y, x.z) : zokxVector3(0.0f, 0.0f, 0.0f);
  return code;
}

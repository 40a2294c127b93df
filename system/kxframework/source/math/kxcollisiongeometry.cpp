// The collision routines, and the shapes' own sweeps and containment tests.
#include "math/kxcollisiongeometry.h"

#include <algorithm>
#include <cmath>

#include "kxstagecollisionbase.h"
#include "math/kxcollisionpolygon.h"
#include "model/zokxchunkmodelhit.h"
#include "model/zokxhitmodel.h"

namespace {

constexpr float kEpsilon = 1.1920929e-7f;

zokxVector3 Sub(const zokxVector3& a, const zokxVector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
zokxVector3 Add(const zokxVector3& a, const zokxVector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
zokxVector3 Scale(const zokxVector3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float Dot(const zokxVector3& a, const zokxVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
zokxVector3 Cross(const zokxVector3& a, const zokxVector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Square roots in double precision.
float Sqrt(float v) { return static_cast<float>(std::sqrt(static_cast<double>(v))); }

// Edge test of a point in the triangle's plane: > 0 inside of edge p -> q.
float EdgeSide(const zokxVector3& p, const zokxVector3& q, const zokxVector3& x, const zokxVector3& n) {
  return Dot(Cross(Sub(q, p), Sub(x, p)), n);
}

// The first edge of the triangle (v0 -> v1, v1 -> v2, v2 -> v0) that x lies
// outside of, or -1 when x is inside all three.
int FirstOutsideEdge(const kxTriangle& t, const zokxVector3& x) {
  if (EdgeSide(t.v0, t.v1, x, t.normal) <= 0.0f) return 0;
  if (EdgeSide(t.v1, t.v2, x, t.normal) <= 0.0f) return 1;
  if (EdgeSide(t.v2, t.v0, x, t.normal) <= 0.0f) return 2;
  return -1;
}

void EdgeEnds(const kxTriangle& t, int edge, zokxVector3& p, zokxVector3& q) {
  const zokxVector3* v[3] = {&t.v0, &t.v1, &t.v2};
  p = *v[edge];
  q = *v[(edge + 1) % 3];
}

const kxTriangleFilter& DefaultFilter() {
  static const kxTriangleFilter filter;
  return filter;
}

// Inserts a hit into a time-ordered list: the count rises while below 7;
// at equal time 0 the hit nearer the sphere's start goes first, at other
// equal times the earlier hit stays first; a hit later than all eight is
// dropped.
void InsertHit(kxCollisionHitList* list, const kxCollisionHitPoint& hit, const zokxVector3& start) {
  if (list->count < kxCollisionHitList::kMaxCount) ++list->count;
  const float nearness = Sub(hit.point, start).LengthSquared();
  int j = 0;
  for (; j < kxCollisionHitList::kEntryCount; ++j) {
    const kxCollisionHitPoint& e = list->entries[j];
    if (e.time < 0.0f || e.time > hit.time) break;
    if (e.time == hit.time && hit.time == 0.0f && nearness < Sub(e.point, start).LengthSquared()) break;
  }
  if (j == kxCollisionHitList::kEntryCount) return;
  for (int k = kxCollisionHitList::kEntryCount - 1; k > j; --k) list->entries[k] = list->entries[k - 1];
  list->entries[j] = hit;
}

bool PartTakesPart(const kxStageCollisionBase* part) {
  return part != nullptr && part->enabled != 0 && part->GetPolygon() != nullptr;
}

// Separating axes of two boxes: true when one of the fifteen axes separates
// them.
bool ObbSeparated(const kxObb& a, const kxObb& b) {
  const zokxVector3 t = Sub(a.centre, b.centre);
  const zokxVector3 ax[3] = {a.axisX, a.axisY, a.axisZ};
  const zokxVector3 bx[3] = {b.axisX, b.axisY, b.axisZ};
  const zokxVector3 s[3] = {Scale(a.axisX, a.hx), Scale(a.axisY, a.hy), Scale(a.axisZ, a.hz)};
  const zokxVector3 u[3] = {Scale(b.axisX, b.hx), Scale(b.axisY, b.hy), Scale(b.axisZ, b.hz)};
  for (int i = 0; i < 3; ++i) {
    const float r = std::fabs(Dot(s[i], ax[i])) + std::fabs(Dot(ax[i], u[0])) + std::fabs(Dot(ax[i], u[1])) +
                    std::fabs(Dot(ax[i], u[2]));
    if (std::fabs(Dot(t, ax[i])) > r) return true;
  }
  for (int j = 0; j < 3; ++j) {
    const float r = std::fabs(Dot(bx[j], s[0])) + std::fabs(Dot(bx[j], s[1])) + std::fabs(Dot(bx[j], s[2])) +
                    std::fabs(Dot(u[j], bx[j]));
    if (std::fabs(Dot(t, bx[j])) > r) return true;
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const zokxVector3 l = Cross(ax[i], bx[j]);
      float r = 0.0f;
      for (int k = 0; k < 3; ++k) {
        if (k != i) r += std::fabs(Dot(l, s[k]));
        if (k != j) r += std::fabs(Dot(l, u[k]));
      }
      if (std::fabs(Dot(t, l)) > r) return true;
    }
  }
  return false;
}

}  // namespace

// ---- shapes ----------------------------------------------------------------

float kxSphere::SweepSphere(const kxSphere& a, const zokxVector3& moveA, const kxSphere& b, const zokxVector3& moveB) {
  const zokxVector3 q = Sub(a.centre, b.centre);
  const float sum = a.radius + b.radius;
  const float rr = sum * sum;
  const float qq = q.LengthSquared();
  if (qq <= rr) return 0.0f;
  const zokxVector3 v = Sub(moveA, moveB);
  const float c = Dot(v, q);
  if (c >= 0.0f) return -1.0f;
  const float d = v.LengthSquared();
  if (d == 0.0f) return -1.0f;
  const zokxVector3 p = c <= -d ? Add(q, v) : Sub(q, Scale(v, c / d));
  if (p.LengthSquared() > rr) return -1.0f;
  return (-c - Sqrt(std::max(c * c - (qq - rr) * d, 0.0f))) / d;
}

float kxSphere::SweepCapsule(const zokxVector3& move, const kxCapsule& capsule, const zokxVector3& capsuleMove) const {
  return SweepCapsule(move, capsule.a, capsule.b, capsule.radius, capsuleMove);
}

float kxSphere::SweepCapsule(const zokxVector3& move, const kxCylinder& segment, const zokxVector3& segmentMove) const {
  return SweepCapsule(move, segment.start, segment.end, segment.radius, segmentMove);
}

float kxSphere::SweepCapsule(const zokxVector3& move, const zokxVector3& a, const zokxVector3& b, float capsuleRadius,
                             const zokxVector3& capsuleMove) const {
  const zokxVector3 q = Sub(b, a);
  const zokxVector3 s = Sub(centre, a);
  const zokxVector3 v = Sub(move, capsuleMove);
  const float alpha = Dot(q, s), beta = Dot(q, v), gamma = alpha + beta, d = Dot(q, q);
  if ((alpha < 0.0f && gamma < 0.0f) || d <= 0.0f || (alpha > d && gamma > d)) return -1.0f;
  // Motion and offset across the axis.
  const zokxVector3 vp = Sub(v, Scale(q, beta / d));
  const zokxVector3 sp = Sub(s, Scale(q, alpha / d));
  const float f = Dot(vp, sp);
  if (f >= 0.0f) return -1.0f;
  const float g = vp.LengthSquared();
  if (g == 0.0f) return -1.0f;
  const zokxVector3 p = f <= -g ? Add(sp, vp) : Sub(sp, Scale(vp, f / g));
  const float m = radius + capsuleRadius;
  if (p.LengthSquared() > m * m) return -1.0f;
  const float root = Sqrt(std::max(f * f - (sp.LengthSquared() - m * m) * g, 0.0f));
  const float tIn = (-f - root) / g;
  const float tOut = (root - f) / g;
  // Times during which the axial position lies between the ends.
  float lo, hi;
  if (beta > 0.0f) {
    lo = alpha >= 0.0f ? 0.0f : -alpha / beta;
    hi = d > gamma ? 1.0f : (d - alpha) / beta;
  } else {
    lo = alpha <= d ? 0.0f : (d - alpha) / beta;
    hi = gamma > 0.0f ? 1.0f : -alpha / beta;
  }
  if (lo > tOut || tIn > hi) return -1.0f;
  // The sphere reaches the side once it is both within the radius and
  // between the ends.
  return std::max(tIn, lo);
}

bool kxSphere::IntersectCapsule(const kxCapsule& capsule) const {
  return IntersectCapsule(capsule.a, capsule.b, capsule.radius);
}

bool kxSphere::IntersectCapsule(const kxCylinder& segment) const {
  return IntersectCapsule(segment.start, segment.end, segment.radius);
}

bool kxSphere::IntersectCapsule(const zokxVector3& a, const zokxVector3& b, float capsuleRadius) const {
  const zokxVector3 q = Sub(a, centre);
  const zokxVector3 p = Sub(b, a);
  const float k = Dot(q, p);
  const float pp = p.LengthSquared();
  zokxVector3 toNearest;
  if (k >= 0.0f) {
    toNearest = q;
  } else if (k <= -pp) {
    toNearest = Add(q, p);
  } else {
    if (!(pp > 0.0f)) return false;
    toNearest = Add(q, Scale(p, -k / pp));
  }
  const float r = radius + capsuleRadius;
  return toNearest.LengthSquared() <= r * r;
}

float kxCylinder::Distance(const kxCylinder& other) const {
  const float lowA = std::min(start.z, end.z), highA = std::max(start.z, end.z);
  const float lowB = std::min(other.start.z, other.end.z), highB = std::max(other.start.z, other.end.z);
  const float vertical = lowA >= highB ? lowA - highB : lowB - highA;
  zokxVector3 q = Sub(other.centre, centre);
  q.z = 0.0f;
  const float g = radius + other.radius;
  const float qq = q.LengthSquared();
  const float horizontal = qq >= g * g ? Sqrt(qq) - g : 0.0f;
  return std::max(vertical, horizontal);
}

bool kxObb::ContainsPoint(const zokxVector3& p) const {
  const zokxVector3 d = Sub(p, centre);
  return std::fabs(Dot(d, axisX)) <= hx && std::fabs(Dot(d, axisY)) <= hy && std::fabs(Dot(d, axisZ)) <= hz;
}

bool kxAabb::ContainsPoint(const zokxVector3& p) const {
  return min.x <= p.x && p.x <= max.x && min.y <= p.y && p.y <= max.y && min.z <= p.z && p.z <= max.z;
}

bool kxAabb::ContainsPointOrNaN(const zokxVector3& p) const {
  return !(p.x < min.x) && !(p.x > max.x) && !(p.y < min.y) && !(p.y > max.y) && !(p.z < min.z) && !(p.z > max.z);
}

bool kxAabb::ContainsAabb(const kxAabb& other) const { return ContainsPoint(other.min) && ContainsPoint(other.max); }

bool kxAabb::ContainsTriangle(const kxTriangle& t) const {
  return ContainsPoint(t.v0) && ContainsPoint(t.v1) && ContainsPoint(t.v2);
}

// ---- lists and filters -------------------------------------------------------

void kxCollisionHitList::Clear() {
  count = 0;
  for (kxCollisionHitPoint& e : entries) e = kxCollisionHitPoint{-1.0f, zokxVector3(), nullptr, 0, -1};
}

kxTriangleFilter::~kxTriangleFilter() = default;

void kxTriangleFilter::DebugDraw(const float* /*colour*/) const {}

bool kxTriangleFilter::Accept(const uint32_t attribute[2]) const {
  return (attribute[0] & mask0) != 0 || (attribute[1] & mask1) != 0;
}

// ---- sweeps ------------------------------------------------------------------

bool IntersectSphereTriangle(zokxVector3& point, const kxSphere& sphere, const kxTriangle& triangle) {
  const zokxVector3& n = triangle.normal;
  const float h = Dot(Sub(sphere.centre, triangle.v0), n);
  if (h * h > sphere.radius * sphere.radius) return false;
  point = Sub(sphere.centre, Scale(n, h));
  const int edge = FirstOutsideEdge(triangle, point);
  if (edge < 0) return true;
  zokxVector3 p, q;
  EdgeEnds(triangle, edge, p, q);
  return sphere.IntersectCapsule(p, q, 0.0f);
}

float SweepSphereTriangle(zokxVector3& point, const kxSphere& sphere, const zokxVector3& move,
                          const kxTriangle& triangle) {
  if (IntersectSphereTriangle(point, sphere, triangle)) return 0.0f;
  const zokxVector3& n = triangle.normal;
  const float b = Dot(move, n);
  if (b >= 0.0f) return -1.0f;
  const float h = Dot(Sub(sphere.centre, triangle.v0), n);
  // Already at or across the plane beside the triangle, or not reaching it.
  if (sphere.radius > h || h + b > sphere.radius) return -1.0f;
  const float t = (h - sphere.radius) / -b;
  const zokxVector3 p = Sub(Add(sphere.centre, Scale(move, t)), Scale(n, sphere.radius));
  point = p;
  const int edge = FirstOutsideEdge(triangle, p);
  if (edge < 0) return t;
  zokxVector3 e0, e1;
  EdgeEnds(triangle, edge, e0, e1);
  const zokxVector3 still(0.0f, 0.0f, 0.0f);
  float te = sphere.SweepCapsule(move, e0, e1, 0.0f, still);
  if (te >= 0.0f) return te;
  te = kxSphere::SweepSphere(sphere, move, kxSphere(e0, 0.0f), still);
  if (te >= 0.0f) return te;
  te = kxSphere::SweepSphere(sphere, move, kxSphere(e1, 0.0f), still);
  if (te >= 0.0f) return te;
  return -1.0f;
}

float SweepSphereMesh(kxCollisionHitList* list, const kxSphere& sphere, const zokxVector3& move,
                      const kxCollisionPolygon* mesh, const kxTriangleFilter* filter) {
  list->Clear();
  if (mesh == nullptr) return -1.0f;
  const kxTriangleFilter& accept = filter != nullptr ? *filter : DefaultFilter();
  const zokxVector3& c = sphere.centre;
  const zokxVector3 end = Add(c, move);
  const float grow = sphere.radius + 1.0f;
  const zokxVector3 lo(std::min(c.x, end.x) - grow, std::min(c.y, end.y) - grow, std::min(c.z, end.z) - grow);
  const zokxVector3 hi(std::max(c.x, end.x) + grow, std::max(c.y, end.y) + grow, std::max(c.z, end.z) + grow);
  int32_t x0, y0, z0, x1, y1, z1;
  if (!mesh->GetCellRange(lo, hi, x0, y0, z0, x1, y1, z1)) return list->entries[0].time;
  for (int32_t x = x0; x <= x1; ++x) {
    for (int32_t y = y0; y <= y1; ++y) {
      for (int32_t z = z0; z <= z1; ++z) {
        const int32_t n = mesh->GetCellTriangleCount(x, y, z);
        for (int32_t k = 0; k < n; ++k) {
          const kxTriangle* tri = mesh->GetCellTriangle(x, y, z, k);
          if (!accept.Accept(tri->attribute)) continue;
          zokxVector3 p;
          const float t = SweepSphereTriangle(p, sphere, move, *tri);
          if (t < 0.0f) continue;
          InsertHit(list, kxCollisionHitPoint{t, p, tri, mesh->GetReserved(), mesh->GetId()}, c);
        }
      }
    }
  }
  return list->entries[0].time;
}

float SweepSphereStage(kxCollisionHitList* list, const kxSphere& sphere, const zokxVector3& move,
                       const kxStagePartList& parts, const kxTriangleFilter* filter) {
  list->Clear();
  for (const kxStageCollisionBase* part : parts) {
    if (!PartTakesPart(part)) continue;
    kxCollisionHitList found;
    SweepSphereMesh(&found, sphere, move, part->GetPolygon(), filter);
    const kxCollisionHitList sofar = *list;
    list->Clear();
    int32_t i = 0, j = 0, n = 0;
    while (n < kxCollisionHitList::kEntryCount && (i < sofar.count || j < found.count)) {
      if (j >= found.count || (i < sofar.count && sofar.entries[i].time <= found.entries[j].time)) {
        list->entries[n++] = sofar.entries[i++];
      } else {
        list->entries[n++] = found.entries[j++];
      }
    }
    list->count = n;
  }
  return list->entries[0].time;
}

float SweepSphereHitModels(kxCollisionHitList* list, const kxSphere& sphere, const zokxVector3& move,
                           const kxHitModelList* models, const kxTriangleFilter* filter) {
  list->Clear();
  if (models == nullptr) return -1.0f;
  const kxTriangleFilter& accept = filter != nullptr ? *filter : DefaultFilter();
  auto overlaps = [](const float* min, const float* max, const zokxVector3& lo, const zokxVector3& hi) {
    return min[0] <= hi.x && lo.x <= max[0] && min[1] <= hi.y && lo.y <= max[1] && min[2] <= hi.z && lo.z <= max[2];
  };
  auto divided = [](const float* v) { return zokxVector3(v[0] / v[3], v[1] / v[3], v[2] / v[3]); };
  for (const zokxHitModel* model : *models) {
    if (model == nullptr || model->enabled == 0 || model->data == nullptr) continue;
    const zokxMatrix44& world = model->world;
    zokxVector3 centre, localMove;
    if (model->usesTransform != 0) {
      const float c4[4] = {sphere.centre.x, sphere.centre.y, sphere.centre.z, 1.0f};
      centre = TransformHitPoint(model->worldToModel, c4);
      // The move turns by the inverse of the world matrix's rotation, built
      // from its normalised x and y axes and their cross product.
      zokxVector3 ax(world.m[0][0], world.m[1][0], world.m[2][0]);
      zokxVector3 ay(world.m[0][1], world.m[1][1], world.m[2][1]);
      ax.Normalize();
      ay.Normalize();
      const zokxVector3 az = Cross(ax, ay);
      localMove = zokxVector3(Dot(ax, move), Dot(ay, move), Dot(az, move));
    } else {
      centre = Sub(sphere.centre, world.GetTranslation());
      localMove = move;
    }
    const kxSphere local(centre, sphere.radius);
    const zokxVector3 reach(std::fabs(localMove.x) + sphere.radius, std::fabs(localMove.y) + sphere.radius,
                            std::fabs(localMove.z) + sphere.radius);
    const zokxVector3 lo = Sub(centre, reach), hi = Add(centre, reach);
    const zokxModelHitData& data = *model->data;
    if (!overlaps(data.minimum, data.maximum, lo, hi)) continue;
    for (uint32_t g = 0; g < data.partCount; ++g) {
      const zokxModelHitGroup& group = data.parts[g];
      if (!overlaps(group.minimum, group.maximum, lo, hi)) continue;
      for (uint32_t k = 0; k < group.triangleCount; ++k) {
        const zokxModelHitTriangle& hit = group.triangles[k];
        kxTriangle tri;
        tri.attribute[0] = hit.attribute;
        tri.attribute[1] = static_cast<uint32_t>(hit.attribute2);
        if (!overlaps(hit.minimum, hit.maximum, lo, hi) || !accept.Accept(tri.attribute)) continue;
        tri.v0 = divided(hit.v0);
        tri.v1 = divided(hit.v1);
        tri.v2 = divided(hit.v2);
        tri.normal = divided(hit.normal);
        zokxVector3 p;
        const float t = SweepSphereTriangle(p, local, localMove, tri);
        if (!(t >= 0.0f && t < 1.0f)) continue;
        const float p4[4] = {p.x, p.y, p.z, 1.0f};
        // Rigid placements keep distances, so ties are ordered in world space.
        InsertHit(list, kxCollisionHitPoint{t, TransformHitPoint(world, p4), nullptr, 0, -1}, sphere.centre);
      }
    }
  }
  return list->entries[0].time;
}

float SweepSpherePlane(zokxVector3& point, const kxSphere& sphere, const zokxVector3& move, const kxPlane& plane) {
  const zokxVector3& n = plane.normal;
  const float s = Dot(n, sphere.centre) + plane.distance;
  if (std::fabs(s) <= sphere.radius) {
    point = sphere.centre;
    return 0.0f;
  }
  const float b = Dot(n, move);
  if (b * s >= 0.0f) return -1.0f;
  const float rho = s > 0.0f ? sphere.radius : -sphere.radius;
  const float t = (rho - s) / b;
  point = Sub(Add(sphere.centre, Scale(move, t)), Scale(n, sphere.radius));
  return t;
}

float SweepPointSphere(const zokxVector3& a, const zokxVector3& b, const kxSphere& sphere) {
  return kxSphere::SweepSphere(sphere, zokxVector3(0.0f, 0.0f, 0.0f), kxSphere(a, 0.0f), Sub(b, a));
}

float IntersectObbSphere(zokxVector3& point, const kxSphere& sphere, const kxObb& box) {
  const zokxVector3 d = Sub(sphere.centre, box.centre);
  zokxVector3 p = box.centre;
  p = Add(p, Scale(box.axisX, std::clamp(Dot(d, box.axisX), -box.hx, box.hx)));
  p = Add(p, Scale(box.axisY, std::clamp(Dot(d, box.axisY), -box.hy, box.hy)));
  p = Add(p, Scale(box.axisZ, std::clamp(Dot(d, box.axisZ), -box.hz, box.hz)));
  if (Sub(p, sphere.centre).LengthSquared() > sphere.radius * sphere.radius) return -1.0f;
  point = p;
  return 0.0f;
}

bool IntersectObbObb(const kxObb& a, const kxObb& b) { return !ObbSeparated(a, b); }

bool IntersectObbSegment(const kxObb& box, const zokxVector3& mid, const zokxVector3& dir, float halfLength) {
  const zokxVector3 w = Sub(mid, box.centre);
  const zokxVector3 e[3] = {box.axisX, box.axisY, box.axisZ};
  const float h[3] = {box.hx, box.hy, box.hz};
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(Dot(w, e[i])) > std::fabs(Dot(dir, e[i])) * halfLength + h[i]) return false;
  }
  const zokxVector3 k = Cross(dir, w);
  const float ux = std::fabs(Dot(dir, e[0])), uy = std::fabs(Dot(dir, e[1])), uz = std::fabs(Dot(dir, e[2]));
  if (std::fabs(Dot(k, e[0])) > uy * h[2] + uz * h[1]) return false;
  if (std::fabs(Dot(k, e[1])) > ux * h[2] + uz * h[0]) return false;
  if (std::fabs(Dot(k, e[2])) > ux * h[1] + uy * h[0]) return false;
  return true;
}

int32_t IntersectSegmentPlane(zokxVector3* point, const zokxVector3& a, const zokxVector3& b, const kxPlane& plane) {
  const zokxVector3 dir = Sub(b, a);
  const float dn = Dot(dir, plane.normal);
  if (dn < kEpsilon || std::fabs(dn) < kEpsilon) return -1;
  const float t = (Dot(plane.normal, plane.origin) - Dot(plane.normal, a)) / dn;
  if (point != nullptr) *point = Add(a, Scale(dir, t));
  return t >= 0.0f && t <= 1.0f ? 1 : -1;
}

bool IntersectSegmentStage(kxCollisionHitList* list, const zokxVector3& a, const zokxVector3& b,
                           const kxStagePartList& parts, const kxTriangleFilter* filter) {
  list->Clear();
  const kxTriangleFilter& accept = filter != nullptr ? *filter : DefaultFilter();
  const zokxVector3 lo(std::min(a.x, b.x) - 1.0f, std::min(a.y, b.y) - 1.0f, std::min(a.z, b.z) - 1.0f);
  const zokxVector3 hi(std::max(a.x, b.x) + 1.0f, std::max(a.y, b.y) + 1.0f, std::max(a.z, b.z) + 1.0f);
  const zokxVector3 ab = Sub(b, a);
  bool any = false;
  for (const kxStageCollisionBase* part : parts) {
    if (!PartTakesPart(part)) continue;
    const kxCollisionPolygon* mesh = part->GetPolygon();
    int32_t x0, y0, z0, x1, y1, z1;
    if (!mesh->GetCellRange(lo, hi, x0, y0, z0, x1, y1, z1)) continue;
    for (int32_t x = x0; x <= x1; ++x) {
      for (int32_t y = y0; y <= y1; ++y) {
        for (int32_t z = z0; z <= z1; ++z) {
          const int32_t n = mesh->GetCellTriangleCount(x, y, z);
          for (int32_t k = 0; k < n; ++k) {
            const kxTriangle* tri = mesh->GetCellTriangle(x, y, z, k);
            if (!accept.Accept(tri->attribute)) continue;
            const float e = Dot(ab, tri->normal);
            if (e >= 0.0f) continue;
            const float h = Dot(Sub(a, tri->v0), tri->normal);
            if (h < 0.0f || std::fabs(h) > std::fabs(e)) continue;
            const float tau = std::fabs(h) / std::fabs(e);
            const zokxVector3 x2 = Add(a, Scale(ab, tau));
            if (!IsPointInsideEdge(tri->v1, tri->v0, tri->normal, x2) ||
                !IsPointInsideEdge(tri->v2, tri->v1, tri->normal, x2) ||
                !IsPointInsideEdge(tri->v0, tri->v2, tri->normal, x2))
              continue;
            any = true;
            // Seven hits take entries 0-6; later ones overwrite entry 7.
            if (list->count < kxCollisionHitList::kEntryCount) {
              list->entries[list->count] = kxCollisionHitPoint{tau, x2, tri, 0, -1};
              if (list->count < kxCollisionHitList::kMaxCount) ++list->count;
            }
          }
        }
      }
    }
  }
  if (!any) return false;
  std::stable_sort(list->entries, list->entries + list->count,
                   [](const kxCollisionHitPoint& l, const kxCollisionHitPoint& r) { return l.time < r.time; });
  return true;
}

bool IntersectCapsuleMesh(const kxCapsule& capsule, const kxCollisionPolygon* mesh, const kxTriangleFilter* filter) {
  kxCollisionHitList list;
  const kxSphere fromA(capsule.a, capsule.radius);
  if (SweepSphereMesh(&list, fromA, Sub(capsule.b, capsule.a), mesh, filter) >= 0.0f) return true;
  const kxSphere fromB(capsule.b, capsule.radius);
  return SweepSphereMesh(&list, fromB, Sub(capsule.a, capsule.b), mesh, filter) >= 0.0f;
}

bool IntersectCapsuleStage(const kxCapsule& capsule, const kxStagePartList& parts, const kxTriangleFilter* filter) {
  for (const kxStageCollisionBase* part : parts) {
    if (PartTakesPart(part) && IntersectCapsuleMesh(capsule, part->GetPolygon(), filter)) return true;
  }
  return false;
}

bool IsPointInsideEdge(const zokxVector3& p, const zokxVector3& q, const zokxVector3& n, const zokxVector3& x) {
  return Dot(Cross(Sub(p, q), Sub(x, p)), n) >= 0.0f;
}

bool IsPointInView(const zokxMatrix44& clip, const zokxVector3& point) {
  float r[4];
  for (int i = 0; i < 4; ++i) {
    r[i] = clip.m[i][0] * point.x + clip.m[i][1] * point.y + clip.m[i][2] * point.z + clip.m[i][3];
  }
  for (int i = 0; i < 3; ++i) {
    const float v = r[i] / r[3];
    if (!(v >= -1.0f && v <= 1.0f)) return false;
  }
  return true;
}

bool IsAabbInView(const zokxMatrix44& clip, const kxAabb& box) {
  for (int i = 0; i < 8; ++i) {
    const zokxVector3 corner((i & 1) != 0 ? box.max.x : box.min.x, (i & 2) != 0 ? box.max.y : box.min.y,
                             (i & 4) != 0 ? box.max.z : box.min.z);
    if (!IsPointInView(clip, corner)) return false;
  }
  return true;
}

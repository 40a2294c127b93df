#include "math/kxshapepairtests.h"

#include <algorithm>
#include <cmath>

#include "kxstagecollisionbase.h"
#include "math/kxboundingvolume.h"
#include "math/kxcollisioncontact.h"
#include "math/kxcollisionpolygon.h"

namespace {

constexpr float kEpsilon = 1.1920929e-7f;

zokxVector3 Sub(const zokxVector3& a, const zokxVector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
zokxVector3 Add(const zokxVector3& a, const zokxVector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
zokxVector3 Scale(const zokxVector3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
zokxVector3 Neg(const zokxVector3& a) { return {-a.x, -a.y, -a.z}; }
float Dot(const zokxVector3& a, const zokxVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// d normalised, or (1, 0, 0) for a zero vector.
zokxVector3 UnitOrX(const zokxVector3& d) {
  const float len2 = d.LengthSquared();
  if (len2 == 0.0f) return {1.0f, 0.0f, 0.0f};
  const float len = static_cast<float>(std::sqrt(static_cast<double>(len2)));
  return Scale(d, 1.0f / len);
}

// Fills what a test owns in a record; the hit list is cleared.
void Fill(kxCollisionContact* r, float value, const zokxVector3& normal, const zokxVector3& otherNormal,
          const zokxVector3& point) {
  r->value = value;
  r->distance = -1.0f;
  r->otherSubPart[0] = r->otherSubPart[1] = 0;
  r->ownSubPart[0] = r->ownSubPart[1] = 0;
  r->normal = normal;
  r->otherNormal = otherNormal;
  r->point = point;
  r->hits.Clear();
}

template <class T>
T* As(Component* c, int32_t kind) {
  return c != nullptr && c->GetShapeKind() == kind ? static_cast<T*>(c) : nullptr;
}

// The named test with the sides swapped, so each record still describes its
// own component.
template <kxShapePairTestFn F>
float Mirror(Component* a, Component* b, kxCollisionContact* ra, kxCollisionContact* rb) {
  return F(b, a, rb, ra);
}

// A sphere swept into a mesh (polygon or stage): the sphere's record keeps
// the sweep's hits.
float SphereIntoMesh(BVSphere* sphere, float t, kxCollisionContact* sphereRecord, kxCollisionContact* meshRecord) {
  const zokxVector3 p = Add(sphere->GetCenter(), Scale(sphere->GetMove(), t));
  const kxCollisionHitPoint& first = sphereRecord->hits.entries[0];
  const kxTriangle* tri = first.triangle;
  const zokxVector3 n = UnitOrX(Sub(first.point, p));
  const zokxVector3 triNormal = tri != nullptr ? tri->normal : zokxVector3(0.0f, 0.0f, 0.0f);
  const kxCollisionHitList hits = sphereRecord->hits;
  Fill(sphereRecord, t, triNormal, n, first.point);
  sphereRecord->hits = hits;
  Fill(meshRecord, t, n, triNormal, first.point);
  if (tri != nullptr) {
    sphereRecord->otherSubPart[0] = meshRecord->ownSubPart[0] = tri->attribute[0];
    sphereRecord->otherSubPart[1] = meshRecord->ownSubPart[1] = tri->attribute[1];
  }
  return t;
}

}  // namespace

void kxCollisionContact::ClearForTest() {
  otherGroups.Clear();
  otherSubPart[0] = otherSubPart[1] = 0;
  ownSubPart[0] = ownSubPart[1] = 0;
  normal = otherNormal = point = zokxVector3(0.0f, 0.0f, 0.0f);
  hits.Clear();
}

float TestSphereSphere(Component* a, Component* b, kxCollisionContact* ra, kxCollisionContact* rb) {
  BVSphere* sa = As<BVSphere>(a, kShapeSphere);
  BVSphere* sb = As<BVSphere>(b, kShapeSphere);
  if (sa == nullptr || sb == nullptr) return -1.0f;
  const float t = kxSphere::SweepSphere(sa->GetSphere(), sa->GetMove(), sb->GetSphere(), sb->GetMove());
  if (t < 0.0f) return t;
  const zokxVector3 pa = Add(sa->GetCenter(), Scale(sa->GetMove(), t));
  const zokxVector3 pb = Add(sb->GetCenter(), Scale(sb->GetMove(), t));
  const zokxVector3 d = Sub(pb, pa);
  const float len2 = d.LengthSquared();
  if (len2 > 0.0f) {
    const zokxVector3 n = Scale(d, 1.0f / static_cast<float>(std::sqrt(static_cast<double>(len2))));
    Fill(ra, t, Neg(n), n, Add(pa, Scale(n, sa->GetRadius())));
    Fill(rb, t, n, Neg(n), Sub(pb, Scale(n, sb->GetRadius())));
  } else {
    const zokxVector3 x(1.0f, 0.0f, 0.0f);
    Fill(ra, t, x, x, pa);
    Fill(rb, t, x, x, pb);
  }
  return t;
}

float TestPolygonSphere(Component* a, Component* b, kxCollisionContact* ra, kxCollisionContact* rb) {
  BVPolygon* polygon = As<BVPolygon>(a, kShapePolygon);
  BVSphere* sphere = As<BVSphere>(b, kShapeSphere);
  if (polygon == nullptr || sphere == nullptr || polygon->GetPolygon() == nullptr) return -1.0f;
  const float t = SweepSphereMesh(&rb->hits, sphere->GetSphere(), sphere->GetMove(), polygon->GetPolygon());
  if (t < 0.0f) return t;
  return SphereIntoMesh(sphere, t, rb, ra);
}

float TestSphereStage(Component* a, Component* b, kxCollisionContact* ra, kxCollisionContact* rb) {
  BVSphere* sphere = As<BVSphere>(a, kShapeSphere);
  BVStage* stage = As<BVStage>(b, kShapeStage);
  if (sphere == nullptr || stage == nullptr || stage->GetStageCollision() == nullptr) return -1.0f;
  const float t = SweepSphereStage(&ra->hits, sphere->GetSphere(), sphere->GetMove(), *stage->GetStageCollision());
  if (t < 0.0f) return t;
  return SphereIntoMesh(sphere, t, ra, rb);
}

float TestPlaneSphere(Component* a, Component* b, kxCollisionContact* ra, kxCollisionContact* rb) {
  BVPlane* plane = As<BVPlane>(a, kShapePlane);
  BVSphere* sphere = As<BVSphere>(b, kShapeSphere);
  if (plane == nullptr || sphere == nullptr) return -1.0f;
  zokxVector3 p;
  const float t = SweepSpherePlane(p, sphere->GetSphere(), sphere->GetMove(), plane->GetPlane());
  if (t < 0.0f) return t;
  // The sweep also answers planes reached only after this step: no contact.
  if (t > 1.0f) return -1.0f;
  const zokxVector3 n = UnitOrX(Sub(p, sphere->GetCenter()));
  const zokxVector3& m = plane->GetPlane().normal;
  Fill(rb, t, m, n, p);
  Fill(ra, t, n, m, p);
  return t;
}

float TestObbSphere(Component* a, Component* b, kxCollisionContact* ra, kxCollisionContact* rb) {
  BVObb* box = As<BVObb>(a, kShapeObb);
  BVSphere* sphere = As<BVSphere>(b, kShapeSphere);
  if (box == nullptr || sphere == nullptr) return -1.0f;
  zokxVector3 q;
  const float r = IntersectObbSphere(q, sphere->GetSphere(), box->GetObb());
  if (r < 0.0f) return r;
  const zokxVector3 n = UnitOrX(Sub(q, box->GetCenter()));
  Fill(rb, 0.0f, n, Neg(n), q);
  Fill(ra, 0.0f, Neg(n), n, q);
  return 0.0f;
}

float TestObbObb(Component* a, Component* b, kxCollisionContact* ra, kxCollisionContact* rb) {
  BVObb* ba = As<BVObb>(a, kShapeObb);
  BVObb* bb = As<BVObb>(b, kShapeObb);
  if (ba == nullptr || bb == nullptr) return -1.0f;
  const kxObb& oa = ba->GetObb();
  const kxObb& ob = bb->GetObb();
  if (!IntersectObbObb(oa, ob)) return -1.0f;
  // The contact point leans toward the smaller box; two empty boxes meet
  // midway.
  const float total = oa.volume + ob.volume;
  const float w = total != 0.0f ? ob.volume / total : 0.5f;
  const zokxVector3 p = Add(Scale(oa.centre, w), Scale(ob.centre, 1.0f - w));
  const zokxVector3 t = Sub(oa.centre, ob.centre);
  const zokxVector3 n = t.LengthSquared() > kEpsilon ? UnitOrX(t) : zokxVector3(1.0f, 0.0f, 0.0f);
  Fill(ra, 0.0f, n, Neg(n), p);
  Fill(rb, 0.0f, Neg(n), n, p);
  return 0.0f;
}

float TestObbCapsule(Component*, Component*, kxCollisionContact*, kxCollisionContact*) { return -1.0f; }

float TestCapsuleCapsule(Component* a, Component* b, kxCollisionContact* ra, kxCollisionContact* rb) {
  BVCapsule* ca = As<BVCapsule>(a, kShapeCapsule);
  BVCapsule* cb = As<BVCapsule>(b, kShapeCapsule);
  if (ca == nullptr || cb == nullptr) return -1.0f;
  const kxCapsule& k1 = ca->GetCapsule();
  const kxCapsule& k2 = cb->GetCapsule();
  const zokxVector3 d1 = Sub(k1.b, k1.a), d2 = Sub(k2.b, k2.a), r = Sub(k1.a, k2.a);
  const float aa = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
  float s = 0.0f, t = 0.0f;
  if (aa <= kEpsilon && e <= kEpsilon) {
    s = t = 0.0f;
  } else if (aa <= kEpsilon) {
    s = 0.0f;
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = Dot(d1, r);
    if (e <= kEpsilon) {
      t = 0.0f;
      s = std::clamp(-c / aa, 0.0f, 1.0f);
    } else {
      const float bb = Dot(d1, d2);
      const float den = aa * e - bb * bb;
      s = den != 0.0f ? std::clamp((bb * f - c * e) / den, 0.0f, 1.0f) : 0.0f;
      t = (bb * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / aa, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((bb - c) / aa, 0.0f, 1.0f);
      }
    }
  }
  const zokxVector3 c1 = Add(k1.a, Scale(d1, s));
  const zokxVector3 c2 = Add(k2.a, Scale(d2, t));
  const float dist = Sub(c1, c2).LengthSquared();
  const float sum = k1.radius + k2.radius;
  if (dist > sum * sum) return -1.0f;
  const zokxVector3 p = Scale(Add(c1, c2), 0.5f);
  const zokxVector3 n = dist == 0.0f ? zokxVector3(1.0f, 0.0f, 0.0f) : UnitOrX(Sub(c1, c2));
  Fill(ra, 0.0f, n, Neg(n), p);
  Fill(rb, 0.0f, Neg(n), n, p);
  ra->distance = rb->distance = dist;
  return 0.0f;
}

float TestCylinderCylinder(Component* a, Component* b, kxCollisionContact* ra, kxCollisionContact* rb) {
  BVCylinder* ca = As<BVCylinder>(a, kShapeCylinder);
  BVCylinder* cb = As<BVCylinder>(b, kShapeCylinder);
  if (ca == nullptr || cb == nullptr) return -1.0f;
  const kxCylinder& y1 = ca->GetCylinder();
  const kxCylinder& y2 = cb->GetCylinder();
  const float lowA = std::min(y1.start.z, y1.end.z), highA = std::max(y1.start.z, y1.end.z);
  const float lowB = std::min(y2.start.z, y2.end.z), highB = std::max(y2.start.z, y2.end.z);
  if (lowA >= highB || highA <= lowB) return -1.0f;
  zokxVector3 q = Sub(y2.centre, y1.centre);
  const float e = q.z;
  q.z = 0.0f;
  const float sum = y1.radius + y2.radius;
  const float qq = q.LengthSquared();
  if (qq >= sum * sum) return -1.0f;
  const zokxVector3 p = Scale(Add(y1.centre, y2.centre), 0.5f);
  if (qq < kEpsilon) {
    const zokxVector3 down(0.0f, 0.0f, -1.0f), up(0.0f, 0.0f, 1.0f);
    Fill(ra, 0.0f, e > 0.0f ? down : up, e > 0.0f ? up : down, p);
    Fill(rb, 0.0f, e > 0.0f ? up : down, e > 0.0f ? down : up, p);
  } else {
    const zokxVector3 u = Scale(q, 1.0f / static_cast<float>(std::sqrt(static_cast<double>(qq))));
    Fill(ra, 0.0f, Neg(u), u, p);
    Fill(rb, 0.0f, u, Neg(u), p);
  }
  return 0.0f;
}

void RegisterShapePairTests(kxShapePairTable& table) {
  table.clear();
  const struct {
    int32_t a, b;
    kxShapePairTestFn test;
  } entries[] = {
      {kShapeSphere, kShapeSphere, &TestSphereSphere},
      {kShapePolygon, kShapeSphere, &TestPolygonSphere},
      {kShapeSphere, kShapePolygon, &Mirror<&TestPolygonSphere>},
      {kShapeSphere, kShapeStage, &TestSphereStage},
      {kShapeStage, kShapeSphere, &Mirror<&TestSphereStage>},
      {kShapePlane, kShapeSphere, &TestPlaneSphere},
      {kShapeSphere, kShapePlane, &Mirror<&TestPlaneSphere>},
      {kShapeObb, kShapeSphere, &TestObbSphere},
      {kShapeSphere, kShapeObb, &Mirror<&TestObbSphere>},
      {kShapeObb, kShapeObb, &TestObbObb},
      {kShapeObb, kShapeCapsule, &TestObbCapsule},
      {kShapeCapsule, kShapeObb, &TestObbCapsule},
      {kShapeCapsule, kShapeCapsule, &TestCapsuleCapsule},
      {kShapeCylinder, kShapeCylinder, &TestCylinderCylinder},
  };
  for (const auto& e : entries) table.emplace(std::make_pair(e.a, e.b), e.test);
}

kxShapePairTestFn GetShapePairTest(const kxShapePairTable& table, int32_t kindA, int32_t kindB) {
  const auto it = table.find(std::make_pair(kindA, kindB));
  return it != table.end() ? it->second : nullptr;
}

float FindShapePairTest(const kxShapePairTable& table, Component* a, Component* b, kxCollisionContact* recordA,
                        kxCollisionContact* recordB) {
  if (a == nullptr || b == nullptr) return -1.0f;
  const kxShapePairTestFn test = GetShapePairTest(table, a->GetShapeKind(), b->GetShapeKind());
  return test != nullptr ? test(a, b, recordA, recordB) : -1.0f;
}

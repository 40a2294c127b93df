#include "cmn/cmncatmullromspline.h"

#include <cmath>
#include <iterator>

#include "memory/zokxmemory.h"

namespace {

zokxVector3 Sub(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x - b.x, a.y - b.y, a.z - b.z); }
zokxVector3 Add(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x + b.x, a.y + b.y, a.z + b.z); }
zokxVector3 Mul(const zokxVector3& a, float s) { return zokxVector3(a.x * s, a.y * s, a.z * s); }

// v normalised; (0, 1, 0) for a zero vector (a neighbour on top of the
// point gives no direction).
zokxVector3 Unit(const zokxVector3& v) {
  const float sq = v.LengthSquared();
  if (!(sq > 0.0f)) return zokxVector3(0.0f, 1.0f, 0.0f);
  return Mul(v, 1.0f / std::sqrt(sq));
}

zokxVector3 Segment(const zokxVector3& p0, const zokxVector3& p1, const zokxVector3& p2, const zokxVector3& p3,
                    float s) {
  if (s < 0.0f) return p1;
  if (s >= 1.0f) return p2;
  const zokxVector3 d = Sub(p2, p1);
  if (d.LengthSquared() == 0.0f) return p1;
  zokxVector3 n = d;
  const float length = n.Normalize();
  const zokxVector3 t1 = Unit(Sub(n, Unit(Sub(p0, p1))));
  const zokxVector3 t2 = Unit(Add(Unit(Sub(p3, p2)), n));
  const zokxVector3 a = Sub(p1, Mul(t1, length));
  const zokxVector3 b = Add(p2, Mul(t2, length));
  const float s2 = s * s;
  const float s3 = s2 * s;
  zokxVector3 r = Mul(a, (-s3 + 2.0f * s2 - s) * 0.5f);
  r = Add(r, Mul(p1, (3.0f * s3 - 5.0f * s2 + 2.0f) * 0.5f));
  r = Add(r, Mul(p2, (-3.0f * s3 + 4.0f * s2 + s) * 0.5f));
  return Add(r, Mul(b, (s3 - s2) * 0.5f));
}

}  // namespace

cmnCatmullRomSpline::~cmnCatmullRomSpline() {
  zokxDestroy(start_);
  zokxDestroy(end_);
}

void cmnCatmullRomSpline::SetEndPoints(const zokxVector3& start, const zokxVector3& end) {
  points_.clear();
  if (start_ == nullptr) start_ = ZOKX_NEW zokxVector3();
  if (end_ == nullptr) end_ = ZOKX_NEW zokxVector3();
  *start_ = start;
  *end_ = end;
}

void cmnCatmullRomSpline::AddPoint(const zokxVector3& position, float key) {
  if (std::isnan(key) || key < 0.0f) return;
  auto it = points_.begin();
  while (it != points_.end() && !(it->key > key)) ++it;
  points_.insert(it, Point{position, key});
}

zokxVector3 cmnCatmullRomSpline::Evaluate(float key) const {
  if (points_.empty() || start_ == nullptr || end_ == nullptr) return zokxVector3(0.0f, 0.0f, 0.0f);
  const Point& first = points_.front();
  if (key < 0.0f || !(key > first.key) || points_.size() == 1) return first.position;
  const Point& last = points_.back();
  if (!(key < last.key)) return last.position;
  // The segment P1, P2 whose keys enclose the key.
  auto p2 = std::next(points_.begin());
  while (p2->key < key) ++p2;
  if (p2->key == key) return p2->position;
  auto p1 = std::prev(p2);
  const zokxVector3& p0 = p1 == points_.begin() ? *start_ : std::prev(p1)->position;
  auto after = std::next(p2);
  const zokxVector3& p3 = after == points_.end() ? *end_ : after->position;
  const float s = (key - p1->key) / (p2->key - p1->key);
  return Segment(p0, p1->position, p2->position, p3, s);
}

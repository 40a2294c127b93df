#include "math/zokxboundingbox.h"

namespace {
// The stored value when it is strictly smaller (larger), else the given one.
float KeepSmaller(float stored, float given) { return stored < given ? stored : given; }
float KeepLarger(float stored, float given) { return stored > given ? stored : given; }
}  // namespace

zokxVector3& zokxBoundingBox::GetCenter(zokxVector3& out) const {
  out = zokxVector3((min_.x + max_.x) * 0.5f, (min_.y + max_.y) * 0.5f, (min_.z + max_.z) * 0.5f);
  return out;
}

void zokxBoundingBox::Extend(const zokxVector3& min, const zokxVector3& max) {
  min_ = zokxVector3(KeepSmaller(min_.x, min.x), KeepSmaller(min_.y, min.y), KeepSmaller(min_.z, min.z));
  max_ = zokxVector3(KeepLarger(max_.x, max.x), KeepLarger(max_.y, max.y), KeepLarger(max_.z, max.z));
}

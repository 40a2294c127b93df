#include "math/kxeulerangles.h"

#include <cmath>

#include "kxframework.h"

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// round(radians * 65,536 / 2 pi) with halves away from zero.
int32_t RadiansToUnits(float radians) {
  return static_cast<int32_t>(std::lround(radians * static_cast<float>(kxEulerAngles::kFullTurn) / kTwoPi));
}

}  // namespace

kxEulerAngles& kxEulerAngles::operator+=(const kxEulerAngles& o) {
  x += o.x;
  y += o.y;
  z += o.z;
  return *this;
}

kxEulerAngles& kxEulerAngles::operator-=(const kxEulerAngles& o) {
  x -= o.x;
  y -= o.y;
  z -= o.z;
  return *this;
}

kxEulerAngles kxEulerAngles::operator+(const kxEulerAngles& o) const { return {x + o.x, y + o.y, z + o.z}; }

kxEulerAngles kxEulerAngles::operator-(const kxEulerAngles& o) const { return {x - o.x, y - o.y, z - o.z}; }

kxEulerAngles kxEulerAngles::operator-() const { return {-x, -y, -z}; }

float kxEulerAngles::ToRadians(int32_t angle) {
  return static_cast<float>(angle) * kTwoPi / static_cast<float>(kFullTurn);
}

int32_t kxEulerAngles::Wrap(int64_t angle) {
  if (angle >= -kHalfTurn && angle <= kHalfTurn) return static_cast<int32_t>(angle);
  // Whole turns off: one turn for the usual case of a value just outside,
  // as many as needed for anything further away.
  int64_t shifted = (angle + kHalfTurn) % kFullTurn;
  if (shifted < 0) shifted += kFullTurn;
  return static_cast<int32_t>(shifted - kHalfTurn);
}

const zokxMatrix44& kxEulerAngles::BuildMatrixYXZ() {
  return zokxMatrix44::RotationYXZ(matrix_, ToRadians(y), ToRadians(x), ToRadians(z));
}

const zokxMatrix44& kxEulerAngles::BuildMatrixXZY() {
  return zokxMatrix44::RotationXZY(matrix_, ToRadians(x), ToRadians(z), ToRadians(y));
}

zokxVector3 kxEulerAngles::RotatePoint(const zokxVector3& p) const {
  zokxMatrix44 moved;
  zokxMatrix44::TranslateLocal(moved, p, matrix_);
  return moved.GetTranslation();
}

float kxEulerAngles::TurnTowards(int32_t target, int32_t& angle, float rate) {
  // A rate of 0 or less, 1 or more (or not a number) is a snap.
  if (!(rate > 0.0f && rate < 1.0f)) {
    angle = target;
    if (!std::isfinite(rate)) rate = 1.0f;
  }
  target = Wrap(target);
  const int32_t d = Wrap(static_cast<int64_t>(target) - angle);
  if (angle == target) return 1.0f;
  if (rate < 1.0f) rate *= kxFramework::Get().timeScale;
  const float s = static_cast<float>(d) * 360.0f / static_cast<float>(kFullTurn) * rate;
  const float t = s * static_cast<float>(kFullTurn) / 360.0f + (s < 0.0f ? -0.5f : 0.5f);
  angle = Wrap(static_cast<int64_t>(angle) + static_cast<int64_t>(t));
  return t;
}

float kxEulerAngles::TurnTowardsDirection(const zokxVector2& d, float rate) {
  const int32_t a = RadiansToUnits(std::atan2(d.x, d.y));
  const int32_t target = a >= 0 ? kHalfTurn - a : -kHalfTurn - a;
  return TurnTowards(target, z, rate);
}

float kxEulerAngles::TurnTowardsPoint(const zokxVector3& p, float rate) {
  zokxMatrix44 undo;
  zokxMatrix44::RotationZ(undo, -ToRadians(z));
  zokxVector3 local;
  zokxMatrix44::TransformPoint(undo, local, p);
  const int32_t a = RadiansToUnits(std::atan2(local.z, local.y));
  const int32_t target = a < 0 ? a + kHalfTurn : a - kHalfTurn;
  return TurnTowards(target, x, rate);
}

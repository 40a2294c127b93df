#pragma once
// A rotation held as three integer angles of 65,536 units per turn (normally
// kept in -32,768 .. 32,768), with the matrix built from them on request.
// TurnTowards moves one angle toward a target by a fraction of the remaining
// way, along the shorter direction; everything is integer or single-precision
// arithmetic, so two machines given the same angles turn alike.

#include <cstdint>

#include "math/zokxmatrix.h"
#include "math/zokxvector.h"

class kxEulerAngles {
 public:
  static constexpr int32_t kHalfTurn = 32768;
  static constexpr int32_t kFullTurn = 65536;

  kxEulerAngles() = default;
  kxEulerAngles(int32_t ax, int32_t ay, int32_t az) : x(ax), y(ay), z(az) {}
  virtual ~kxEulerAngles() = default;
  kxEulerAngles(const kxEulerAngles&) = default;
  kxEulerAngles& operator=(const kxEulerAngles&) = default;

  void Set(int32_t ax, int32_t ay, int32_t az) {
    x = ax;
    y = ay;
    z = az;
  }
  kxEulerAngles& operator+=(const kxEulerAngles& o);
  kxEulerAngles& operator-=(const kxEulerAngles& o);
  kxEulerAngles operator+(const kxEulerAngles& o) const;
  kxEulerAngles operator-(const kxEulerAngles& o) const;
  kxEulerAngles operator-() const;

  // Angle units to radians: angle * 2 pi / 65,536.
  static float ToRadians(int32_t angle);
  // Brings an angle into -32,768 .. 32,768: values above 32,768 lose whole
  // turns, values below -32,768 gain them.
  static int32_t Wrap(int64_t angle);

  // The stored matrix becomes Rz Rx Ry (y applied first) or Ry Rz Rx (x
  // applied first); until one of them runs it is the identity.
  const zokxMatrix44& BuildMatrixYXZ();
  const zokxMatrix44& BuildMatrixXZY();
  const zokxMatrix44& GetMatrix() const { return matrix_; }
  // The stored matrix's translation moved along its own axes by p.
  zokxVector3 RotatePoint(const zokxVector3& p) const;

  // Turns `angle` toward `target` by `rate` of the shorter way. A rate of 0
  // or less, or 1 or more, snaps the angle to the target first. Returns 1.0
  // when the angle already is the target, otherwise the step taken in angle
  // units before rounding (halves away from zero); fractional rates are
  // scaled by the framework's time scale.
  static float TurnTowards(int32_t target, int32_t& angle, float rate);
  float TurnTowardsX(int32_t target, float rate) { return TurnTowards(target, x, rate); }
  float TurnTowardsY(int32_t target, float rate) { return TurnTowards(target, y, rate); }
  float TurnTowardsZ(int32_t target, float rate) { return TurnTowards(target, z, rate); }
  // Turns the z angle toward the facing of the 2D direction (d.x, d.y):
  // (0, 1) faces 32,768, (1, 0) faces 16,384.
  float TurnTowardsDirection(const zokxVector2& d, float rate);
  // Turns the x angle toward a point seen from the origin after undoing the
  // z angle.
  float TurnTowardsPoint(const zokxVector3& p, float rate);

  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;

 private:
  zokxMatrix44 matrix_;
};

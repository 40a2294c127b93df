#include "math/rxmath.h"

#include <cmath>

rxMatrix44& rxMatrix44::SetIdentity() {
  for (float& v : m) v = 0.0f;
  m[0] = m[5] = m[10] = m[15] = 1.0f;
  return *this;
}

rxMatrix44 rxMatrix44::Transposed() const {
  rxMatrix44 t;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) t.m[c * 4 + r] = m[r * 4 + c];
  return t;
}

rxPlane rxPlane::FromNormalAndPoint(const rxVector3& n, const rxVector3& p) {
  return rxPlane{n.x, n.y, n.z, -(n.x * p.x + n.y * p.y + n.z * p.z)};
}

float rxPlane::Distance(const rxVector3& p) const { return a * p.x + b * p.y + c * p.z + d; }

rxPlane& rxPlane::Normalize() {
  const float length = std::sqrt(a * a + b * b + c * c);
  if (length == 1.0f || !(length > 0.0f)) return *this;
  a /= length;
  b /= length;
  c /= length;
  d /= length;
  return *this;
}

bool rxNearlyEqual(float a, float b, float tolerance) { return a - tolerance <= b && b <= a + tolerance; }

std::uint32_t rxFormatBitsPerPixel(std::uint32_t f) {
  struct Range {
    std::uint32_t last;
    std::uint32_t bits;
  };
  // Ranges of engine format numbers, each up to and including `last`.
  static const Range kRanges[] = {
      {0, 0},  {3, 128}, {6, 96}, {14, 64}, {15, 40}, {32, 32}, {42, 16}, {47, 8},  {48, 32},
      {50, 4}, {54, 8},  {56, 4}, {58, 8},  {60, 16}, {64, 32}, {68, 8},  {69, 16},
  };
  for (const Range& r : kRanges)
    if (f <= r.last) return r.bits;
  return 0;
}

std::uint32_t rxFormatBytesPerPixel(std::uint32_t f) { return rxFormatBitsPerPixel(f) / 8; }

bool rxIsPositionAttribute(std::uint32_t id) { return id >= 1 && id <= 16; }
bool rxIsNormalAttribute(std::uint32_t id) { return id >= 50 && id <= 65; }
bool rxIsBinormalAttribute(std::uint32_t id) { return id >= 66 && id <= 81; }
bool rxIsTangentAttribute(std::uint32_t id) { return id >= 82 && id <= 97; }
bool rxIsBlendIndicesAttribute(std::uint32_t id) { return id >= 98 && id <= 113; }
bool rxIsBlendWeightAttribute(std::uint32_t id) { return id >= 114 && id <= 129; }

#include "kxdebugdraw.h"

#include <cmath>

#include "math/zokxdebugdraw.h"
#include "renderbridge/zorxmatrixstack.h"

namespace {
constexpr int kArcSegments = 16;
constexpr int kVertexFloats = 8;  // x, y, z, 0, r, g, b, a
}  // namespace

void kxDebugDrawArc(const zokxVector3& a, const zokxVector3& b, uint32_t colour) {
  float rgba[4];
  for (int i = 0; i < 4; ++i) rgba[i] = static_cast<float>((colour >> (24 - 8 * i)) & 0xFFu) / 255.0f;
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  const float lift = 0.5f * std::sqrt(dx * dx + dy * dy + dz * dz);
  float strip[(kArcSegments + 1) * kVertexFloats];
  for (int i = 0; i <= kArcSegments; ++i) {
    // The straight line raised by a parabola that peaks at the middle.
    const float t = static_cast<float>(i) / kArcSegments;
    float* v = strip + i * kVertexFloats;
    v[0] = a.x + dx * t;
    v[1] = a.y + dy * t;
    v[2] = a.z + dz * t + lift * 4.0f * t * (1.0f - t);
    v[3] = 0.0f;
    for (int k = 0; k < 4; ++k) v[4 + k] = rgba[k];
  }
  zorxPushMatrix();
  zorxLoadIdentity();
  zokxDebugLineOutput(strip, kArcSegments + 1, 1);
  zorxPopMatrix();
}

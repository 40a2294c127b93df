#include "math/kxshapes.h"

#include <cmath>

#include "math/zokxdebugdraw.h"
#include "math/zokxmathutil.h"
#include "renderbridge/zorxmatrixstack.h"

namespace {
constexpr int kSegments = 32;
constexpr int kSpherePoints = 33;
constexpr int kVertexFloats = 8;  // x, y, z, 0, r, g, b, a
constexpr int kLineList = 0;
constexpr int kLineStrip = 1;

// Degrees turned into angle units (65536 per turn, rounded half away from
// zero) and back into radians, all in single precision.
float QuantisedRadians(float degrees) {
  const int units = zokxTruncToInt(degrees * 65536.0f / 360.0f + (degrees < 0.0f ? -0.5f : 0.5f));
  return static_cast<float>(units) * 6.2831855f * (1.0f / 65536.0f);
}

void SetVertex(float* v, float x, float y, float z, const float* colour) {
  v[0] = x;
  v[1] = y;
  v[2] = z;
  v[3] = 0.0f;
  v[4] = colour[0];
  v[5] = colour[1];
  v[6] = colour[2];
  v[7] = colour[3];
}

void CopyVertex(float* to, const float* from) {
  for (int i = 0; i < kVertexFloats; ++i) to[i] = from[i];
}
}  // namespace

kxCylinderShape::~kxCylinderShape() = default;

void kxCylinderShape::Set(const zokxVector3& startPoint, const zokxVector3& endPoint) {
  start = startPoint;
  end = endPoint;
  zokxVector3 d;
  length = zokxVector3::Sub(start, d, end).Length();
  centre.Set((start.x + end.x) * 0.5f, (start.y + end.y) * 0.5f, (start.z + end.z) * 0.5f);
}

void kxCylinderShape::DebugDraw(const float* colour) const {
  const float h = std::fabs(start.z - end.z) * 0.5f;
  float top[kSegments][kVertexFloats];
  float bottom[kSegments][kVertexFloats];
  for (int k = 0; k < kSegments; ++k) {
    const float theta = QuantisedRadians(static_cast<float>(k) * 360.0f * 0.03125f);
    const float x = static_cast<float>(std::cos(static_cast<double>(theta))) * radius;
    const float y = static_cast<float>(std::sin(static_cast<double>(theta))) * radius;
    SetVertex(top[k], x, y, h, colour);
    SetVertex(bottom[k], x, y, -h, colour);
  }

  // Identity rotation with the segment's middle as the translation row.
  const float mx = (end.x + start.x) * 0.5f, my = (end.y + start.y) * 0.5f, mz = (end.z + start.z) * 0.5f;
  const float placement[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, mx, my, mz, 1};
  zorxPushMatrix();
  zorxLoadMatrix(placement);
  float line[2 * kVertexFloats];
  for (int k = 0; k < kSegments; ++k) {
    const int n = (k + 1) % kSegments;
    CopyVertex(line, top[k]);
    CopyVertex(line + kVertexFloats, bottom[k]);
    zokxDebugLineOutput(line, 2, kLineList);
    CopyVertex(line + kVertexFloats, top[n]);
    zokxDebugLineOutput(line, 2, kLineList);
    CopyVertex(line, bottom[k]);
    CopyVertex(line + kVertexFloats, bottom[n]);
    zokxDebugLineOutput(line, 2, kLineList);
  }
  zorxPopMatrix();
}

kxSphereShape::~kxSphereShape() = default;

void kxSphereShape::DebugDraw(const float* colour) const {
  float circles[3][kSpherePoints][kVertexFloats];
  for (int k = 0; k < kSpherePoints; ++k) {
    const float theta = QuantisedRadians(static_cast<float>(k) * 11.25f);
    const float s = static_cast<float>(std::sin(static_cast<double>(theta)));
    const float c = static_cast<float>(std::cos(static_cast<double>(theta)));
    SetVertex(circles[0][k], s, c, 0.0f, colour);
    SetVertex(circles[1][k], 0.0f, c, s, colour);
    SetVertex(circles[2][k], c, 0.0f, s, colour);
  }
  zorxPushMatrix();
  zorxLoadIdentity();
  zorxTranslateMatrix(centre.x, centre.y, centre.z);
  zorxScaleMatrix(radius, radius, radius);
  for (auto& circle : circles) zokxDebugLineOutput(&circle[0][0], kSpherePoints, kLineStrip);
  zorxPopMatrix();
}

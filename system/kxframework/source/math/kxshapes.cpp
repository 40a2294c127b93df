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

// World-space lines: the stack's top is replaced by the identity for the call.
void OutputWorldLines(const float* vertices, int count) {
  zorxPushMatrix();
  zorxLoadIdentity();
  zokxDebugLineOutput(vertices, count, kLineList);
  zorxPopMatrix();
}

// The twelve edges of a box given by its corners, corner i having bits 0, 1
// and 2 set on its +x, +y and +z sides.
void DrawBoxEdges(const zokxVector3 (&corners)[8], const float* colour) {
  float lines[24][kVertexFloats];
  int n = 0;
  for (int i = 0; i < 8; ++i) {
    for (int bit = 1; bit < 8; bit <<= 1) {
      if ((i & bit) != 0) continue;
      const zokxVector3& a = corners[i];
      const zokxVector3& b = corners[i | bit];
      SetVertex(lines[n++], a.x, a.y, a.z, colour);
      SetVertex(lines[n++], b.x, b.y, b.z, colour);
    }
  }
  OutputWorldLines(&lines[0][0], n);
}
}  // namespace

kxShape::~kxShape() = default;

kxCylinder::~kxCylinder() = default;

void kxCylinder::Set(const zokxVector3& startPoint, const zokxVector3& endPoint) {
  start = startPoint;
  end = endPoint;
  zokxVector3 d;
  length = zokxVector3::Sub(start, d, end).Length();
  centre.Set((start.x + end.x) * 0.5f, (start.y + end.y) * 0.5f, (start.z + end.z) * 0.5f);
}

void kxCylinder::DebugDraw(const float* colour) const {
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

kxSphere::~kxSphere() = default;

void kxSphere::DebugDraw(const float* colour) const {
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

kxCapsule::~kxCapsule() = default;

void kxCapsule::DebugDraw(const float* colour) const {
  kxSphere(a, radius).DebugDraw(colour);
  kxSphere(b, radius).DebugDraw(colour);
  float line[2][kVertexFloats];
  SetVertex(line[0], a.x, a.y, a.z, colour);
  SetVertex(line[1], b.x, b.y, b.z, colour);
  OutputWorldLines(&line[0][0], 2);
}

kxObb::~kxObb() = default;

zokxVector3 kxObb::GetCorner(int i) const {
  const float sx = (i & 1) != 0 ? hx : -hx;
  const float sy = (i & 2) != 0 ? hy : -hy;
  const float sz = (i & 4) != 0 ? hz : -hz;
  return zokxVector3(centre.x + axisX.x * sx + axisY.x * sy + axisZ.x * sz,
                     centre.y + axisX.y * sx + axisY.y * sy + axisZ.y * sz,
                     centre.z + axisX.z * sx + axisY.z * sy + axisZ.z * sz);
}

void kxObb::DebugDraw(const float* colour) const {
  zokxVector3 corners[8];
  for (int i = 0; i < 8; ++i) corners[i] = GetCorner(i);
  DrawBoxEdges(corners, colour);
}

kxAabb::~kxAabb() = default;

void kxAabb::UpdateDerived() {
  centre.Set((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f, (min.z + max.z) * 0.5f);
  halfExtents.Set(max.x - centre.x, max.y - centre.y, max.z - centre.z);
}

void kxAabb::DebugDraw(const float* colour) const {
  zokxVector3 corners[8];
  for (int i = 0; i < 8; ++i) {
    corners[i].Set((i & 1) != 0 ? max.x : min.x, (i & 2) != 0 ? max.y : min.y, (i & 4) != 0 ? max.z : min.z);
  }
  DrawBoxEdges(corners, colour);
}

kxPlane::~kxPlane() = default;

void kxPlane::SetFromPoints(const zokxVector3& p0, const zokxVector3& p1, const zokxVector3& p2) {
  zokxPlane::FromPoints(*this, p0, p1, p2);
}

void kxPlane::DebugDraw(const float* colour) const {
  float line[2][kVertexFloats];
  SetVertex(line[0], origin.x, origin.y, origin.z, colour);
  SetVertex(line[1], origin.x + normal.x, origin.y + normal.y, origin.z + normal.z, colour);
  OutputWorldLines(&line[0][0], 2);
}

#pragma once
// Geometry of the collision system: the shapes the bounding volumes hold and
// the collision routines test. Every shape can draw itself as a debug
// wireframe; the wireframes are handed to the engine's debug line output
// between a push and a pop of the calling thread's render matrix stack, so
// the stack ends as it began. The world is Z-up.

#include "math/zokxmathutil.h"
#include "math/zokxvector.h"

class kxCapsule;
class kxCylinder;
class kxTriangle;

class kxShape {
 public:
  kxShape() = default;
  virtual ~kxShape();
  // colour: four floats (r, g, b, a) used for every vertex.
  virtual void DebugDraw(const float* colour) const = 0;
};

class kxSphere : public kxShape {
 public:
  kxSphere() = default;
  kxSphere(const zokxVector3& c, float r) : centre(c), radius(r) {}
  ~kxSphere() override;

  // Three great circles of 33 points each, drawn as line strips.
  void DebugDraw(const float* colour) const override;

  // Sweeps return the fraction of the move at which the shapes first touch:
  // 0 when they already overlap, -1 when they do not meet within the move.
  //
  // Sphere a moving by moveA against sphere b moving by moveB.
  static float SweepSphere(const kxSphere& a, const zokxVector3& moveA, const kxSphere& b, const zokxVector3& moveB);
  // This sphere moving by `move` against a capsule (or a segment, radius 0)
  // moving by capsuleMove: the first time in the move at which the sphere
  // reaches the side of the capsule between its ends; -1 when it passes
  // beyond the ends or a zero-length axis.
  float SweepCapsule(const zokxVector3& move, const kxCapsule& capsule, const zokxVector3& capsuleMove) const;
  float SweepCapsule(const zokxVector3& move, const kxCylinder& segment, const zokxVector3& segmentMove) const;
  float SweepCapsule(const zokxVector3& move, const zokxVector3& a, const zokxVector3& b, float capsuleRadius,
                     const zokxVector3& capsuleMove) const;
  // Overlap with a capsule (or segment), boundaries included.
  bool IntersectCapsule(const kxCapsule& capsule) const;
  bool IntersectCapsule(const kxCylinder& segment) const;
  bool IntersectCapsule(const zokxVector3& a, const zokxVector3& b, float capsuleRadius) const;

  zokxVector3 centre{0.0f, 0.0f, 0.0f};
  float radius = 0.0f;
};

// Two points with a radius, the length between them and their middle. As a
// cylinder, start is the bottom centre, end the top centre and length the
// height; as a segment (a triangle edge in the sweeps) the radius stays 0.
class kxCylinder : public kxShape {
 public:
  kxCylinder() = default;
  ~kxCylinder() override;

  // Upright wireframe centred on the middle of the segment, with the height
  // of its z extent: 32 vertical lines and two rings of 32 segments.
  void DebugDraw(const float* colour) const override;

  // Stores the end points, the length |start - end| and the centre.
  void Set(const zokxVector3& startPoint, const zokxVector3& endPoint);
  // Separation of two upright cylinders: the larger of the vertical gap and
  // the horizontal gap; 0 or less when they touch or overlap.
  float Distance(const kxCylinder& other) const;

  zokxVector3 start{0.0f, 0.0f, 0.0f};
  zokxVector3 end{0.0f, 0.0f, 0.0f};
  float radius = 0.0f;
  float length = 0.0f;
  zokxVector3 centre{0.0f, 0.0f, 0.0f};
};
using kxSegment = kxCylinder;

// A segment from a to b swept by a sphere of the radius.
class kxCapsule : public kxShape {
 public:
  kxCapsule() = default;
  ~kxCapsule() override;

  // The two end spheres' great circles and the four lines joining them.
  void DebugDraw(const float* colour) const override;

  zokxVector3 a{0.0f, 0.0f, 0.0f};
  zokxVector3 b{0.0f, 0.0f, 0.0f};
  float radius = 0.0f;
};

// An oriented box: centre, three unit axes and the half extents along them;
// volume is always (2 hx)(2 hy)(2 hz).
class kxObb : public kxShape {
 public:
  kxObb() = default;
  ~kxObb() override;

  // The twelve edges as a line list.
  void DebugDraw(const float* colour) const override;
  // Corner i (bits 0, 1, 2 choose +hx, +hy, +hz over the minus sides).
  zokxVector3 GetCorner(int i) const;
  // Inside or on the box.
  bool ContainsPoint(const zokxVector3& p) const;

  zokxVector3 centre{0.0f, 0.0f, 0.0f};
  zokxVector3 axisX{1.0f, 0.0f, 0.0f};
  zokxVector3 axisY{0.0f, 1.0f, 0.0f};
  zokxVector3 axisZ{0.0f, 0.0f, 1.0f};
  float hx = 0.0f;
  float hy = 0.0f;
  float hz = 0.0f;
  float volume = 0.0f;
};

// An axis-aligned box. Writers set min and max, then UpdateDerived.
class kxAabb : public kxShape {
 public:
  kxAabb() = default;
  ~kxAabb() override;

  // The twelve edges as a line list.
  void DebugDraw(const float* colour) const override;
  // centre = (min + max) / 2, halfExtents = max - centre.
  void UpdateDerived();
  // min <= p <= max on every axis.
  bool ContainsPoint(const zokxVector3& p) const;
  // The same, except that a NaN component is taken as inside.
  bool ContainsPointOrNaN(const zokxVector3& p) const;
  // Both corners of the other box inside.
  bool ContainsAabb(const kxAabb& other) const;
  // All three vertices inside.
  bool ContainsTriangle(const kxTriangle& triangle) const;

  zokxVector3 min{0.0f, 0.0f, 0.0f};
  zokxVector3 max{0.0f, 0.0f, 0.0f};
  zokxVector3 centre{0.0f, 0.0f, 0.0f};
  zokxVector3 halfExtents{0.0f, 0.0f, 0.0f};
};

// The plane normal · x + distance = 0 through origin.
class kxPlane : public kxShape, public zokxPlane {
 public:
  kxPlane() = default;
  ~kxPlane() override;

  // The normal as a line from the origin point.
  void DebugDraw(const float* colour) const override;
  // See zokxPlane::FromPoints: the normalised (p1 - p0) x (p2 - p0), or
  // (0, 0, 1) for three points on a line.
  void SetFromPoints(const zokxVector3& p0, const zokxVector3& p1, const zokxVector3& p2);
};

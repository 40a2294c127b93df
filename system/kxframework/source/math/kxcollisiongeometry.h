#pragma once
// Geometric routines of the collision library: sweeps of a moving sphere
// against planes, triangles, polygon meshes and the stage parts, static
// overlap tests of boxes, segments and triangles, and the view-volume tests.
// The shapes' own routines (kxSphere::SweepSphere, kxObb::ContainsPoint...)
// are declared with the shapes.
//
// A sweep returns the time of first contact as a fraction of the move (0 at
// the start), 0 when the shapes already overlap, -1 when they do not meet
// within the move; callers treat any result >= 0 as contact. Triangle sweeps
// are one-sided: only a triangle facing against the motion can be hit.

#include <cstdint>

#include "math/kxshapes.h"
#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "std/zokxvector.h"

class kxCollisionPolygon;
class kxHitModelList;
class kxStageCollisionBase;
class kxTriangle;

// One mesh hit of a sweep.
struct kxCollisionHitPoint {
  float time;                  // -1 in an empty entry
  zokxVector3 point;           // where the sphere touches the triangle
  const kxTriangle* triangle;  // the mesh's triangle, null when empty
  int32_t reserved;            // the mesh's reserved value (0)
  int32_t meshId;              // id of the mesh that was hit, -1 when empty
};

// Hits ordered by ascending time. Eight entries are kept; the mesh sweeps
// stop their count at 7 even when all eight hold hits.
struct kxCollisionHitList {
  static constexpr int32_t kEntryCount = 8;
  static constexpr int32_t kMaxCount = 7;
  int32_t count;
  kxCollisionHitPoint entries[kEntryCount];

  // Count 0 and every entry empty.
  void Clear();
  // An entry holds a hit when its time is not negative.
  static bool Holds(const kxCollisionHitPoint& hit) { return hit.time >= 0.0f; }
};

// Selects triangles by their attribute words: accepted when (w0 & mask0) or
// (w1 & mask1) is not 0. The default accepts every triangle with a non-zero
// attribute word.
class kxTriangleFilter : public kxShape {
 public:
  kxTriangleFilter() = default;
  kxTriangleFilter(uint32_t m0, uint32_t m1) : mask0(m0), mask1(m1) {}
  ~kxTriangleFilter() override;
  // Filters are not drawn.
  void DebugDraw(const float* colour) const override;
  virtual bool Accept(const uint32_t attribute[2]) const;

  uint32_t mask0 = 0xFFFFFFFFu;
  uint32_t mask1 = 0xFFFFFFFFu;
};

using kxStagePartList = zokxVector<kxStageCollisionBase*>;

// Overlap of a sphere with a triangle; `point` gets the centre projected on
// the triangle's plane.
bool IntersectSphereTriangle(zokxVector3& point, const kxSphere& sphere, const kxTriangle& triangle);
// The sphere moving by `move` against the front of the triangle; `point`
// gets the contact point when the face itself is hit.
float SweepSphereTriangle(zokxVector3& point, const kxSphere& sphere, const zokxVector3& move,
                          const kxTriangle& triangle);
// Every triangle of the mesh cells around the swept sphere that the filter
// (null: the default) accepts; fills the list and returns the first hit's
// time. A triangle listed in several cells may be hit once per cell.
float SweepSphereMesh(kxCollisionHitList* list, const kxSphere& sphere, const zokxVector3& move,
                      const kxCollisionPolygon* mesh, const kxTriangleFilter* filter = nullptr);
// SweepSphereMesh over every enabled part with a mesh, merged by time (up to
// eight hits, the count up to 8).
float SweepSphereStage(kxCollisionHitList* list, const kxSphere& sphere, const zokxVector3& move,
                       const kxStagePartList& parts, const kxTriangleFilter* filter = nullptr);
// The raw hit-model triangles of every enabled model, tested in each
// model's own space without a mesh; hits with 0 <= t < 1 are inserted as in
// SweepSphereMesh, their points back in world space, without triangle.
float SweepSphereHitModels(kxCollisionHitList* list, const kxSphere& sphere, const zokxVector3& move,
                           const kxHitModelList* models, const kxTriangleFilter* filter = nullptr);
// The sphere moving toward the plane; the time is not limited to 1. `point`
// gets the contact point.
float SweepSpherePlane(zokxVector3& point, const kxSphere& sphere, const zokxVector3& move, const kxPlane& plane);
// The point moving from a to b against the sphere: 0 inside, -1 missed.
float SweepPointSphere(const zokxVector3& a, const zokxVector3& b, const kxSphere& sphere);
// 0 with `point` the box point nearest the sphere's centre on overlap, else -1.
float IntersectObbSphere(zokxVector3& point, const kxSphere& sphere, const kxObb& box);
// Separating-axis overlap of two boxes.
bool IntersectObbObb(const kxObb& a, const kxObb& b);
// A segment given by its midpoint, unit direction and half length.
bool IntersectObbSegment(const kxObb& box, const zokxVector3& mid, const zokxVector3& dir, float halfLength);
// 1 when the segment a -> b runs along the plane's normal and crosses the
// plane within its length (`point`, when not null, gets the crossing); else -1.
int32_t IntersectSegmentPlane(zokxVector3* point, const zokxVector3& a, const zokxVector3& b, const kxPlane& plane);
// Front-facing triangles of the enabled parts crossed by a -> b, by time in
// the list (at most seven counted, later crossings overwrite entry 7).
bool IntersectSegmentStage(kxCollisionHitList* list, const zokxVector3& a, const zokxVector3& b,
                           const kxStagePartList& parts, const kxTriangleFilter* filter = nullptr);
// The capsule's sphere swept along its axis one way, then the other.
bool IntersectCapsuleMesh(const kxCapsule& capsule, const kxCollisionPolygon* mesh,
                          const kxTriangleFilter* filter = nullptr);
bool IntersectCapsuleStage(const kxCapsule& capsule, const kxStagePartList& parts,
                           const kxTriangleFilter* filter = nullptr);
// ((p - q) x (x - p)) . n >= 0.
bool IsPointInsideEdge(const zokxVector3& p, const zokxVector3& q, const zokxVector3& n, const zokxVector3& x);
// `clip` is the camera's projection times view (column vectors): true when
// x / w, y / w and z / w of the point all lie in [-1, 1].
bool IsPointInView(const zokxMatrix44& clip, const zokxVector3& point);
// All eight corners in view.
bool IsAabbInView(const zokxMatrix44& clip, const kxAabb& box);

#pragma once
// Bounding volumes: collision components with a shape. Each class passes its
// shape kind to Component, keeps its geometry after the component's members
// and answers the enclosing sphere and box. Setters that store new geometry
// mark the shape as changed, so the cached box is recomputed when next asked
// for.

#include <cstdint>

#include "math/kxcollisioncomponent.h"
#include "math/kxshapes.h"
#include "std/zokxvector.h"

class kxCollisionPolygon;
class kxStageCollisionBase;

// Shape kinds; a pair of kinds selects the narrow-phase test.
enum kxShapeKind : int32_t {
  kShapeSphere = 0,
  kShapePolygon = 1,
  kShapeStage = 2,
  kShapePlane = 3,
  kShapeObb = 4,
  kShapeCapsule = 5,
  kShapeCylinder = 6,
};

// A sphere with its displacement over the current step; the bounds ignore
// the displacement.
class BVSphere : public Component {
  KX_DECLARE_TYPEINFO()

 public:
  BVSphere(kxGameActor* owner, void* userData, kxCollisionHitFn hit) : Component(owner, userData, hit, kShapeSphere) {}

  void GetBoundingSphere(kxSphere& out) const override;
  void GetAABB(kxAabb& out) const override;

  // Stores all three and marks the shape, without comparing.
  void Set(const zokxVector3& centre, const zokxVector3& move, float radius);
  const kxSphere& GetSphere() const { return sphere_; }
  const zokxVector3& GetCenter() const { return sphere_.centre; }
  const zokxVector3& GetMove() const { return move_; }
  float GetRadius() const { return sphere_.radius; }

 private:
  kxSphere sphere_;
  zokxVector3 move_{0.0f, 0.0f, 0.0f};
};

// A polygon mesh it does not own.
class BVPolygon : public Component {
  KX_DECLARE_TYPEINFO()

 public:
  BVPolygon(kxGameActor* owner, void* userData, kxCollisionHitFn hit)
      : Component(owner, userData, hit, kShapePolygon) {}

  // The mesh's grid bounds; nothing without a mesh.
  void GetBoundingSphere(kxSphere& out) const override;
  void GetAABB(kxAabb& out) const override;

  void SetPolygon(const kxCollisionPolygon* mesh) {
    mesh_ = mesh;
    MarkShapeChanged();
  }
  const kxCollisionPolygon* GetPolygon() const { return mesh_; }

 private:
  const kxCollisionPolygon* mesh_ = nullptr;
};

// The stage: the collision parts the stage object list keeps (the list's
// vector of parts, not owned; null entries allowed).
class BVStage : public Component {
  KX_DECLARE_TYPEINFO()

 public:
  BVStage(kxGameActor* owner, void* userData, kxCollisionHitFn hit) : Component(owner, userData, hit, kShapeStage) {}

  // The union of the meshes of every part that has one, enabled or not;
  // nothing without a list. A list without meshes gives min +FLT_MAX and
  // max -FLT_MAX.
  void GetBoundingSphere(kxSphere& out) const override;
  void GetAABB(kxAabb& out) const override;

  void SetStageCollision(const zokxVector<kxStageCollisionBase*>* parts) {
    parts_ = parts;
    MarkShapeChanged();
  }
  const zokxVector<kxStageCollisionBase*>* GetStageCollision() const { return parts_; }

 private:
  // False without a list.
  bool GetUnionBox(zokxVector3& min, zokxVector3& max) const;

  const zokxVector<kxStageCollisionBase*>* parts_ = nullptr;
};

// An infinite plane: its bounds cover all of space.
class BVPlane : public Component {
  KX_DECLARE_TYPEINFO()

 public:
  BVPlane(kxGameActor* owner, void* userData, kxCollisionHitFn hit) : Component(owner, userData, hit, kShapePlane) {}

  void GetBoundingSphere(kxSphere& out) const override;
  void GetAABB(kxAabb& out) const override;

  void SetFromPoints(const zokxVector3& p0, const zokxVector3& p1, const zokxVector3& p2);
  const kxPlane& GetPlane() const { return plane_; }

 private:
  kxPlane plane_;
};

class BVObb : public Component {
  KX_DECLARE_TYPEINFO()

 public:
  BVObb(kxGameActor* owner, void* userData, kxCollisionHitFn hit) : Component(owner, userData, hit, kShapeObb) {}

  // Centre and half diagonal; the box of the eight corners.
  void GetBoundingSphere(kxSphere& out) const override;
  void GetAABB(kxAabb& out) const override;

  // Stores c unless it is within 0.001 of the centre on every axis.
  void SetCenter(const zokxVector3& c);
  // Stores the axes unless each is within 0.001 of the current one.
  void SetAxes(const zokxVector3& x, const zokxVector3& y, const zokxVector3& z);
  // Stores the half extents and the volume unless each differs from the
  // current one by at most 1.1920929e-7.
  void SetHalfExtents(float hx, float hy, float hz);
  void SetHalfExtentsVector(const zokxVector3& v) { SetHalfExtents(v.x, v.y, v.z); }
  // The same, comparing the vector within 0.001 per axis.
  void SetHalfExtentsVectorNear(const zokxVector3& v);

  const kxObb& GetObb() const { return obb_; }
  const zokxVector3& GetCenter() const { return obb_.centre; }
  const zokxVector3& GetAxisX() const { return obb_.axisX; }
  const zokxVector3& GetAxisY() const { return obb_.axisY; }
  const zokxVector3& GetAxisZ() const { return obb_.axisZ; }
  float GetHalfExtentX() const { return obb_.hx; }
  float GetHalfExtentY() const { return obb_.hy; }
  float GetHalfExtentZ() const { return obb_.hz; }

 private:
  void StoreHalfExtents(float hx, float hy, float hz);

  kxObb obb_;
};

class BVCapsule : public Component {
  KX_DECLARE_TYPEINFO()

 public:
  BVCapsule(kxGameActor* owner, void* userData, kxCollisionHitFn hit)
      : Component(owner, userData, hit, kShapeCapsule) {}

  void GetBoundingSphere(kxSphere& out) const override;
  void GetAABB(kxAabb& out) const override;

  // Stores all three unless both ends are within 0.001 of the current ones
  // and the radius within 1.1920929e-7.
  void SetSegment(const zokxVector3& a, const zokxVector3& b, float radius);
  void GetSegment(zokxVector3& a, zokxVector3& b) const {
    a = capsule_.a;
    b = capsule_.b;
  }
  float GetRadius() const { return capsule_.radius; }
  float GetLength() const;
  zokxVector3 GetCenter() const;
  const kxCapsule& GetCapsule() const { return capsule_; }

  // True when the closest points of the two segments are at most the sum of
  // the radii apart (segments of squared length 1.1920929e-7 or less count as
  // points).
  bool Overlaps(const BVCapsule& other) const;

 private:
  kxCapsule capsule_;
};

// An upright cylinder placed by its centre, with its radius and height kept
// as parameters; a new height takes effect at the next SetPosition.
class BVCylinder : public Component {
  KX_DECLARE_TYPEINFO()

 public:
  BVCylinder(kxGameActor* owner, void* userData, kxCollisionHitFn hit)
      : Component(owner, userData, hit, kShapeCylinder) {}

  // Sphere of radius sqrt(height² + radius²) about the centre; box of
  // centre ∓ (radius, radius, height / 2).
  void GetBoundingSphere(kxSphere& out) const override;
  void GetAABB(kxAabb& out) const override;

  // Ends at p ∓ (0, 0, height parameter / 2), stored unless both are within
  // 0.001 of the current ones.
  void SetPosition(const zokxVector3& p);
  void SetRadius(float r);
  void SetHeight(float h);
  const kxCylinder& GetCylinder() const { return cylinder_; }

 private:
  kxCylinder cylinder_;
  float radiusParam_ = 0.0f;
  float heightParam_ = 0.0f;
};

#pragma once
// Attach sets: a numbered group of collision components that follow a
// character's coordinates (body boxes, the push capsule, attack and guard
// shapes). A set owns its components, addresses them by index 0..count - 1
// through a hit-shape set of their shape class, and switches and places them
// by index. Every operation with an index outside 0..count - 1, or an index
// without a component, does nothing (or answers 0, null or the zero vector).
//
// The builders that fill a set (boxes or capsules from a hit-box parameter
// record) call Setup, then AddShape once per component they create and
// register.

#include <cstdint>

#include "kxgameactor.h"
#include "math/kxboundingvolume.h"
#include "math/kxhitshapeset.h"
#include "math/zokxvector.h"
#include "std/zokxstlallocator.h"
#include "std/zokxvector.h"

class kxGameObjAttachSetBase : public zokxStlAllocator {
 public:
  kxGameObjAttachSetBase() = default;
  ~kxGameObjAttachSetBase() override = default;
  kxGameObjAttachSetBase(const kxGameObjAttachSetBase&) = delete;
  kxGameObjAttachSetBase& operator=(const kxGameObjAttachSetBase&) = delete;

  virtual void Enable(int32_t index) { (void)index; }
  virtual void Disable(int32_t index) { (void)index; }
  virtual bool IsEnabled(int32_t index) const {
    (void)index;
    return false;
  }
  virtual void EnableAll() {}
  virtual void DisableAll() {}

  int32_t GetCount() const { return count_; }
  kxGameActor* GetOwner() const { return owner_; }

 protected:
  bool InRange(int32_t index) const { return index >= 0 && index < count_; }

  int32_t count_ = 0;
  kxGameActor* owner_ = nullptr;
};

// What the three kinds share: the shape map of their shape class and the
// list of the components they own.
template <class ShapeMap, class Shape>
class kxGameObjShapeSetOf : public kxGameObjAttachSetBase {
 public:
  ~kxGameObjShapeSetOf() override { ClearComponents(); }

  void Enable(int32_t index) override {
    if (InRange(index)) map_.EnableById(index);
  }
  void Disable(int32_t index) override {
    if (InRange(index)) map_.DisableById(index);
  }
  bool IsEnabled(int32_t index) const override { return InRange(index) && map_.IsEnabledById(index); }
  void EnableAll() override { map_.EnableAll(); }
  void DisableAll() override { map_.DisableAll(); }

  // The component of an index, or null.
  Shape* Get(int32_t index) const { return InRange(index) ? map_.Find(index) : nullptr; }
  bool IsAnyEnabled() const { return map_.IsAnyEnabled(); }
  // The index of a component by its collision-manager handle, -1 when the
  // set holds no registered component with that handle.
  int32_t FindIndexByHandle(int32_t handle) const {
    const Shape* shape = map_.FindByKey(static_cast<uint32_t>(handle));
    for (int32_t i = 0; shape != nullptr && i < count_; ++i)
      if (map_.Find(i) == shape) return i;
    return -1;
  }
  const zokxVector<Shape*>& GetComponents() const { return components_; }

  // Empties the set first, then takes the count and the owner of the
  // components to come.
  void Setup(int32_t count, kxGameActor* owner) {
    Clear();
    count_ = count > 0 ? count : 0;
    owner_ = owner;
    components_.reserve(static_cast<size_t>(count_));
    OnSetup();
  }
  // Takes ownership of `shape` as shape `index`: it joins the component
  // list, and when the collision manager accepted it (a valid handle) it is
  // indexed under `index` and under its handle. An index outside the count
  // is refused and the shape left to the caller; false then.
  bool AddShape(int32_t index, Shape* shape) {
    if (shape == nullptr || !InRange(index)) return false;
    components_.push_back(shape);
    if (shape->GetHandle() >= 0) {
      map_.SetMember(index, shape);
      map_.SetKey(static_cast<uint32_t>(shape->GetHandle()), index);
    }
    return true;
  }
  // Every component leaves the collision manager and its owner's component
  // list before it is deleted in its own heap; the maps and the list are
  // emptied and the count becomes 0.
  virtual void Clear() {
    ClearComponents();
    count_ = 0;
  }

 protected:
  virtual void OnSetup() {}

  ShapeMap map_;

 private:
  void ClearComponents() {
    for (Shape* shape : components_) {
      shape->Unregister();
      if (shape->GetOwner() != nullptr) shape->GetOwner()->RemoveComponent(shape);
      const zokxScopedHeapId heap(shape->GetHeapId());
      zokxDestroy(shape);
    }
    components_.clear();
    map_.Clear();
  }

  zokxVector<Shape*> components_;
};

// Oriented boxes with one offset factor per box: a placement puts box i at
// origin + axisX * f.x + axisY * f.y + axisZ * f.z.
class kxGameObjAttachSet : public kxGameObjShapeSetOf<kxHitObbSet, BVObb> {
 public:
  ~kxGameObjAttachSet() override = default;

  // Disables every box and returns every offset factor to (0, 0, 0), so a
  // later placement puts each box at its origin until new factors are set.
  void DisableAll() override;
  void Clear() override;

  void SetOffsetFactors(int32_t index, float x, float y, float z);
  // The zero vector for an index outside the set.
  zokxVector3 GetOffsetFactors(int32_t index) const;
  void SetHalfExtents(int32_t index, float x, float y, float z);
  // Centre at the origin moved by the offset factors along the axes; the
  // centre is stored (and the box marked changed) only when it moved; axes
  // and half extents follow.
  void PlaceOnAxes(int32_t index, const zokxVector3& origin, const zokxVector3& axisX, const zokxVector3& axisY,
                   const zokxVector3& axisZ, const zokxVector3& halfExtents);
  // Axes from a facing: x the normalised direction, y = (0, 0, 1) × x,
  // z = x × y. A direction of squared length 0 places nothing.
  void PlaceAlong(int32_t index, const zokxVector3& origin, const zokxVector3& direction,
                  const zokxVector3& halfExtents);
  // The placement without touching the half extents.
  void PlaceOnAxesNoExtents(int32_t index, const zokxVector3& origin, const zokxVector3& axisX,
                            const zokxVector3& axisY, const zokxVector3& axisZ);
  // The box's stored centre (null outside the set) and its half extents
  // (left as they were outside the set).
  const zokxVector3* GetShapePosition(int32_t index) const;
  void GetShapeSize(int32_t index, float& x, float& y, float& z) const;

 protected:
  void OnSetup() override;

 private:
  zokxVector3 CentreOf(int32_t index, const zokxVector3& origin, const zokxVector3& axisX, const zokxVector3& axisY,
                       const zokxVector3& axisZ) const;

  zokxVector<zokxVector3> offsetFactors_;
};

// Capsules (segment shapes {end a, end b, radius}); no offset factors.
class kxGameObjCapsuleSet : public kxGameObjShapeSetOf<kxHitCapsuleSet, BVCapsule> {
 public:
  // The midpoint of the segment (zero outside the set).
  zokxVector3 GetCentre(int32_t index) const;
  // Both ends; left as they were outside the set.
  void GetEnds(int32_t index, zokxVector3& a, zokxVector3& b) const;
  // Stores both ends and the radius and marks the capsule changed, only
  // when an end moved or the radius changed by more than 1.1920929e-7.
  void SetSegment(int32_t index, const zokxVector3& a, const zokxVector3& b, float radius);
  // The same setter with the ends the capsule has.
  void SetRadius(int32_t index, float radius);
};

// Spheres swept over a step {first point, second point, radius}; like the
// attach set without offset factors (DisableAll only disables).
class kxGameObjShapeSet : public kxGameObjShapeSetOf<kxHitSphereSet, BVSphere> {
 public:
  // Sets the first point, the radius and the second point and marks the
  // shape changed every time.
  void SetSegment(int32_t index, const zokxVector3& a, const zokxVector3& b, float radius);
};

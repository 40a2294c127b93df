#pragma once
// Hit-shape sets: a character's collision components of one shape class
// (boxes, capsules or spheres) by integer id, with an index from 32-bit keys
// to ids, and operations on one member or on all of them. The set does not
// own its members (the hit-shape group that made them deletes them); it only
// addresses them. Ids are visited in ascending order.

#include <cstdint>

#include "math/kxboundingvolume.h"
#include "math/zokxvector.h"
#include "std/zokxmap.h"
#include "std/zokxstlallocator.h"

class kxHitShapeSet : public zokxStlAllocator {
 public:
  kxHitShapeSet() = default;
  ~kxHitShapeSet() override = default;
  kxHitShapeSet(const kxHitShapeSet&) = delete;
  kxHitShapeSet& operator=(const kxHitShapeSet&) = delete;

  // Each by id does nothing (or answers false / null) when the id has no
  // member.
  virtual void EnableById(int32_t id) = 0;
  virtual void EnableAll() = 0;
  virtual void DisableById(int32_t id) = 0;
  virtual void DisableAll() = 0;
  virtual bool IsEnabledById(int32_t id) const = 0;
  // True at the first enabled member; false for an empty set.
  virtual bool IsAnyEnabled() const = 0;
  virtual bool HasKey(uint32_t key) const = 0;
  virtual int32_t GetCount() const = 0;
  virtual Component* Find(int32_t id) const = 0;
  // Find of the id stored under the key; null when the key is absent.
  virtual Component* FindByKey(uint32_t key) const = 0;
  virtual void UpdateById(int32_t id) = 0;
  virtual void UpdateAll() = 0;
};

template <class Shape>
class kxHitShapeSetOf : public kxHitShapeSet {
 public:
  kxHitShapeSetOf()
      : members_(std::less<int32_t>(), zokxStdAllocator<std::pair<const int32_t, Shape*>>(GetHeapId())),
        keys_(std::less<uint32_t>(), zokxStdAllocator<std::pair<const uint32_t, int32_t>>(GetHeapId())) {}
  ~kxHitShapeSetOf() override {
    members_.clear();
    keys_.clear();
  }

  // Filling the set (the owning group's business): a member under an id
  // (replacing any earlier one), and a key naming an id.
  void SetMember(int32_t id, Shape* member) { members_[id] = member; }
  void SetKey(uint32_t key, int32_t id) { keys_[key] = id; }
  void Clear() {
    members_.clear();
    keys_.clear();
  }

  void EnableById(int32_t id) override {
    if (Shape* s = Find(id)) s->Enable();
  }
  void EnableAll() override {
    for (auto& [id, s] : members_) s->Enable();
  }
  void DisableById(int32_t id) override {
    if (Shape* s = Find(id)) s->Disable();
  }
  void DisableAll() override {
    for (auto& [id, s] : members_) s->Disable();
  }
  bool IsEnabledById(int32_t id) const override {
    const Shape* s = Find(id);
    return s != nullptr && s->IsEnabled();
  }
  bool IsAnyEnabled() const override {
    for (const auto& [id, s] : members_) {
      if (s->IsEnabled()) return true;
    }
    return false;
  }
  bool HasKey(uint32_t key) const override { return keys_.find(key) != keys_.end(); }
  int32_t GetCount() const override { return static_cast<int32_t>(members_.size()); }
  Shape* Find(int32_t id) const override {
    const auto it = members_.find(id);
    return it != members_.end() ? it->second : nullptr;
  }
  Shape* FindByKey(uint32_t key) const override {
    const auto it = keys_.find(key);
    return it != keys_.end() ? Find(it->second) : nullptr;
  }
  void UpdateById(int32_t id) override {
    if (Shape* s = Find(id)) s->Update();
  }
  void UpdateAll() override {
    for (auto& [id, s] : members_) s->Update();
  }

 protected:
  zokxMap<int32_t, Shape*> members_;
  zokxMap<uint32_t, int32_t> keys_;
};

// Boxes. A getter on an absent id yields zero vectors; a setter does nothing.
// The centre and axes are stored only when they move by more than 0.001 on
// some component, the half extents when one changes by more than 2^-23, and
// only a stored change marks the shape as changed.
class kxHitObbSet : public kxHitShapeSetOf<BVObb> {
 public:
  void SetCenter(int32_t id, const zokxVector3& centre);
  void SetAxes(int32_t id, const zokxVector3& x, const zokxVector3& y, const zokxVector3& z);
  void SetHalfExtents(int32_t id, float x, float y, float z);
  void SetBox(int32_t id, const zokxVector3& centre, const zokxVector3& x, const zokxVector3& y, const zokxVector3& z,
              const zokxVector3& halfExtents);
  void SetCenterAndAxes(int32_t id, const zokxVector3& centre, const zokxVector3& x, const zokxVector3& y,
                        const zokxVector3& z);
  // x axis along the direction ((1, 0, 0) for a direction of squared length
  // 2^-23 or less), y = (0, 0, 1) × x, z = x × y.
  void SetBoxFromDirection(int32_t id, const zokxVector3& centre, const zokxVector3& direction,
                           const zokxVector3& halfExtents);

  zokxVector3 GetCenter(int32_t id) const;
  void GetAxes(int32_t id, zokxVector3& x, zokxVector3& y, zokxVector3& z) const;
  zokxVector3 GetHalfExtents(int32_t id) const;
};

// Capsules: the segment setter keeps the capsule's own change tolerances.
class kxHitCapsuleSet : public kxHitShapeSetOf<BVCapsule> {
 public:
  void SetSegment(int32_t id, const zokxVector3& a, const zokxVector3& b, float radius);
  void GetSegment(int32_t id, zokxVector3& a, zokxVector3& b) const;
  float GetRadius(int32_t id) const;
  // The middle of the segment.
  zokxVector3 GetCenter(int32_t id) const;
};

// Spheres: Set stores all three values and marks the shape every time.
class kxHitSphereSet : public kxHitShapeSetOf<BVSphere> {
 public:
  void Set(int32_t id, const zokxVector3& centre, const zokxVector3& move, float radius);
  zokxVector3 GetCenter(int32_t id) const;
  zokxVector3 GetMove(int32_t id) const;
  float GetRadius(int32_t id) const;
};

#pragma once
// One of a skill object's four collision objects: at most one collision
// component (a sphere or a box) registered with the collision manager, its
// group and mask sets chosen by collision kind and side, its contacts routed
// to the skill object's handler for that kind, and the ids of the objects
// already reported since the last shape update.

#include <cstdint>

#include "math/kxcollisioncomponent.h"
#include "math/zokxvector.h"
#include "std/zokxvector.h"

class BVObb;
class BVSphere;
class kxGameObjectSkill;

// Ordered set of object ids.
class kxSkillHitList {
 public:
  bool Has(int32_t id) const;
  void Add(int32_t id);
  void Remove(int32_t id);
  void Clear() { ids_.clear(); }
  bool IsEmpty() const { return ids_.empty(); }

 private:
  zokxVector<int32_t> ids_;
};

class kxSkillCollision {
 public:
  // Shape kinds.
  static constexpr int32_t kSphere = 0, kBox = 1;
  // Collision kinds: character shapes, the same sets without a handler,
  // world shapes, skill-versus-skill shapes.
  static constexpr int32_t kCharacter = 0, kCharacterQuiet = 1, kWorld = 2, kSkill = 3;
  static constexpr int32_t kKindCount = 4;
  // Every skill mask includes this group.
  static constexpr int32_t kCommonGroup = 70;
  static constexpr int32_t kComponentPriority = 6;
  // Bit 0 clear: the attack pass, not the push pass.
  static constexpr uint32_t kPassBits = 2;

  struct GroupEntry {
    kxCollisionGroupSet group;
    kxCollisionGroupSet mask;
    kxCollisionGroupSet extraMask;
  };
  // The entry of (collision kind, side); built on first use.
  static const GroupEntry& GetGroupEntry(int32_t collisionKind, int32_t side);
  // The mask a component of that kind and side gets.
  static kxCollisionGroupSet BuildMask(int32_t collisionKind, int32_t side, bool hitMySide);

  kxSkillCollision() = default;
  virtual ~kxSkillCollision();
  kxSkillCollision(const kxSkillCollision&) = delete;
  kxSkillCollision& operator=(const kxSkillCollision&) = delete;

  // Replaces the component with a new one of `shapeKind` (0 sphere, 1 box)
  // and registers it. False without a component (another shape kind, or a
  // collision kind outside 0..3, which names no sets) and when the skill's
  // object id is -1 (the component stays registered then).
  bool Setup(int32_t shapeKind, int32_t collisionKind, kxGameObjectSkill* skill, int32_t side, bool hitMySide);
  // The sets of the stored collision kind for another side.
  void SetSide(int32_t side, bool hitMySide);
  // Moves the shape: a sphere to `centre` with `radius`, sweeping by `sweep`
  // (centre minus the last centre when null); a box to `centre`, with new
  // axes and half extents only when all four are given. Empties the hit
  // list.
  void UpdateShape(const zokxVector3& centre, float radius, const zokxVector3* sweep, const zokxVector3* xAxis,
                   const zokxVector3* yAxis, const zokxVector3* zAxis, const zokxVector3* halfExtents);
  void Enable();
  void Disable();
  // Unregisters the component (it stays in the object) and empties the hit
  // list.
  void Reset();
  void DestroyComponents();

  bool HasHit(int32_t id) const { return hits_.Has(id); }
  void AddHit(int32_t id) { hits_.Add(id); }
  void RemoveHit(int32_t id) { hits_.Remove(id); }

  Component* GetComponent() const;
  BVSphere* GetSphere() const { return sphere_; }
  BVObb* GetBox() const { return box_; }
  int32_t GetShapeKind() const { return shapeKind_; }
  int32_t GetCollisionKind() const { return collisionKind_; }
  const zokxVector3& GetLastCentre() const { return lastCentre_; }

 private:
  zokxVector3 lastCentre_;
  // The skill object whose heap holds the components.
  kxGameObjectSkill* heapOwner_ = nullptr;
  BVSphere* sphere_ = nullptr;
  BVObb* box_ = nullptr;
  kxSkillHitList hits_;
  int32_t shapeKind_ = kSphere;
  int32_t collisionKind_ = kCharacter;
};

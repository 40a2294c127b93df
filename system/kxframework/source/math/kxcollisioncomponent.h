#pragma once
// The unit of collision: one bounding volume attached to a game actor, with
// the groups it belongs to, the groups it reacts to, a priority, pass bits
// and an owner kind. A component registers itself with the collision
// manager, which tests it against the other registered
// components and hands each contact to it as a kxCollisionContact record.
// The shape classes (math/kxboundingvolume.h) derive from it.

#include <atomic>
#include <cstdint>

#include "cmntypeinfo.h"
#include "math/kxactorcomponent.h"
#include "math/kxshapes.h"
#include "math/zokxmatrix.h"
#include "math/zokxvector.h"

struct kxCollisionContact;

// A 128-bit set of collision groups: group n is bit n % 32 of word n / 32.
struct kxCollisionGroupSet {
  uint32_t words[4] = {};
  void Clear() { words[0] = words[1] = words[2] = words[3] = 0; }
  // Groups outside 0..127 are ignored.
  void Set(int32_t group) {
    if (group >= 0 && group < 128) words[group >> 5] |= 1u << (group & 31);
  }
  bool Has(int32_t group) const { return group >= 0 && group < 128 && (words[group >> 5] >> (group & 31) & 1u) != 0; }
  bool Intersects(const kxCollisionGroupSet& o) const {
    return ((words[0] & o.words[0]) | (words[1] & o.words[1]) | (words[2] & o.words[2]) | (words[3] & o.words[3])) != 0;
  }
  bool IsEmpty() const { return (words[0] | words[1] | words[2] | words[3]) == 0; }
};

// The function a component's owner is called with on every contact.
using kxCollisionHitFn = void (*)(void* userData, kxCollisionContact* contact);

// The hit callback a component owns, allocated on the component's heap.
class kxCollisionCallback : public zokxStlAllocator {
 public:
  kxCollisionCallback(void* userData, kxCollisionHitFn function) : userData_(userData), function_(function) {}
  // Calls the function with the user data and the record when both the user
  // data and the function are set; otherwise nothing.
  virtual void Invoke(kxCollisionContact* contact);

 private:
  void* userData_;
  kxCollisionHitFn function_;
};

// Where the owner placed the component: a position and a matrix.
struct kxCollisionPlacement {
  zokxVector3 position{0.0f, 0.0f, 0.0f};
  zokxMatrix44 matrix;
};

class Component : public kxActorComponent {
  KX_DECLARE_ROOT_TYPEINFO()

 public:
  // Owner kinds (debug names: kxCollisionOwnerKindName).
  static constexpr int32_t kOwnerNone = 0, kOwnerPlayer = 1, kOwnerProjectile = 2, kOwnerWorld = 3, kOwnerGimmick = 4;

  // owner may be null (GetOwnerId is then -1); hit may be null (contacts then
  // reach only OnContact).
  Component(kxGameActor* owner, void* userData, kxCollisionHitFn hit, int32_t shapeKind);
  // Unregisters and frees the callback, each under the component's heap.
  ~Component() override;

  // Hook for sets of shapes; no effect in the shape classes.
  virtual void Update() {}
  // Enclosing sphere and box of the shape. A shape without geometry (a
  // polygon without mesh, a stage without parts list) leaves `out` as it was.
  virtual void GetBoundingSphere(kxSphere& out) const = 0;
  virtual void GetAABB(kxAabb& out) const = 0;
  // The class's own reaction to a contact, after the callback.
  virtual void OnContact(kxCollisionContact* /*contact*/) {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}

  // Takes a slot of the framework's collision manager once, under the
  // component's heap; the handle stays -1 when no slot is free or there is
  // no manager (a later call retries). A registered component is enabled.
  void Register();
  // Frees the slot; the handle returns to -1.
  void Unregister();
  // Switch the slot and then call OnEnable / OnDisable; nothing while
  // unregistered.
  void Enable();
  void Disable();
  bool IsEnabled() const;

  // A changed set counts as a shape change: the collision manager's sorted
  // pass keeps only the pairs whose sets meet.
  void SetGroup(const kxCollisionGroupSet& set) {
    if (SameSet(groups_, set)) return;
    groups_ = set;
    shapeEpoch_.fetch_add(1, std::memory_order_relaxed);
  }
  void SetMask(const kxCollisionGroupSet& set) {
    if (SameSet(mask_, set)) return;
    mask_ = set;
    shapeEpoch_.fetch_add(1, std::memory_order_relaxed);
  }
  const kxCollisionGroupSet& GetGroup() const { return groups_; }
  const kxCollisionGroupSet& GetMask() const { return mask_; }
  void SetPlacement(const zokxVector3& position, const zokxMatrix44& matrix) { placement_ = {position, matrix}; }
  void SetPlacement2(const zokxVector3& position, const zokxMatrix44& matrix) { placement2_ = {position, matrix}; }
  const kxCollisionPlacement& GetPlacement() const { return placement_; }
  const kxCollisionPlacement& GetPlacement2() const { return placement2_; }

  // The box of the shape, recomputed only when a setter marked the shape as
  // changed since the last call.
  const kxAabb& GetCachedAABB();
  bool IsShapeChanged() const { return shapeChanged_ != 0; }
  // Counts the shape changes of every component of the process.
  static uint32_t GetShapeEpoch() { return shapeEpoch_.load(std::memory_order_relaxed); }
  // The owner's id, -1 without owner.
  int32_t GetOwnerId() const;
  int32_t GetHandle() const { return handle_; }
  int32_t GetShapeKind() const { return shapeKind_; }
  // The callback first, then OnContact while the component's slot still
  // holds it (the callback may have deleted it).
  void DeliverContact(kxCollisionContact* contact);

  // Written by the creator before Register.
  int32_t ownerKind = kOwnerNone;
  int32_t priority = 9;  // smaller values are tested first
  uint32_t passBits = 0;

 protected:
  // Shape setters call this after storing new geometry; the collision
  // manager's pass notices any such change through the shape epoch.
  void MarkShapeChanged() {
    shapeChanged_ = 1;
    shapeEpoch_.fetch_add(1, std::memory_order_relaxed);
  }

 private:
  static bool SameSet(const kxCollisionGroupSet& a, const kxCollisionGroupSet& b) {
    return a.words[0] == b.words[0] && a.words[1] == b.words[1] && a.words[2] == b.words[2] && a.words[3] == b.words[3];
  }

  kxCollisionPlacement placement_;
  kxCollisionPlacement placement2_;
  kxCollisionCallback* callback_ = nullptr;
  int32_t handle_ = -1;
  int32_t shapeKind_;
  kxCollisionGroupSet groups_;
  kxCollisionGroupSet mask_;
  kxAabb cachedBox_;
  int32_t shapeChanged_ = 1;
  static inline std::atomic<uint32_t> shapeEpoch_{0};
};

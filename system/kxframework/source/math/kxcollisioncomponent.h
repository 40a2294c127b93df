#pragma once
// Collision components as the game's world objects create them: the owner,
// the shape kind, the reported kind, priority, group and mask sets and the
// handle received from the collision manager on registration.

#include <cstdint>

#include "cmntypeinfo.h"

class Component;
using kxCollisionHitFn = void (*)(Component* self, Component* other, void* userData);

// A 128-bit set of collision groups.
struct kxCollisionGroupSet {
  uint32_t words[4] = {};
  void Clear() { words[0] = words[1] = words[2] = words[3] = 0; }
  void Set(int32_t group) { words[group >> 5] |= 1u << (group & 31); }
  bool Has(int32_t group) const { return (words[group >> 5] >> (group & 31) & 1u) != 0; }
  bool Intersects(const kxCollisionGroupSet& o) const {
    return ((words[0] & o.words[0]) | (words[1] & o.words[1]) | (words[2] & o.words[2]) | (words[3] & o.words[3])) != 0;
  }
  bool IsEmpty() const { return (words[0] | words[1] | words[2] | words[3]) == 0; }
};

class Component {
 public:
  Component(void* owner, void* userData, kxCollisionHitFn hit, int32_t shapeKind);
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual kxTypeInfo* GetTypeInfo() const;

  // Adds the component to the collision manager once; the handle stays -1
  // when no slot is free.
  void Register();
  void Unregister();

  void* owner;
  void* userData;
  kxCollisionHitFn hit;
  int32_t shapeKind;
  int32_t reportedKind = 0;  // copied into contact results
  int32_t priority = 9;
  kxCollisionGroupSet groups;
  kxCollisionGroupSet mask;
  int32_t setting = 0;
  int32_t managerHandle = -1;

  // The manager's slot table: `slots` free slots (default 1024); registered
  // components keep theirs.
  static void ResetSlots(int32_t slots);
  static int32_t GetRegisteredCount();
};

// The stage shape (kind 2).
class BVStage : public Component {
 public:
  static constexpr int32_t kShapeKind = 2;
  BVStage(void* owner, void* userData, kxCollisionHitFn hit) : Component(owner, userData, hit, kShapeKind) {}
  kxTypeInfo* GetTypeInfo() const override;
};

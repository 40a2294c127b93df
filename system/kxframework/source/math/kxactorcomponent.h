// Base of every object attached to a game actor (the collision components and
// the navigation box): it registers itself with its actor while it lives
// and allocates on the actor's heap.
#pragma once

#include "kxkernelmemory.h"

class kxGameActor;

class kxActorComponent : public zokxStlAllocator {
 public:
  explicit kxActorComponent(kxGameActor& owner) : kxActorComponent(&owner) {}
  // A component without an owner (null) takes the heap current at its
  // construction and is attached to nobody.
  explicit kxActorComponent(kxGameActor* owner);
  ~kxActorComponent() override;
  kxActorComponent(const kxActorComponent&) = delete;
  kxActorComponent& operator=(const kxActorComponent&) = delete;

  kxGameActor& GetActor() const { return *actor_; }
  kxGameActor* GetOwner() const { return actor_; }

 private:
  kxGameActor* actor_;
};

// Base of every object attached to a game actor (the collision components and
// the navigation agent): it registers itself with its actor while it lives.
#pragma once

#include "kxkernelmemory.h"

class kxGameActor;

class kxActorComponent : public zokxStlAllocator {
 public:
  explicit kxActorComponent(kxGameActor& owner);
  ~kxActorComponent() override;
  kxActorComponent(const kxActorComponent&) = delete;
  kxActorComponent& operator=(const kxActorComponent&) = delete;

  kxGameActor& GetActor() const { return *actor_; }

 private:
  kxGameActor* actor_;
};

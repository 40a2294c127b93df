#include "math/kxactorcomponent.h"

#include "kxgameactor.h"

kxActorComponent::kxActorComponent(kxGameActor& owner) : zokxStlAllocator(owner.GetHeapId()), actor_(&owner) {
  actor_->AddComponent(this);
}

kxActorComponent::~kxActorComponent() { actor_->RemoveComponent(this); }

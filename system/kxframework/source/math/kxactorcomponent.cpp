#include "math/kxactorcomponent.h"

#include "kxgameactor.h"

kxActorComponent::kxActorComponent(kxGameActor* owner)
    : zokxStlAllocator(owner != nullptr ? owner->GetHeapId() : CurrentHeapId()), actor_(owner) {
  if (actor_ != nullptr) actor_->AddComponent(this);
}

kxActorComponent::~kxActorComponent() {
  if (actor_ != nullptr) actor_->RemoveComponent(this);
}

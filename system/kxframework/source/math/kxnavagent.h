// The navigation agent of an actor: a component whose box follows the actor.
#pragma once

#include "math/zokxvector.h"
#include "math/kxactorcomponent.h"

class kxNavAgent : public kxActorComponent {
 public:
  explicit kxNavAgent(kxGameActor& owner);
  ~kxNavAgent() override;

  // Rebuilds the box from the actor's position.
  virtual void Update();

  float radius = 0.0f;
  float height = 0.0f;
  float offset = 0.0f;
  zokxVector3 boxMin;
  zokxVector3 boxMax;
};

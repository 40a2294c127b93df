#include "math/kxnavagent.h"

#include "kxgameactor.h"

kxNavAgent::kxNavAgent(kxGameActor& owner) : kxActorComponent(owner) {
  boxMin.x = boxMin.y = boxMin.z = 0.0f;
  boxMax.x = boxMax.y = boxMax.z = 0.0f;
  Update();
}

kxNavAgent::~kxNavAgent() = default;

void kxNavAgent::Update() {
  const zokxVector3& p = GetActor().GetPositionRef();
  boxMin.x = p.x - radius;
  boxMin.y = p.y - radius;
  boxMin.z = p.z + offset - height * 0.5f;
  boxMax.x = p.x + radius;
  boxMax.y = p.y + radius;
  boxMax.z = boxMin.z + height;
}

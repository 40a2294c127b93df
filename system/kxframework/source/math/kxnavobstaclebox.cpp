#include "math/kxnavobstaclebox.h"

#include "kxgameactor.h"
#include "math/kxcollisiongeometry.h"

namespace {
// Obstacle boxes: orange.
const float kBoxColour[4] = {1.0f, 0.5f, 0.0f, 1.0f};
}  // namespace

kxNavObstacleBox::kxNavObstacleBox(kxGameActor& owner) : kxActorComponent(owner) { Update(); }

kxNavObstacleBox::~kxNavObstacleBox() = default;

void kxNavObstacleBox::Update() {
  const zokxVector3& p = GetActor().GetPositionRef();
  box.min.Set(p.x - radius, p.y - radius, p.z + offset - height * 0.5f);
  box.max.Set(p.x + radius, p.y + radius, box.min.z + height);
  box.UpdateDerived();
}

bool kxNavObstacleBox::IsInView(const zokxMatrix44& clip) const { return IsAabbInView(clip, box); }

void kxNavObstacleBox::DebugDraw() const { box.DebugDraw(kBoxColour); }

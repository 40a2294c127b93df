// The navigation box of an actor: a component whose box stands on the
// actor's position (radius across, height tall, raised by the vertical
// offset) and follows it whenever the position is set.
#pragma once

#include "math/kxactorcomponent.h"
#include "math/kxshapes.h"
#include "math/zokxmatrix.h"
#include "math/zokxvector.h"

class kxNavObstacleBox : public kxActorComponent {
 public:
  explicit kxNavObstacleBox(kxGameActor& owner);
  ~kxNavObstacleBox() override;

  // Rebuilds the box from the owner's position p: min = (p.x - r, p.y - r,
  // p.z + offset - height / 2), max = (p.x + r, p.y + r, min.z + height).
  void Update();
  const zokxVector3& GetCenter() const { return box.centre; }
  // `clip` is the camera's projection times view: true when all eight
  // corners of the box are in view.
  bool IsInView(const zokxMatrix44& clip) const;
  // The box's edges in one fixed colour.
  void DebugDraw() const;

  kxAabb box;
  float height = 0.0f;
  float radius = 0.0f;
  float offset = 0.0f;
};

#pragma once
// A force field of one trail: it pushes the sampled edge points of the trail
// that come within its reach of a coordinate of the animation playing the
// effect. A pushed point keeps the push as a velocity and, once out of the
// field, drifts on by it, the velocity changing by a fixed factor every
// frame. Fields come from the force-field records of a trail chunk; the
// trail owns its fields and deletes them when it removes them or is
// released.

#include <cstdint>

#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "std/zokxdeque.h"

class zokxTrailBase;
class zokxTransformNode;
struct zokxTrailForceFieldParams;
struct zokxTrailSample;

class zokxTrailForceField {
 public:
  // A field over the record's parameter block (the chunk outlives the
  // field) following `position` (may be null). With a trail, the field
  // leaves a trail it belongs to and is appended to the trail's list.
  static zokxTrailForceField* Create(const zokxTrailForceFieldParams* params, zokxTransformNode* position,
                                     zokxTrailBase* trail);
  virtual ~zokxTrailForceField() = default;

  // Once per trail update, before the new sample: moves the points of the
  // samples (newest to oldest) that lie inside the reach, and lets the
  // others drift by their velocity. Reads the followed coordinate's current
  // world matrix; nothing here writes to the coordinate. Returns 1.
  virtual int32_t Apply(zokxDeque<zokxTrailSample>* history);
  // The field stops following its coordinate: from then on it pushes
  // around the world origin along its direction in world axes.
  void Detach();
  // Notifications of the owning trail; nothing to do.
  int32_t OnAttach() { return 1; }
  void OnDetach() {}

  zokxTrailBase* trail = nullptr;
  const zokxTrailForceFieldParams* params = nullptr;
  zokxTransformNode* position = nullptr;
  zokxMatrix44 matrix;  // the last world matrix taken from the coordinate
  zokxVector3 worldPosition{0.0f, 0.0f, 0.0f};
  int32_t detached = 0;
  // The trail's list of fields.
  zokxTrailForceField* next = nullptr;
  zokxTrailForceField* prev = nullptr;
};

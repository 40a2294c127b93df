#pragma once
// What an animation that plays effect chunks offers to them: the lookup of
// one of its objects by a pair of name keys. Particle and trail chunks find
// the objects their emitters follow (position sources, force fields)
// through it.

#include "tgbin/zokxtgbindocument.h"

class zokxEffectInterface {
 public:
  virtual ~zokxEffectInterface() = default;
  // The object named `name` inside the object named `owner` (a clump, for
  // example); an owner key that is not set matches any owner. Null when the
  // animation has no such object.
  virtual void* FindObject(const zokxChunkKey& owner, const zokxChunkKey& name) = 0;
};

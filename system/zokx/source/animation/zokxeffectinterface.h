#pragma once
// What an animation that plays effect chunks offers to them: its frame, end
// frame and speed, which particle emitters follow, and the lookup of one of
// its objects by a pair of name keys. Particle and trail chunks find the
// objects their emitters follow (position sources, force fields) through
// it.

#include <cstdint>

#include "tgbin/zokxtgbindocument.h"

class zokxEffectInterface {
 public:
  virtual ~zokxEffectInterface() = default;
  // Animation units (3000 a second).
  virtual int32_t GetFrame() const { return 0; }
  virtual int32_t GetEndFrame() const { return 0; }
  virtual float GetSpeed() const { return 1.0f; }
  // The object named `name` inside the object named `owner` (a clump, for
  // example); an owner key that is not set matches any owner. Null when the
  // animation has no such object.
  virtual void* FindObject(const zokxChunkKey& owner, const zokxChunkKey& name) = 0;
};

#pragma once
// The engine's running effects by handle (1-319): an effect is started from
// a request {effect id, request value, three flag words, position}, can be
// hidden, moved and stopped. The manager keeps each effect's state; the
// particles, trails and animated parts that draw an effect hang off its
// record.

#include <cstdint>

#include "math/zokxvector.h"

struct zokxEffectRequest {
  int32_t effectId = 0;
  int32_t value = 0;
  int32_t flags[3] = {};
  zokxVector3 position{0.0f, 0.0f, 0.0f};
};

class zokxEffectManager {
 public:
  static constexpr int32_t kMaxHandles = 319;

  struct Effect {
    int32_t alive = 0;
    int32_t hidden = 0;
    int32_t effectId = 0;
    zokxVector3 position{0.0f, 0.0f, 0.0f};
  };

  static zokxEffectManager* GetInstance();

  // The handle of the started effect (the lowest free one); -1 when the
  // effect did not start (a negative effect id, every handle in use).
  int32_t Play(const zokxEffectRequest& request);
  // Stops the effect; fade 0 stops it at once. Nothing for a handle that is
  // not running.
  void Stop(int32_t handle, int32_t fadeFrames, int32_t mode);
  void StopAll();
  void SetHidden(int32_t handle, bool hidden);
  void SetPositionValue(int32_t handle, const zokxVector3& position);

  bool IsAlive(int32_t handle) const { return Find(handle) != nullptr; }
  bool IsHidden(int32_t handle) const;
  // The running effect of a handle; null for a handle outside 1-319 or not
  // running.
  const Effect* Find(int32_t handle) const;
  int32_t CountAlive() const;

 private:
  Effect* FindMutable(int32_t handle);

  Effect effects_[kMaxHandles + 1];
};

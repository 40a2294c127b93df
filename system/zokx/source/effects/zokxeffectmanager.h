#pragma once
// The engine's running effects by handle (1-319): an effect is started from
// a request {effect id, request value, three flag words, position}, can be
// hidden, moved and stopped. The manager keeps each effect's state; the
// particles, trails and animated parts that draw an effect hang off its
// record.

#include <cstdint>

#include "math/zokxvector.h"

class zokxChunk;
class zokxEffectInterface;

struct zokxEffectRequest {
  int32_t effectId = 0;
  int32_t value = 0;
  int32_t flags[3] = {};
  zokxVector3 position{0.0f, 0.0f, 0.0f};
};

// A value handed to a running effect: the animation that owns an effect
// passes its pattern this way ({kind 2, parameter 3, factor 1.0, value}).
struct zokxEffectValueRequest {
  int32_t kind = 2;
  int32_t parameter = 3;
  float factor = 1.0f;
  int32_t value = 0;
};

class zokxEffectManager {
 public:
  static constexpr int32_t kMaxHandles = 319;

  struct Effect {
    int32_t alive = 0;
    int32_t hidden = 0;
    int32_t effectId = 0;
    zokxVector3 position{0.0f, 0.0f, 0.0f};
    // Effects started from an animation's effect source: the source chunk,
    // the owner that answers the effect's queries, and the last value
    // request it received.
    zokxChunk* source = nullptr;
    zokxEffectInterface* owner = nullptr;
    zokxEffectValueRequest lastRequest;
    int32_t requests = 0;
  };

  static zokxEffectManager* GetInstance();

  // The handle of the started effect (the lowest free one); -1 when the
  // effect did not start (a negative effect id, every handle in use).
  int32_t Play(const zokxEffectRequest& request);
  // Starts the effect an animation's scene file carries; the owner stays
  // with the effect until it is stopped. -1 without a source or with every
  // handle in use.
  int32_t Create(zokxChunk* source, zokxEffectInterface* owner);
  // Hands a value to a running effect (nothing for a handle not running).
  void ApplyRequest(int32_t handle, const zokxEffectValueRequest& request);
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

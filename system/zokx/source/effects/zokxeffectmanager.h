#pragma once
// The engine's running effects by handle (1-319): an effect is started from
// a request {effect id, request value, three flag words, position}, can be
// hidden, moved and stopped. The manager keeps each effect's state; the
// particles, trails and animated parts that draw an effect hang off its
// record.

#include <cstdint>

#include "math/zokxmatrix.h"
#include "math/zokxvector.h"

class zokxAnmBase;
class zokxChunk;
class zokxLight;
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
    int32_t paused = 0;
    float value = 1.0f;  // the effect's speed factor
    // Placement: a matrix given by SetMatrix (matrix mode), an offset
    // turned by it, and whether it still follows coord nodes of its own.
    zokxMatrix44 matrix;
    int32_t matrixMode = 0;
    zokxVector3 offset{0.0f, 0.0f, 0.0f};
    // The effect's scale and its further vector (a direction or target
    // some effects read).
    zokxVector3 scale{1.0f, 1.0f, 1.0f};
    zokxVector3 extra{0.0f, 0.0f, 0.0f};
    int32_t followsParent = 0;
    int32_t followsPosition = 0;
    // The animation the effect plays (its particle root and sub-effect
    // hang off it); null for effects without one.
    zokxAnmBase* anm = nullptr;
  };

  static zokxEffectManager* GetInstance();

  // Called with each light an effect brings into the scene and takes out
  // of it, so that the game lights its objects with it; null (the
  // default) ignores effect lights.
  using LightHook = void (*)(zokxLight* light);
  void SetLightAddedHook(LightHook hook) { lightAdded_ = hook; }
  void SetLightRemovedHook(LightHook hook) { lightRemoved_ = hook; }
  LightHook GetLightAddedHook() const { return lightAdded_; }
  LightHook GetLightRemovedHook() const { return lightRemoved_; }
  // An effect's light joins or leaves the scene (through the hooks).
  void NotifyLightAdded(zokxLight* light) const {
    if (lightAdded_ != nullptr && light != nullptr) lightAdded_(light);
  }
  void NotifyLightRemoved(zokxLight* light) const {
    if (lightRemoved_ != nullptr && light != nullptr) lightRemoved_(light);
  }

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
  // Stops the effect at once; true when the handle held an effect.
  bool StopNow(int32_t handle);
  void SetHidden(int32_t handle, bool hidden);
  // A paused effect is not updated but still drawn; 1 for a running effect.
  int32_t SetPaused(int32_t handle, bool paused);
  void SetPositionValue(int32_t handle, const zokxVector3& position);
  void SetOffsetValue(int32_t handle, const zokxVector3& offset);
  // Places the effect by a world matrix (matrix mode).
  void SetMatrix(int32_t handle, const zokxMatrix44& matrix);
  void SetScale(int32_t handle, const zokxVector3& scale);
  void SetExtraValue(int32_t handle, const zokxVector3& value);
  // The effect's speed factor (0 holds it still).
  void SetEffectValue(int32_t handle, float value);
  // The effect stops following its parent / position coord node.
  void ClearParentCoord(int32_t handle);
  void ClearPositionCoord(int32_t handle);
  // Moves the effect's placement by `delta` (its owner moved under it).
  void Carry(int32_t handle, const zokxVector3& delta);
  // The effect's n-th animation (a simple effect has one), or null.
  zokxAnmBase* GetEffectAnm(int32_t handle, int32_t n) const;

  bool IsAlive(int32_t handle) const { return Find(handle) != nullptr; }
  // Mode 0: whether the handle's effect is running.
  bool IsActive(int32_t handle, int32_t mode) const {
    (void)mode;
    return IsAlive(handle);
  }
  bool IsHidden(int32_t handle) const;
  bool IsPaused(int32_t handle) const;
  // The running effect of a handle; null for a handle outside 1-319 or not
  // running.
  const Effect* Find(int32_t handle) const;
  int32_t CountAlive() const;

 private:
  Effect* FindMutable(int32_t handle);

  Effect effects_[kMaxHandles + 1];
  LightHook lightAdded_ = nullptr;
  LightHook lightRemoved_ = nullptr;
};

// The framework's camera operators: a camera that an operator places each
// frame, a smooth transition from last frame's camera to this frame's, up to
// four simultaneous shakes, and the named progress curves of timed
// transforms.
#pragma once

#include <cstdint>

#include "cmntypeinfo.h"
#include "kxtask.h"
#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "model/zokxcamera.h"

// The engine camera as the framework uses it: a fresh camera sits at the
// origin, looks along +y and has +z as its up vector.
class kxCmnCamera : public zokxCamera {
 public:
  kxCmnCamera();
  ~kxCmnCamera() override;

  // The construction values, except the projection flags.
  virtual void Reset();
  // Rebuilds viewMatrix from eye, target and up (a look-at view matrix).
  virtual void UpdateMatrix();
  // Copies fov, view matrix, eye, target, up and side (not the flags).
  virtual void CopyTo(kxCmnCamera& camera) const;

  // Normalised direction from eye to target, coincident eye and target
  // falling back to the current view direction; side and up rebuilt from it
  // with the unit axes as fall-backs. The view matrix is not rebuilt.
  void SetLookAt(const zokxVector3& eye, const zokxVector3& target, const zokxVector3& up);
  void SetEye(const zokxVector3& v) { eye = v; }
  void SetTarget(const zokxVector3& v) { target = v; }
  void SetUp(const zokxVector3& v) { up = v; }
  void SetSide(const zokxVector3& v) { side = v; }
};

// One camera shake; it runs while elapsed < duration (1/3000 s units).
struct kxCmnShake {
  uint32_t duration = 0;
  uint32_t elapsed = 0;
  zokxVector3 amplitude{0.0f, 0.0f, 0.0f};
  zokxVector3 current{0.0f, 0.0f, 0.0f};
  float decay = 0.0f;      // factor on `current` per 1/30 s
  int32_t keepTarget = 0;  // non-zero: only the eye moves

  bool IsRunning() const { return elapsed < duration; }
};

class kxCmnCameraOperator : public kxTaskBase {
  KX_DECLARE_ROOT_TYPEINFO()

 public:
  kxCmnCameraOperator();
  ~kxCmnCameraOperator() override;

  // The subclass's own camera computation for this frame.
  virtual void UpdateCamera() = 0;
  virtual void OnAfterUpdate() {}
  virtual void OnChangeEnd() = 0;
  virtual void OnLeave() = 0;
  // Copies every setting of `camera` (flags included) and takes it as last
  // frame's camera too, so that no transition runs toward it.
  virtual void SetParameters(const kxCmnCamera& camera);
  virtual void OnRemove(uint32_t /*slot*/) {}
  virtual int32_t QueryKind() const { return 0; }
  virtual void GetRange(int32_t* /*first*/, int32_t* /*second*/) {}
  virtual void OnSwitchedTo(uint32_t /*previousSlot*/, kxCmnCameraOperator* /*previous*/) {}
  virtual void UpdateShake();
  virtual void UpdateTransition();
  virtual void OnIdle() {}
  virtual int32_t QueryFlag() const { return 0; }
  // Puts the operator's own settings back to their start values; the
  // table's ResetAll calls it on every operator.
  virtual void Reset() {}

  // Stores rate; the transition runs unless rate <= 0. Returns whether it runs.
  bool SetTransitionTime(float rate);
  void SetExitTransitionRate(float rate) { exitTransitionRate = rate; }

  // With multiShake set and the main shake running, the shake goes into the
  // first idle extra slot (dropped when all three run); otherwise it
  // replaces the main shake.
  void AddShake(const zokxVector3& amplitude, uint32_t duration, float decay, int32_t keepTarget);
  // The same placement for a copy of another operator's shake; keepTarget
  // stays this operator's.
  void TakeShake(const kxCmnShake& shake);
  void ResetShake();

  kxCmnCamera& GetCamera() { return camera; }
  const kxCmnCamera& GetCamera() const { return camera; }

  kxCmnCamera camera;
  kxCmnShake mainShake;
  kxCmnShake extraShakes[3];
  zokxVector3 previousEye{0.0f, 0.0f, 0.0f};
  zokxVector3 previousTarget{0.0f, 1.0f, 0.0f};
  zokxVector3 previousUp{0.0f, 0.0f, 1.0f};
  float previousFov = 45.0f;
  int32_t transitionActive = 0;
  float transitionRate = 0.1f;
  float exitTransitionRate = 0.2f;
  int32_t shakeSuspended = 0;
  int32_t multiShake = 0;
  int32_t useExitTransition = 0;

 private:
  kxCmnShake* PlaceShake();
  void RunShake(kxCmnShake& shake, uint8_t frameRate);
};

enum kxCmnInterpolation : int32_t {
  kxCmnInterpolationDirect = 0,
  kxCmnInterpolationLinerConst = 1,
  kxCmnInterpolationLinerUp = 2,
  kxCmnInterpolationLinerDown = 3,
  kxCmnInterpolationLinerUpDown = 4,
  kxCmnInterpolationSpline = 5,
};

// "DIRECT", "LINER_CONST", "LINER_UP", "LINER_DOWN", "LINER_UPDOWN",
// "SPLINE"; null for any other kind.
const char* kxCmnInterpolationName(int32_t kind);
// Progress in [0, 1] of time t through [start, start + duration] on the
// curve of `kind`; the kinds without a curve jump to 1 at start.
float kxCmnInterpolationRate(float t, float start, float duration, int32_t kind);

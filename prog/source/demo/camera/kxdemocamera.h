#pragma once
// The cutscene's two camera operators in screen 0's camera table: the demo
// camera (slot 10), placed by an explicit eye, target, field of view and
// roll with a random vibration and an optional stick-steered look, and the
// animation camera (slot 11), which shows the camera of a bound animation.
// Only the table's current operator runs, so neither moves while the other
// is shown.

#include <cstdint>

#include "adventure/base/kxstatetabletask.h"
#include "cmn/kxcameraoperatoranm.h"
#include "kxcmncameraoperator.h"
#include "math/zokxvector.h"

// The demo camera's vibration: swings of `period` frames between random
// points within a decaying amplitude, ended after `duration` frames (-1
// never). The offset is in the camera's own axes: x sideways, y along the
// view, z up.
class kxDemoCameraVibration : public kxStateTableTask {
 public:
  enum Row : int32_t { kInit = 0, kVibration = 1, kRowCount = 2 };

  kxDemoCameraVibration();
  // Row "INIT" requested and every member back to its start value.
  void Reset();

  zokxVector3 offset{0.0f, 0.0f, 0.0f};
  zokxVector3 from{0.0f, 0.0f, 0.0f};
  zokxVector3 to{0.0f, 0.0f, 0.0f};
  zokxVector3 amplitude{0.0f, 0.0f, 0.0f};
  int32_t period = 0;
  float decay = 1.0f;
  int32_t counter = 0;
  int32_t duration = -1;

 private:
  void Clear();
  static void EnterInit(kxStateTableTask* self);
  static void EnterVibration(kxStateTableTask* self);
  static void UpdateVibration(kxStateTableTask* self);
  static const State kStates[kRowCount];
};

class kxDemoCamera : public kxCmnCameraOperator {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr uint32_t kSlot = 10;
  static constexpr float kDegreesToRadians = 0.017453292f;

  kxDemoCamera();
  ~kxDemoCamera() override;

  // Eye and target at the origin, field of view 45, roll 0, look mode off,
  // enabled, the vibration and the look input reset.
  void Reset() override;
  // The view from eye, target, roll, the look input and the vibration.
  void UpdateCamera() override;
  // The table's shake, only while enabled.
  void UpdateShake() override;
  void OnChangeEnd() override {}
  void OnLeave() override {}

  // Starts a vibration at the next frame in which the camera is current;
  // the counter keeps running.
  void StartVibration(const zokxVector3& amplitude, int32_t period, float decay, int32_t duration);
  void StopVibration();

  // The demo camera in slot 10 of screen 0's camera table, else null.
  static kxDemoCamera* Get();

  zokxVector3 eye{0.0f, 0.0f, 0.0f};
  zokxVector3 target{0.0f, 0.0f, 0.0f};
  float fovy = 45.0f;
  float roll = 0.0f;
  int32_t lookMode = 0;
  int32_t enabled = 1;
  kxDemoCameraVibration vibration;
  kxCameraLookAround lookInput;
};

class kxDemoCameraAnm : public kxCameraOperatorAnm {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr uint32_t kSlot = 11;
  // overrideFlags: look at fixedTarget; hold the eye at fixedHeight.
  static constexpr uint8_t kFixTarget = 1;
  static constexpr uint8_t kFixHeight = 2;

  kxDemoCameraAnm();
  ~kxDemoCameraAnm() override;

  // The bound animation camera's view: its view matrix as it is while
  // nothing is mirrored or overridden, else rebuilt from eye, target and up.
  void ApplyAnm() override;

  uint8_t overrideFlags = 0;
  zokxVector3 fixedTarget{0.0f, 0.0f, 0.0f};
  float fixedHeight = 0.0f;
};

// The cameras' pair as the adventure manager installs them.
kxCmnCameraOperator* kxDemoMakeCamera();
kxCmnCameraOperator* kxDemoMakeCameraAnm();

#pragma once
// Engine camera that also keeps its view in orbit form: the distance from the
// eye to the target and the view direction as yaw and pitch in angle units of
// 65536 per turn, plus the settings of a pad-driven orbit control.
// A fresh orbit camera stands at the origin looking along +y at a target 100
// units away.

#include <cstdint>

#include "model/zokxcamera.h"

class zokxOrbitCamera : public zokxCamera {
 public:
  zokxOrbitCamera();
  ~zokxOrbitCamera() override;

  // Stores eye and target and derives distance, yaw and pitch from them;
  // roll, orbitUp, the base's up, side, field of view and view matrix and
  // the control settings stay as they are.
  void SetPositionAndTarget(const zokxVector3& eyePosition, const zokxVector3& targetPosition);
  // The same, first storing fixedFlag in `fixed`.
  void SetPositionAndTarget(const zokxVector3& eyePosition, const zokxVector3& targetPosition, uint8_t fixedFlag);

  float distance = 100.0f;
  int32_t yaw = 0;    // about z: 0 looks along +y, positive turns toward -x
  int32_t pitch = 0;  // elevation: positive looks up
  int32_t roll = 0;
  zokxVector3 orbitUp{0.0f, 0.0f, 1.0f};
  float turnSpeed = 1.0f;
  float zoomRepeat = 1.0f;  // frames a zoom input has been held
  float zoomSpeed = 1.0f;
  int32_t zoomDirection = 0;  // 0 none, 1 or -1
  uint8_t fixed = 1;          // while non-zero the orbit control does not move the camera
  int32_t inputLocked = 0;
  int32_t fastZoom = 1;
};

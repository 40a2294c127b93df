#pragma once
// The character viewer's orbit camera: it circles a target point on the
// model by yaw and pitch, zooms by field of view and pans along its own
// right and up axes. Every step is per frame and scaled by 1 / frame rate,
// so a held input turns at the same speed at any frame rate. Offsets are in
// the camera basis: x along the right axis, y along the viewing direction,
// z along the up axis.

#include <cstdint>

#include "kxcmncameraoperator.h"
#include "math/zokxvector.h"

struct kxCharViewerViewSettings;

class kxCharViewerCamera : public kxCmnCameraOperator {
 public:
  static constexpr float kPitchMax = 70.0f;

  kxCharViewerCamera();
  ~kxCharViewerCamera() override;

  void UpdateCamera() override { Compute(); }
  void OnChangeEnd() override {}
  void OnLeave() override {}
  void SetParameters(const kxCmnCamera& source) override;

  // Places the operator's camera from the orbit values.
  void Compute();
  // From the view settings (when given), else the bare defaults; both
  // leave the field of view at 45, the pitch at 0, the pan at 0 and its
  // limit at 60.
  void Reset(const kxCharViewerViewSettings* settings);

  void ZoomIn();
  void ZoomOut();
  void TiltBy(float x);
  void TiltDown();
  void TiltUp();
  void TurnBy(float x);
  void TurnLeft();
  void TurnRight();
  void PanLeft();
  void PanRight();
  void PanDown();
  void PanUp();
  void PanHorizontal(float x);
  void PanVertical(float x);

  // The frame rate the steps divide by (60 without an engine system).
  static float FrameRate();
  // Degrees snapped to the engine's 65,536-unit turn, in radians.
  static float SnapToRadians(float degrees);

  int32_t inputDevice = 0;
  float fieldOfView = 45.0f;
  zokxVector3 target{0.0f, 0.0f, 0.0f};
  float pitch = 0.0f;
  float minPitch = 0.0f;
  float yaw = 0.0f;
  zokxVector3 lookAtOffset{0.0f, 25.0f, -20.0f};
  zokxVector3 eyeOffset{0.0f, -530.0f, 100.0f};
  zokxVector3 pan{0.0f, 0.0f, 0.0f};
  float panFactor = 1.0f;
  float minFieldOfView = 20.0f;
  float maxFieldOfView = 90.0f;
  float panLimit = 100.0f;

 private:
  void Clamp();
  void ClampPitch();
  void ClampPan();
  // Moves pan x (axis 0) or z (axis 2) by the pan factor times `amount`.
  void PanStep(float amount, int32_t axis, float sign);
};

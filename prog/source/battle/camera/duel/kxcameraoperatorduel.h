#pragma once
// The main duel camera (slot 0 of screen 0's table): it always wants
// control and frames both fighters from the side of the duel axis. Its
// distance from the fighters, its height and its tilt follow the fighters'
// distance through three curves and three eased tilt entries; eye and view
// direction are smoothed from frame to frame. Where a fighter's body would
// reach past the frame's edge, the eye steps back along the view.

#include <cstdint>

#include "cmn/cmncatmullromspline.h"
#include "kxcmncameraoperator.h"
#include "math/zokxmatrix.h"
#include "math/zokxvector.h"

class kxCameraOperatorDuel : public kxCmnCameraOperator {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr float kFieldOfView = 69.0f;
  static constexpr float kEyeSmoothing = 0.36f;
  static constexpr float kDirectionSmoothing = 0.6f;
  static constexpr float kSwitchInTime = 0.2f;
  // The framed body: half its width across the floor, as a share of its
  // height; the share of the frame's half width (and height) it may fill.
  static constexpr float kFramedHalfWidth = 0.35f;
  static constexpr float kFramedShare = 0.94f;

  // An eased tilt entry: the vector is weighted by the eased progress of
  // the fighters' distance from `near` to `far`.
  struct EaseEntry {
    zokxVector3 vector;
    float nearDistance;
    float farDistance;
  };
  // The eased progress s of an entry at a distance (0 when near equals
  // far); at full progress s is 0.9835.
  static float Ease(const EaseEntry& entry, float distance);
  static const EaseEntry& GetEaseEntry(int32_t index);

  kxCameraOperatorDuel();
  ~kxCameraOperatorDuel() override;

  // The smoothed view of this frame, applied to the camera.
  void UpdateCamera() override;
  // The switch has finished: curves rebuilt, the view taken without
  // smoothing.
  void OnChangeEnd() override;
  void OnLeave() override {}
  // Always wants control; asks for the carry-over changer and slot 0.
  int32_t QueryKind() const override { return 1; }
  void GetRange(int32_t* changer, int32_t* slot) override;
  // The transition time: 0.2; from another operator its transition-out
  // time when it passes it on, else 0; 0 while either fighter starts a
  // super attack (actions 124 to 126).
  void OnSwitchedTo(uint32_t previousSlot, kxCmnCameraOperator* previous) override;
  // Back to the start of a battle: the same as the end of a switch.
  virtual void Reset();

  // The view for the fighters' current places; false (nothing changed)
  // without both fighters. Smoothing blends eye and direction from the
  // previous frame's values, which the call then replaces.
  bool ComputeView(bool smooth, zokxVector3* eye, zokxVector3* target, zokxVector3* up);

  const zokxVector3& GetPreviousDirection() const { return previousDirection_; }
  const zokxMatrix33& GetPreviousRotation() const { return previousRotation_; }

 private:
  void BuildCurves();
  void ApplyView(bool smooth);

  cmnCatmullRomSpline curveA_;
  cmnCatmullRomSpline curveB_;
  cmnCatmullRomSpline curveC_;
  zokxVector3 previousViewEye_{0.0f, 0.0f, 0.0f};
  zokxVector3 previousDirection_{0.0f, 1.0f, 0.0f};
  zokxMatrix33 previousRotation_;
  float fieldOfView_ = kFieldOfView;
};

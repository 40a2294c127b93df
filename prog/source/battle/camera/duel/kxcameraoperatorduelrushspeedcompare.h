#pragma once
// The rush speed compare camera (slot 5): during the button-mash contest it
// circles the fighter on the near side of the screen, at the angle,
// distance and heights the contest hands it for each of its phases.

#include <cstdint>

#include "kxcmncameraoperator.h"

class kxCameraOperatorDuelRushSpeedCompare : public kxCmnCameraOperator {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr float kFieldOfView = 45.0f;
  static constexpr float kSwitchInTime = 1.0f;
  static constexpr int32_t kRushAction = 130;

  kxCameraOperatorDuelRushSpeedCompare();
  ~kxCameraOperatorDuelRushSpeedCompare() override;

  void UpdateCamera() override;
  void OnChangeEnd() override;
  void OnLeave() override {}
  // While the contest asks for its camera.
  int32_t QueryKind() const override;
  void GetRange(int32_t* changer, int32_t* slot) override;
  // With both fighters in the rush action, the near side is the one whose
  // fighter stands on the screen's near side.
  void OnSwitchedTo(uint32_t previousSlot, kxCmnCameraOperator* previous) override;

  // The view of the contest's current phase: angle in degrees about the
  // vertical, distance from the near fighter, eye height, follow along its
  // facing and target height.
  void SetParams(float angle, float distance, float height, float follow, float targetHeight);

  int32_t nearSide = -1;
  float angle = 0.0f;
  float distance = 500.0f;
  float height = 0.0f;
  float follow = 0.0f;
  float targetHeight = 0.0f;
};

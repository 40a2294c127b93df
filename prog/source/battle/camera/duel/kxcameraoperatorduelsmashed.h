#pragma once
// The smash camera (slot 1): while exactly one fighter asks for it, the
// camera stands behind the other fighter (the one sent flying toward it)
// and follows the smashing fighter with a narrow view.

#include <cstdint>

#include "kxcmncameraoperator.h"
#include "math/zokxvector.h"

class kxCameraOperatorDuelSmashed : public kxCmnCameraOperator {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr float kFieldOfView = 45.0f;
  static constexpr float kSwitchInTime = 0.2f;
  static constexpr float kSwitchOutTime = 0.1f;

  kxCameraOperatorDuelSmashed();
  ~kxCameraOperatorDuelSmashed() override;

  void UpdateCamera() override;
  // The view narrows and the anchor is taken at the other fighter.
  void OnChangeEnd() override;
  void OnLeave() override {}
  // Both fighters exist and exactly one asks for the smash camera.
  int32_t QueryKind() const override;
  void GetRange(int32_t* changer, int32_t* slot) override;
  void OnSwitchedTo(uint32_t previousSlot, kxCmnCameraOperator* previous) override;

  int32_t GetSmashingSide() const { return smashingSide_; }
  const zokxVector3& GetAnchor() const { return anchor_; }

 private:
  int32_t smashingSide_ = 0;
  zokxVector3 anchor_{0.0f, 0.0f, 0.0f};
};

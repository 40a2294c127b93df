#pragma once
// The animation cameras of the duel: the fighter motion camera (slot 2),
// the stage gimmick camera (slot 3) and the situation-finish camera (slot
// 4). Each reads its view from the camera node of an animation; the
// fighter camera binds the animation of a fighter's current motion anew
// every frame, the other two are bound by the gimmick and by the situation
// finish. All three pass their transition-out time on to the main camera.

#include <cstdint>

#include "cmn/kxcameraoperatoranm.h"

class kxCameraOperatorDuelAnm : public kxCameraOperatorAnm {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr float kDefaultOutTime = 0.2f;

  kxCameraOperatorDuelAnm();
  ~kxCameraOperatorDuelAnm() override;

  // Re-binds to the fighters' motion cameras, then reads the view.
  void UpdateCamera() override;
  // Fighter 0 or else fighter 1 has a motion camera; when neither has, the
  // bound animation is released and mirroring cleared.
  int32_t QueryKind() const override;
  void GetRange(int32_t* changer, int32_t* slot) override;
  void OnSwitchedTo(uint32_t previousSlot, kxCmnCameraOperator* previous) override;

  // Releases the animation and binds each qualifying fighter's (0, then 1)
  // with its mirroring and transition times; the last one bound stays.
  void Rebind();

 protected:
  // Reads the view from the bound animation (no re-binding).
  void ReadAnmView() { kxCameraOperatorAnm::UpdateCamera(); }

 private:
  void Release();
};

class kxCameraOperatorDuelGimmick : public kxCameraOperatorDuelAnm {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr float kSwitchInTime = 1.0f;

  void UpdateCamera() override { ReadAnmView(); }
  // While a stage gimmick direction runs.
  int32_t QueryKind() const override;
  void GetRange(int32_t* changer, int32_t* slot) override;
  void OnSwitchedTo(uint32_t previousSlot, kxCmnCameraOperator* previous) override;
};

class kxCameraOperatorSituationFinish : public kxCameraOperatorDuelAnm {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr float kSwitchInTime = 1.0f;

  void UpdateCamera() override { ReadAnmView(); }
  // While the situation finish asks for its camera.
  int32_t QueryKind() const override;
  void GetRange(int32_t* changer, int32_t* slot) override;
  void OnSwitchedTo(uint32_t previousSlot, kxCmnCameraOperator* previous) override;
};

#pragma once
// A camera placed by the objects of the game's camera source (kxGame): each
// frame every object runs its camera update, in id order, and the last one
// gives eye, target and up. The duel camera judge gives it camera slot 6.

#include <cstdint>

#include "kxcmncameraoperator.h"
#include "kxgameobject.h"

// An object of the camera source: it places a camera each frame.
class kxCameraSourceObject : public kxGameObject {
 public:
  explicit kxCameraSourceObject(kxGameObjectContainerInterface& container) : kxGameObject(container) {}
  virtual void UpdateCamera() {}

  zokxVector3 eye{0.0f, 0.0f, 0.0f};
  zokxVector3 target{0.0f, 1.0f, 0.0f};
  zokxVector3 up{0.0f, 0.0f, 1.0f};
};

class kxCameraOperatorDirection : public kxCmnCameraOperator {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kSwitchSlot = 6;

  kxCameraOperatorDirection();
  ~kxCameraOperatorDirection() override;

  void UpdateCamera() override;
  void OnChangeEnd() override {}
  void OnLeave() override {}
  // 1 (it wants the camera) while the camera source holds an object.
  int32_t QueryKind() const override;
  // Mode 0, slot 6.
  void GetRange(int32_t* first, int32_t* second) override;
  // Switched to: no transition.
  void OnSwitchedTo(uint32_t previousSlot, kxCmnCameraOperator* previous) override;
};

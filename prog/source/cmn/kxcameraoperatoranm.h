#pragma once
// A camera driven by the camera of an animation, with optional mirroring on
// X and an optional look-around by player 0's stick. The battle's animation
// camera and the demo camera derive from it.

#include <cstdint>

#include "kxcmncameraoperator.h"

class zokxAnm;
struct zokxInputState;

// The smoothed stick direction and the zoom it gives.
class kxCameraLookAround {
 public:
  // Zoom back to 1 (the direction eases back on its own).
  void Reset() { zoom = 1.0f; }
  // One frame with player 0's stick (none without an engine system).
  void Update();
  // One frame with this input record's stick (null: the stick at rest).
  // Channels 0-3 are signed 16-bit: x = 0 - 1, y = 2 - 3. Outside the dead
  // zone (m^2 = (x^2 + y^2) / 32767^2 above 0.05) the direction eases toward
  // the unit stick direction, inside it toward 0, by a tenth a frame; the
  // zoom is 1 + its length, kept within 1 to 1.5.
  void Update(const zokxInputState* input);

  float x = 0.0f;
  float y = 0.0f;
  float zoom = 1.0f;
};

class kxCameraOperatorAnm : public kxCmnCameraOperator {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kMirror = 1;      // the camera mirrored on X
  static constexpr int32_t kLookAround = 2;  // the stick turns the view

  kxCameraOperatorAnm();
  ~kxCameraOperatorAnm() override;

  // The animation whose camera drives this operator (not owned; null
  // detaches); a new one resets the look-around.
  void SetAnm(zokxAnm* anm);
  zokxAnm* GetAnm() const { return anm_; }
  // The animation's camera update, under the root mirrored on X when the
  // mirror flag is set; the animation's root is restored afterwards.
  void Update();
  // Takes the animation camera's view and field of view (advancing the
  // animation first when the advance flag is set).
  virtual void ApplyAnm();

  // The per-frame computation: ApplyAnm, then the look-around.
  void UpdateCamera() override;
  void OnChangeEnd() override {}
  void OnLeave() override {}

  int32_t flags = 0;
  kxCameraLookAround lookAround;
  int32_t advance = 1;

 private:
  void ApplyLookAround();

  zokxAnm* anm_ = nullptr;
};

#pragma once
// The floor decal that shows where a stage gimmick can be set off: an
// animation of the stage file with an opacity fade. The gimmick loads it
// once at set-up and drives it from its states; some gimmicks update it
// twice a frame, which makes the decal animate and fade at twice the rate.
// Without an animation (a missing chunk) nothing of it shows.

#include <cstdint>

#include "adventure/base/kxadvbaseanm.h"
#include "math/zokxvector.h"
#include "system/stage/gimmick/kxstagegimmickfade.h"

class kxStageGimmickAreaMarker {
 public:
  // The radius of the area at scale 1.
  static constexpr float kRadiusPerScale = 100.0f;

  kxStageGimmickAreaMarker() = default;
  // Releases the marker's animation player (with the animation holder).
  virtual ~kxStageGimmickAreaMarker() = default;
  kxStageGimmickAreaMarker(const kxStageGimmickAreaMarker&) = delete;
  kxStageGimmickAreaMarker& operator=(const kxStageGimmickAreaMarker&) = delete;

  // The animation `chunk` of the loaded `file`, drawn from now on; a marker
  // that has its animation keeps it.
  void Load(const char* file, const char* chunk);
  void SetPosition(const zokxVector3& position) { anm.position = position; }
  // One fade step, its value as the decal's opacity, one animation step.
  void Update();
  // Drawn, rewound to frame 0 (its effects restarted), fully opaque.
  void Show();
  void HoldOpacity(float value) { fade.Hold(value); }
  // From the current opacity to 1 (or to 0) over `frames` frames of 1/30 s.
  void FadeIn(int32_t frames) { fade.FadeIn(frames); }
  void FadeOut(int32_t frames) { fade.FadeOut(frames); }
  // The point lies within 100 x the first scale component of the marker's
  // place (its position plus its rotation matrix's translation), measured
  // across the floor: the height (third axis) is not compared.
  bool Contains(const zokxVector3& point) const;
  // The decal while its draw flag is set.
  void Draw() { anm.Draw(); }

  kxAdvBaseAnm anm;
  kxStageGimmickFade fade;
};

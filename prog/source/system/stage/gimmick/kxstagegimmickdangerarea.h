#pragma once
// Where a stage gimmick is about to strike: a ground model of the stage's
// gimmick file that blinks while the strike is announced and fades out
// when it is over, and the capsules against which the gimmick tests
// positions (a fighter standing in the danger zone). A capsule has no end
// caps: a point whose projection falls before its start or beyond its end
// is outside.

#include <cstdint>

#include "adventure/base/kxadvbaseanm.h"
#include "math/zokxvector.h"
#include "std/zokxvector.h"
#include "system/stage/gimmick/kxstagegimmickfade.h"

class kxStageGimmickDangerArea {
 public:
  // The blink per second while shown.
  static constexpr float kBlinkPerSecond = 4.5f;

  struct Capsule {
    zokxVector3 offset{0.0f, 0.0f, 0.0f};
    zokxVector3 start{0.0f, 0.0f, 0.0f};
    zokxVector3 end{0.0f, 0.0f, 0.0f};
    float radius = 0.0f;
  };

  kxStageGimmickDangerArea() = default;
  kxStageGimmickDangerArea(const kxStageGimmickDangerArea&) = delete;
  kxStageGimmickDangerArea& operator=(const kxStageGimmickDangerArea&) = delete;

  // The model animation `anmName` of the loaded `file`, hidden.
  void Load(const char* file, const char* anmName);
  void SetPosition(const zokxVector3& position) { anm.position = position; }
  // Visible, its animation from the start, blinking from 0.
  void Show();
  // Hidden and stopped.
  void Hide();
  // To 0 over `ticks` ticks of 1/30 s.
  void FadeOut(int32_t ticks) { fade.FadeOut(ticks); }
  // The model's step (the owner's, before Update).
  void Step() { anm.Update(); }
  // One fade step; its value becomes the model's opacity.
  void Update();
  void Draw() { anm.Draw(); }
  void SetSpeed(float speed) { anm.SetSpeed(speed); }
  void SetBlinkStep(float step) { fade.SetStepMagnitude(step); }
  void AddCapsule(const Capsule& capsule);
  void ClearCapsules() { capsules.clear(); }
  // Inside any capsule of the list.
  bool Contains(const zokxVector3& point) const;

  kxAdvBaseAnm anm;
  kxStageGimmickFade fade;
  zokxVector<Capsule> capsules;
};

#pragma once
// A blink or fade value of the stage gimmicks (a marker's or a model's
// opacity), stepped once per update: fade in towards the maximum, fade out
// to 0, blink back and forth between minimum and maximum, or hold. A fade
// can carry a timer that runs down by the duel's slow-motion rate; when the
// timer or a fade-out runs out, the value returns to its initial state.
// Durations are counted in frames of 1/30 s and turned into updates at the
// running frame rate; a fade shorter than one update takes one.

#include <cstdint>

class kxStageGimmickFade {
 public:
  enum Mode : int32_t { kFadeIn = 1, kFadeOut = 2, kBlink = 3, kHold = 4 };

  // Mode 3, value 0, step 0, timer 0, minimum 0, maximum 1.
  void Reset();
  // Holds `value` (mode 4, step 0, no timer).
  void Hold(float value);
  // Blinks from `value` by `step` an update; a timer of `duration` frames
  // of 1/30 s (none for a negative duration).
  void StartBlink(float value, float step, int32_t duration);
  // From the current value to 1 (or to 0) over `duration` frames of 1/30 s;
  // nothing for a duration of 0 or less.
  void FadeIn(int32_t duration);
  void FadeOut(int32_t duration);
  // The step's magnitude becomes |x|; its sign stays (a step of 0 counts as
  // negative).
  void SetStepMagnitude(float x);
  // One step; 1 when the fade or its timer ended (the value is then back in
  // its initial state), else 0.
  int32_t Update();

  int32_t mode = kBlink;
  float value = 0.0f;
  float step = 0.0f;
  float timer = 0.0f;
  float minimum = 0.0f;
  float maximum = 1.0f;
};

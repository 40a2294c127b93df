// The gimmick fade is declared with the stage gimmick services; it lives
// here because its timer runs at the duel's slow-motion rate.
#include "system/stage/gimmick/kxstagegimmickfade.h"

#include <cmath>

#include "animation/zokxanmbase.h"
#include "battle/duelmanager/kxdueltimermanager.h"

namespace {

constexpr float kMinimumStep = 1.0f / 8388608.0f;  // 2^-23
// Sixty float steps of 1/60 leave 3e-7 below the maximum: a fade in this
// close to it is full, so that it ends after its duration.
constexpr float kSnap = 1e-5f;

// Updates of a duration of `duration` frames of 1/30 s; at least one.
float UpdatesOf(int32_t duration) {
  const int64_t updates = static_cast<int64_t>(zokxAnmFrameRate()) * duration / 30;
  return static_cast<float>(updates > 0 ? updates : 1);
}

}  // namespace

void kxStageGimmickFade::Reset() { *this = kxStageGimmickFade(); }

void kxStageGimmickFade::Hold(float newValue) {
  mode = kHold;
  value = newValue;
  step = 0.0f;
  timer = -1.0f;
}

void kxStageGimmickFade::StartBlink(float newValue, float newStep, int32_t duration) {
  mode = kBlink;
  value = newValue;
  step = newStep;
  timer = duration < 0 ? -1.0f : static_cast<float>(static_cast<int64_t>(zokxAnmFrameRate()) * duration / 30);
}

void kxStageGimmickFade::FadeIn(int32_t duration) {
  if (duration <= 0) return;
  mode = kFadeIn;
  step = std::fmax((1.0f - value) / UpdatesOf(duration), kMinimumStep);
}

void kxStageGimmickFade::FadeOut(int32_t duration) {
  if (duration <= 0) return;
  mode = kFadeOut;
  step = std::fmax(value / UpdatesOf(duration), kMinimumStep);
}

void kxStageGimmickFade::SetStepMagnitude(float x) { step = step > 0.0f ? std::fabs(x) : -std::fabs(x); }

int32_t kxStageGimmickFade::Update() {
  bool ended = false;
  if (timer > 0.0f) {
    timer -= kxDuelSpeedRate;
    if (!(timer > 0.0f)) {
      timer = 0.0f;
      ended = true;
    }
  }
  if (!ended) {
    switch (mode) {
      case kFadeIn:
        value += step;
        if (value > maximum - kSnap) value = maximum;
        break;
      case kFadeOut:
        value -= step;
        if (value < 0.0f) {
          value = 0.0f;
          ended = true;
        }
        break;
      case kBlink:
        value -= step;
        if (value < minimum || value > maximum) {
          value = value < minimum ? minimum : maximum;
          step = -step;
        }
        break;
      default: break;
    }
  }
  if (!ended) return 0;
  Reset();
  return 1;
}

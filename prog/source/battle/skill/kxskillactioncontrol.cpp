#include "battle/skill/kxskillactioncontrol.h"

#include <cmath>

#include "battle/skill/actor/kxskillactornone.h"
#include "kxkernelmemory.h"

namespace {
constexpr float kIntRangeEnd = 2147483648.0f;  // 2^31
}

int32_t kxSkillToInt(float value) {
  if (std::isnan(value)) return 0;
  if (value >= kIntRangeEnd) return INT32_MAX;
  if (value <= -kIntRangeEnd) return INT32_MIN;
  return static_cast<int32_t>(value);
}

void kxSkillActionTimer::Restart() {
  position = 0.0f;
  whole = 0;
  changed = 1;
  steppedForward = 1;
  steppedBack = 0;
}

void kxSkillActionTimer::Update() {
  const float f = std::floor(position);
  const int32_t w = (std::isnan(f) || f >= kIntRangeEnd || f < -kIntRangeEnd) ? INT32_MIN : static_cast<int32_t>(f);
  if (w == whole) {
    changed = steppedForward = steppedBack = 0;
  } else if (w > whole) {
    changed = steppedForward = 1;
    steppedBack = 0;
  } else {
    changed = steppedBack = 1;
    steppedForward = 0;
  }
  whole = w;
}

// The skill object ends and deletes its actor in its own heap before the
// control goes; an actor still here is deleted in the current heap.
kxSkillActionControl::~kxSkillActionControl() {
  if (actor != nullptr) kxDelete(actor);
}

int32_t kxSkillActionControl::GetContinuousHitsLeft() const { return actor != nullptr ? actor->contHitsLeft : 0; }

bool kxSkillActionControl::AreContinuousHitsFinished() const {
  return actor != nullptr && actor->contHitsStarted != 0 && actor->contHitsLeft <= 0;
}

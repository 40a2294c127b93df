#pragma once
// The small records a skill object embeds: its action timer (a frame
// position and the whole frame it last stood on), its action control (the
// current actor and the current, requested and previous action ids) and the
// arguments it fills before every event dispatch.

#include <cstdint>

#include "math/kxcollisioncomponent.h"
#include "math/zokxvector.h"

class kxSkillActor;

struct kxSkillActionTimer {
  float position = 0.0f;
  int32_t whole = 0;
  int32_t changed = 1;
  int32_t steppedForward = 1;
  int32_t steppedBack = 0;

  // Restarts at frame 0, counted as a step forward.
  void Restart();
  // Takes the whole frame below the position (a position outside the 32-bit
  // range gives -2147483648) and sets the flags by how it moved.
  void Update();
};

class kxSkillActionControl {
 public:
  kxSkillActionControl() = default;
  virtual ~kxSkillActionControl();
  kxSkillActionControl(const kxSkillActionControl&) = delete;
  kxSkillActionControl& operator=(const kxSkillActionControl&) = delete;

  // Continuous hits left of the actor (0 without one); finished when an
  // actor exists whose series started and has no hit left.
  int32_t GetContinuousHitsLeft() const;
  bool AreContinuousHitsFinished() const;

  kxSkillActor* actor = nullptr;
  int32_t currentId = 0;
  int32_t requestedId = -1;
  int32_t previousId = -1;
  int32_t pending = 0;
};

struct kxSkillEventArgs {
  int32_t contactKind = 0;
  kxCollisionGroupSet contactGroups;
  int32_t priority = 0;
  int32_t result = 0;
  uint64_t contactFlags = 0;
  zokxVector3 point;
  // The touched surface's normal (world contacts).
  zokxVector3 normal;
  int32_t contactObjectId = -1;
  int32_t otherObjectId = -1;
  int32_t phase = 10;

  void Reset() { *this = kxSkillEventArgs(); }
};

// A float of skill data as a whole number, toward zero; values beyond the
// 32-bit range give its nearest end and NaN gives 0.
int32_t kxSkillToInt(float value);

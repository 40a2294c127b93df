#pragma once
// The fighter's movement records: the timed motion effects that motion
// events start (forward velocity, homing, approach, background brightness,
// growing attack box, attack height, model scale) together with the two
// velocity entries that spread a displacement over a number of frames, and
// the decaying push-back records.

#include <cstdint>

#include "math/zokxvector.h"

// One timed effect. What p0 to p5 and the flag mean depends on the entry;
// the effect runs while `remaining` (frames at the current frame rate) is
// above 0.
struct kxMotionEntry {
  float p0 = 0.0f;
  float p1 = 0.0f;
  float p2 = 0.0f;
  float p3 = 0.0f;
  float p4 = 0.0f;
  float p5 = 0.0f;
  zokxVector3 dir{0.0f, 0.0f, 0.0f};
  float remaining = 0.0f;
  float duration = 0.0f;
  int32_t flag = 0;

  bool Runs() const { return remaining > 0.0f; }
  void Clear() { *this = kxMotionEntry(); }
};

// Every timed effect of a fighter, in the order the per-frame step keeps
// them. The velocity entries use p0 as the horizontal distance per step, p1
// as the vertical distance per step and `dir` as the horizontal direction.
struct kxMoveData {
  kxMotionEntry m_fwdVelocity;        // p0 speed; flag 1 stops at the opponent's body
  kxMotionEntry m_homing;             // p0 speed, p1 frame count, p2 turn rate, p3 turn limit (degrees)
  kxMotionEntry m_fwdVelocityInterp;  // p0 maximum speed, p1 fraction of the distance per frame
  kxMotionEntry m_bgBright;           // p0 target rate, p1 start rate
  kxMotionEntry m_unused4;
  kxMotionEntry m_atkHitSize;    // p0..p2 start size, p3..p5 end size; flag shifts the box forward
  kxMotionEntry m_atkHitHeight;  // p0 target, p1 start, p2 current
  kxMotionEntry m_unused7;
  kxMotionEntry m_moveA;  // velocity entry A
  kxMotionEntry m_moveB;  // velocity entry B
  int32_t m_landHit = 0;
  zokxVector3 m_warpTarget{0.0f, 0.0f, 0.0f};
  kxMotionEntry m_scaleChange;  // p0 target scale, p1 start scale
};

// A push-back spread over `duration` frames: T is the part that passes to the
// partner while the fighter stands against a wall, F stays with the fighter.
struct kxKnockback {
  float startT = 0.0f;
  float currentT = 0.0f;
  float startF = 0.0f;
  float currentF = 0.0f;
  int32_t duration = -1;
  int32_t remaining = -1;
};

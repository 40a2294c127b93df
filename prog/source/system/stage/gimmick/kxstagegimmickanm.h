#pragma once
// A stage gimmick's model animation: an animation holder that plays, by
// index, one of up to ten animations of the stage's gimmick file (idle,
// start, loop, fall...), switching with an optional blend, and that can
// draw under a fixed draw environment (a white tone, for cut-ins). Gimmick
// props do not light the stage: their animations' lights stay unused.

#include <cstdint>

#include "adventure/base/kxadvbaseanm.h"
#include "math/zokxvector.h"

class zokxClump;

class kxStageGimmickAnm : public kxAdvBaseAnm {
 public:
  static constexpr int32_t kMaxAnimations = 10;

  kxStageGimmickAnm();

  // The animations of the loaded `file` the holder plays by index (the
  // names must outlive the holder); the first becomes the current one,
  // hidden and stopped at its start. Nothing for a file or chunk that is
  // not loaded.
  void Setup(const char* file, const char* const* names, int32_t count);
  // Plays (and draws) animation `index` from its start, blended from the
  // current pose over `blendTicks` ticks of 1/30 s; false (nothing) for an
  // index without an animation.
  bool Change(int32_t index, int32_t blendTicks = 0);
  int32_t GetIndex() const { return index_; }
  // Holds the current animation at its start (not drawn, not playing).
  void Park();
  // The last step passed the time of `tick` ticks of 1/30 s (the step
  // ended on it or beyond it, having started before it).
  bool PassesTick(int32_t tick) const;
  // The current time in ticks of 1/30 s.
  float GetTick() const;
  // The first clump the animation binds, or null.
  zokxClump* GetClump() const;
  // The world position of the coordinate `name` of the bound clumps;
  // false (out untouched) when none has it.
  bool GetNodePosition(const char* name, zokxVector3* out) const;
  // The same coordinate's world matrix.
  bool GetNodeMatrix(const char* name, zokxMatrix44* out) const;

  // The holder's draw; with fixedEnv under the fixed draw environment.
  void Draw() override;

  int32_t fixedEnv = 0;

 private:
  const char* file_ = nullptr;
  const char* names_[kMaxAnimations] = {};
  int32_t count_ = 0;
  int32_t index_ = -1;
};

#pragma once
// The game's scene effect: a set of effect curves (one per screen parameter
// group, found by the curve's name suffix) that drive the parameter groups
// of one screen of the game draw environment. At each applied time a key
// writes its group and switches it on; a time without a key puts the group
// back to its defaults. Battle directions, battle effects, characters,
// stages and cutscenes create one, load its curves from a container file
// (zokxFcurveSceneEffect::Load) and apply it at their current time.

#include <cstdint>

#include "effects/zokxfcurvesceneeffect.h"

class kxGameSceneEffect : public zokxFcurveSceneEffect {
 public:
  // Drives screen `screen` (0 the game screen, 1 the UI screen); the screen
  // is the base's screen index, which callers may change.
  explicit kxGameSceneEffect(int32_t screen);
  // Resets the groups of its curves first.
  ~kxGameSceneEffect() override;

  // Every enabled slot with a curve of the slot's kind, in slot order, at
  // the time (1/3000 s).
  void Apply(uint32_t time);
  // The group of every slot that has a curve back to its defaults.
  void ResetParams();
};

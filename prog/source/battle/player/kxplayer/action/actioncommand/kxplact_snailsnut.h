#pragma once
// Standing neutral while the fighter is turned into a snail (id 1 while
// status condition 52 lasts): the snail's one standing animation, and a
// turn that swings the body round over a few frames instead of playing a
// turn animation.

#include "battle/player/kxplayer/action/actioncommand/kxplact_nut.h"
#include "math/zokxvector.h"

class kxPlAct_SnailsNut : public kxPlAct_Nut {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kAnm = 662;  // "PL_ANM_SNAILS_NUT"
  // The turn's weight per frame in the state, and the frames after which
  // the turn is over.
  static constexpr float kTurnWeightPerFrame = 0.2f;
  static constexpr int32_t kTurnFrames = 4;

  kxPlAct_SnailsNut(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void OnEnterTurn(zokxString previousState) override;
  int32_t UpdateTurn(int32_t argument) override;

  // The facing angle (radians, about the vertical) at the turn's start and
  // the signed sweep to its target.
  float turnStart = 0.0f;
  float turnSweep = 0.0f;
};

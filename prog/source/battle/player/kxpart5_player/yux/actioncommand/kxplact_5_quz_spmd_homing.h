#pragma once
// Decorator "5quzHoming" of the flying Stand QUZ: while the wrapped Stand
// move runs, the Stand turns toward the opponent each step, by a share of
// the remaining angle that grows as the opponent's life falls:
// "axisHomingRate" times how far the life ratio lies below
// "axisHomingStartLife" on the way down to "axisHomingEndLife" (0 at the
// start life or above, the whole rate at the end life or below; with both
// lives equal, the whole rate at that life or below, else none). Only a
// Stand that has not yet passed the opponent along the fighter-opponent
// line, is more than 40 away from it and moves faster than 10 turns.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxStand_5_QUZ;

class kxPlAct_5_QUZ_SPMD_Homing : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr float kMinDistance = 40.0f;
  static constexpr float kMinSpeed = 10.0f;

  kxPlAct_5_QUZ_SPMD_Homing(kxPlAct_SpecialMove* inner, kxStand_5_QUZ* stand, kxPlayerActionManager* manager,
                            const char* name, int32_t priority);
  bool Ctrl() override;
  bool IsExecutable(int32_t button) override { return CallInnerIsExecutable(button); }
  bool ReadParameters(const cmnXmlElement* element) override;

  // The share of the remaining angle turned at the opponent's life ratio.
  float GetFactor(float lifeRatio) const;
  // One step of the turn.
  void Home();

  kxStand_5_QUZ* quz = nullptr;
  float axisHomingRate = 1.0f;
  float axisHomingStartLife = 0.5f;
  float axisHomingEndLife = 0.0f;
};

#pragma once
// The flight's movement (slot 3 in flight): the lever (or, for the
// computer, a point beside the opponent at height 130) moves the fighter
// along the duel axis at the flight parameters' speeds, up at its rising
// and down at its sinking speed; down once the landing was noticed lands
// it in the flying crouch.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlayer_3_VUZ;

class kxPlAct_3_VUZ_FlyingRun : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  // Lever bits of the 3x3 directions.
  static constexpr int32_t kLeftColumn = 1 | 8 | 64, kRightColumn = 4 | 32 | 256;
  static constexpr int32_t kTopRow = 64 | 128 | 256, kBottomRow = 1 | 2 | 4;
  static constexpr int32_t kNeutral = 16;
  static constexpr float kCpuHeight = 130.0f;

  kxPlAct_3_VUZ_FlyingRun(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool CanCancelInto(int32_t requestedId) override;
  bool CanStart(int32_t currentId) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  // One movement step for a lever direction (bits as above).
  void MoveStep(int32_t lever);
  int32_t CpuLever();
  void PlanCpuTarget();

  kxPlayer_3_VUZ* vuz = nullptr;
  zokxVector3 cpuTarget{0.0f, 0.0f, 0.0f};
  float cpuStopDistance = 0.0f;
  int32_t cpuSteps = 0;
};

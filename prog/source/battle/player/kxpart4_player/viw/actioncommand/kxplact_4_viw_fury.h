#pragma once
// The actions VIW's Fury mode swaps in: the idle that walks at the
// opponent (ids 1 and 2), the forward-only jump start (id 10) and the hit
// reaction that always stands (id 16).

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_basic.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_jmp_prepare.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_run.h"

// Walks at the opponent at 0.71 of the forward walk; turns (animation 469)
// when the opponent lies more than 120 degrees off its front.
class kxPlAct_4_VIW_NutWalk : public kxPlAct_Run {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr float kSpeedRate = 0.71f;
  static constexpr int32_t kWalkAnm = 466, kTurnAnm = 469;

  kxPlAct_4_VIW_NutWalk(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;

  // The angle between the front and the opponent, degrees.
  float OpponentAngle() const;
  void FaceOpponent();

  int32_t turning = 0;
};

// A human jumps only up-forward; the computer as it likes.
class kxPlAct_4_VIW_Jmp_Prepare : public kxPlAct_Jmp_Prepare {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_4_VIW_Jmp_Prepare(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
};

class kxPlAct_4_VIW_Dmg_Basic : public kxPlAct_Dmg_Basic {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_4_VIW_Dmg_Basic(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  int32_t SelectDamageAnm(bool crouching) override;
  int32_t PickRandomDamageAnm(bool crouching, bool heavy) override;
};

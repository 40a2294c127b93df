#pragma once
// The stand-rush switch of fighter D_DDD (139): for "standRushGauge" of
// gauge the unit mode switches in the middle of a move; the old group
// finishes its attack and leaves. Back to neutral on the next step.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlayer_D_DDD;

class kxPlAct_D_DDD_StyleRush_Start : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kSound = 4163;
  static constexpr int32_t kGaugeReason = 6;

  kxPlAct_D_DDD_StyleRush_Start(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool CanStart(int32_t currentId) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  // "standRushGauge" of the fighter's constants, 0 without it.
  void ReadGaugeCost();

  kxPlayer_D_DDD* fighter = nullptr;
  // The gauge the switch needs and takes; 0 when the constants lack it.
  float rushGaugeCost = 0.0f;
};

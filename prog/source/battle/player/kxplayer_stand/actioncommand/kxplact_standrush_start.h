#pragma once
// The start of stand rush (id 139): one step that pays gauge, freezes the
// duel briefly and lets the Stand act on its own.
#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlayer_StandStyle;

class kxPlAct_StandRush_Start : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  // The cost when the fighter's constants lack "standRushGauge".
  static constexpr float kDefaultCost = 100.0f;

  kxPlAct_StandRush_Start(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_StandRush_Start() override = default;
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  kxPlayer_StandStyle* style;
  float cost = kDefaultCost;
};

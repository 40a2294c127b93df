#pragma once
// The quick member change (id 140): a cancel out of a normal attack or move
// that pays gauge, breaks a running combo of the enemy and swaps the
// companions.
#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlayer_TeamStyle;

class kxPlAct_Quick_Stand_On_TeamStyle : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  // The cost the first start test asks for; every start then reads the
  // fighter's "quickStandOnCsmGauge" (50 without it) for itself and the
  // next test.
  static constexpr float kFirstCost = 100.0f;
  static constexpr float kDefaultCost = 50.0f;

  kxPlAct_Quick_Stand_On_TeamStyle(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  kxPlayer_TeamStyle* team;
  float cost = kFirstCost;
};

#pragma once
// The quick Stand call (id 140): a cancel out of a normal attack or move that
// pays gauge, breaks a running combo of the enemy and calls the Stand out.
#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlayer_StandStyle;

class kxPlAct_Quick_Stand_On : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr float kDefaultCost = 50.0f;

  kxPlAct_Quick_Stand_On(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_Quick_Stand_On() override = default;
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  kxPlayer_StandStyle* style;
  // The gauge the call costs: read at every Begin, so CanStart tests the
  // value of the last call.
  float cost = kDefaultCost;
};

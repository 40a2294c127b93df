#pragma once
// The style fighter's quick style-on (action 140): from a normal attack or
// move on the ground, outside the style and any battle direction, it puts
// the style on at once for gauge (100 until its first use of the battle,
// then "quickStandOnCsmGauge", 50 by default), with the quick flash; an
// enemy combo running on counts one step more.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlayer_5_VOZ;

class kxPlAct_5_VOZ_Quick_Stand_On : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kStyleInAnm = 535;

  kxPlAct_5_VOZ_Quick_Stand_On(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  kxPlayer_5_VOZ* voz = nullptr;
  float gaugeCost = 100.0f;
};

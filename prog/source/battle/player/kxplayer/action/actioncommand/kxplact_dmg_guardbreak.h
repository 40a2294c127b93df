#pragma once
// Guard break (id 47): the guard-crash animation with a delayed duel freeze
// of "GrdBreakStopFrm" frames, the break effect, sounds, voice and lettering,
// then neutral.

#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"

class kxPlAct_Dmg_GuardBreak : public kxPlAct_Damage {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_GuardBreak(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
};

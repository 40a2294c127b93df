#pragma once
// The end move of Zovidad ("5zuj_endZovidadSpm"): its start ends Zovidad,
// its end ends the gauge's timed mode; when its animation ends the fighter
// falls back to its base action. Its "endZovidadActID" names the action
// the fighter plays when Zovidad runs out.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlayer_5_ZUJ;

class kxPlAct_5_ZUJ_EndZovidad : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_5_ZUJ_EndZovidad(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_5_ZUJ* zuj;
};

#pragma once
// The style fighter's step dashes (5 and 6): the common dashes, but the
// HUD hears of them (and the back dash's staged event "SCM_BACK_DASH" is
// reported) only while the style is on.

#include "battle/player/kxplayer/action/actioncommand/kxplact_backstepdash.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_frontstepdash.h"

class kxPlayer_5_VOZ;

class kxPlAct_5_VOZ_FrontStepDash : public kxPlAct_FrontStepDash {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_5_VOZ_FrontStepDash(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void ReportStep() override;
  void ReportDash() override;

  kxPlayer_5_VOZ* voz = nullptr;
};

class kxPlAct_5_VOZ_BackStepDash : public kxPlAct_BackStepDash {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_5_VOZ_BackStepDash(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void ReportStep() override;
  void ReportDash() override;

  kxPlayer_5_VOZ* voz = nullptr;
};

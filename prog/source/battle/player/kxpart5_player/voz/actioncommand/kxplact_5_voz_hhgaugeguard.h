#pragma once
// The gauge guard of the style fighter ("5voz_hhGaugeGuard"): a start,
// loop and end special move whose animations switch the fighter's gauge
// guard on and off by motion command; its end also forgets a guarded hit.

#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_simplesle.h"

class kxPlayer_5_VOZ;

class kxPlAct_5_VOZ_HHGaugeGuard : public kxPlAct_SPM_simpleSLE {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_5_VOZ_HHGaugeGuard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_5_VOZ* voz = nullptr;
};

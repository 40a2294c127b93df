#pragma once
// The Stand's start-loop-end move of the later XAW fighter ("4xiq_spm01"):
// its end animation plays on the Stand and on the Stand's owner alone.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_sle.h"

class kxPlAct_4_XIQ_SPM1 : public kxPlAct_SPM_SLE {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_4_XIQ_SPM1(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void OnEnterEd(zokxString state) override;
};

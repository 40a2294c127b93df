#pragma once
// An action class of the VUZ fighter. The class registry knows it by this
// class; the move itself joins it with the rest of the fighter.

#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_hijump.h"

class kxPlAct_3_VUZ_SPMHighJump : public kxPlAct_SPM_HiJump {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_VUZ_SPMHighJump(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};

#pragma once
// The high jump into flight: the common high jump, and once its rise has
// ended the fighter flies and hovers at the top.

#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_hijump.h"

class kxPlAct_2_XEQ_SPMHighJump : public kxPlAct_SPM_HiJump {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_2_XEQ_SPMHighJump(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};

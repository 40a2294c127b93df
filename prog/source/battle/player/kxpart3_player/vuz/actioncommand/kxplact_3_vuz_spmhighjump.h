#pragma once
// Special move "3vuz_highJump": lets the fall that follows slow down with the lever
// down and keeps the facing for the dash.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_hijump.h"

class kxPlayer_3_VUZ;

class kxPlAct_3_VUZ_SPMHighJump : public kxPlAct_SPM_HiJump {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_VUZ_SPMHighJump(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
};

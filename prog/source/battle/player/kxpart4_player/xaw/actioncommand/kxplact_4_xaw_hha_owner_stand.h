#pragma once
// The later XAW fighter's side of its Stand super ("4xaw_standHha"): the
// common owner-side super; begun out of a normal attack or a special move
// it marks the fighter's "super from a cancel" and reports strength bit
// 0x100.

#include <cstdint>

#include "battle/player/kxplayer_stand/actioncommand/kxplact_hha_owner_stand.h"

class kxPlAct_4_XAW_HHA_Owner_Stand : public kxPlAct_HHA_Owner_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr uint32_t kCancelStrengthBit = 0x100;

  kxPlAct_4_XAW_HHA_Owner_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  uint32_t GetButtonStrength() override;
};

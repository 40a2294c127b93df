#pragma once
// Special move "3vuz_hover": while falling, with no jump attack and no
// hover since landing, the fighter hangs in the air for as long as up is
// held, at most "hoverLimit" frames, then falls.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlayer_3_VUZ;

class kxPlAct_3_VUZ_Hover : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kLeverUp = 128;

  kxPlAct_3_VUZ_Hover(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool IsAirMove() override;

  kxPlayer_3_VUZ* vuz = nullptr;
};

#pragma once
// The mount of the fighter 102 ("hourseback"): its companion stops
// following its motion while the fighter mounts.

#include <cstdint>

#include "battle/player/kxplayer_horseback/actioncommand/kxplact_style_horseback.h"

class kxPlayer_P_PPP;

class kxPlAct_7_YEK02_Style_Horseback : public kxPlAct_Style_Horseback {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_7_YEK02_Style_Horseback(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_P_PPP* player = nullptr;
};

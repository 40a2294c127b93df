#pragma once
// The quick mount of the fighter 102 ("QuickHourseback"): its companion
// stops following its motion while the fighter mounts.

#include <cstdint>

#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_quick_horseback.h"

class kxPlayer_P_PPP;

class kxPlAct_7_YEK02_Quick_Horseback : public kxPlAct_7_YEK_Quick_Horseback {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_7_YEK02_Quick_Horseback(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_P_PPP* player = nullptr;
};

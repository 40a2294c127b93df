#pragma once
// The fighter 102 landing knocked down: once it lies, its companion goes
// away (without its effect).

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_downland.h"

class kxPlayer_P_PPP;

class kxPlAct_7_YEK02_Dmg_DownLand_Stand : public kxPlAct_Dmg_DownLand {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_7_YEK02_Dmg_DownLand_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                     int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;

  kxPlayer_P_PPP* player = nullptr;
  int32_t companionDismissed = 0;

 private:
  void DismissOnceLying();
};

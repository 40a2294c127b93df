#pragma once
// Blown away spinning, Stand style (id 29): the Stand is withdrawn when the
// spin ends while it is out.
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown_spin.h"

class kxPlayer_StandStyle;

class kxPlAct_Dmg_Blown_Spin_Stand : public kxPlAct_Dmg_Blown_Spin {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_Blown_Spin_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_Dmg_Blown_Spin_Stand() override = default;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_StandStyle* style;
};

#pragma once
// Landing on the back, Stand style (id 19): once the fighter lies down the
// Stand is put away, once per landing; a fighter already lying when the
// landing began keeps its Stand.
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_downland.h"

class kxPlayer_StandStyle;

class kxPlAct_Dmg_DownLand_Stand : public kxPlAct_Dmg_DownLand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_DownLand_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_Dmg_DownLand_Stand() override = default;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;

  kxPlayer_StandStyle* style;
  int32_t standTurnedOff = 0;

 private:
  void TurnStandOffWhenLying();
};

#pragma once
// The standing neutral of a Stand-style fighter (id 1): the Stand idles with
// it (its Stand-on idle loop while out) and turns round with it.
#include "battle/player/kxplayer/action/actioncommand/kxplact_nut.h"

class kxPlayer_StandStyle;

class kxPlAct_Nut_Stand : public kxPlAct_Nut {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Nut_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_Nut_Stand() override = default;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void OnEnterNut(zokxString previousState) override;
  int32_t UpdateNut(int32_t argument) override;

  kxPlayer_StandStyle* style;
};

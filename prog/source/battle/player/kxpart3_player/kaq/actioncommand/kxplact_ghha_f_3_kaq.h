#pragma once
// The KAQ fighter as the receiving side of a super-attack cinematic (id
// 126): its model is drawn at 1.0 while it is held, at its normal scale
// again afterwards.

#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_f_stand.h"

class kxPlAct_GHHA_F_3_KAQ : public kxPlAct_GHHA_F_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_GHHA_F_3_KAQ(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
};

#pragma once
// The Stand KOJ's special move "3koj_hha": when it ends, Bunshin starts.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_3_KOJ_HHA : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_KOJ_HHA(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);

  void End(int32_t nextId, kxPlayerActionCommand* next) override;
};

#pragma once
// Support entry of fighter D_DDD (157): the common entry; at its end the
// fighter stands at its height again with the army out.

#include "battle/player/kxplayer/action/actioncommand/kxplact_supportentry.h"

class kxPlayer_D_DDD;

class kxPlAct_D_DDD_SupportEntry : public kxPlAct_SupportEntry {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_D_DDD_SupportEntry(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_D_DDD* fighter = nullptr;
};

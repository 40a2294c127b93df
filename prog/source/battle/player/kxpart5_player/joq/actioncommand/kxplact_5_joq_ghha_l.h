#pragma once
// The attacking side of the revolver fighter's super attack (action 125): its
// end sends every companion back to idle.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_leader.h"

class kxPlayer_5_JOQ;

class kxPlAct_5_JOQ_GHHA_L : public kxPlAct_GHHA_Leader {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_5_JOQ_GHHA_L(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_5_JOQ_GHHA_L() override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_5_JOQ* joq = nullptr;
};

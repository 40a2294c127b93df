#pragma once
// The receiving side of a super attack for the revolver fighter (action 126):
// its companions are hidden while it runs.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_follower.h"

class kxPlayer_5_JOQ;

class kxPlAct_5_JOQ_GHHA_F : public kxPlAct_GHHA_Follower {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_5_JOQ_GHHA_F(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_5_JOQ_GHHA_F() override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_5_JOQ* joq = nullptr;
};

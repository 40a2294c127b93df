#pragma once
// WUJ's side of an opponent's super-attack cinematic (action 126): its
// satellites and held skill object stay hidden while it is held.

#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_follower.h"

class kxPlAct_4_WUJ_GHHA_F : public kxPlAct_GHHA_Follower {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_4_WUJ_GHHA_F(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
};

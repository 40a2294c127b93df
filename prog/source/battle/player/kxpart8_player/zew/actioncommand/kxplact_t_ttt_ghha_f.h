#pragma once
// Following the opponent's super-attack cinematic with the cane hidden.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_follower.h"

class kxPlayer_T_TTT;

class kxPlAct_T_TTT_GHHA_F : public kxPlAct_GHHA_Follower {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_T_TTT_GHHA_F(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_T_TTT* zek;
};

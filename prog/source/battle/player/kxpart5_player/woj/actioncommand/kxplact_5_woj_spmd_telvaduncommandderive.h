#pragma once
// Decorator "5woj_telvaDunCmdDerive": the command-derived decorator that
// marks the fighter's derivation as pending once the owner's pending
// request is the move its command chose, and clears the mark when the move
// ends into anything else.

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_commandderived.h"

class kxPlayer_5_WOJ;

class kxPlAct_5_WOJ_SPMD_TelvaDunCommandDerive : public kxPlAct_SPMD_CommandDerived {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_5_WOJ_SPMD_TelvaDunCommandDerive(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                           const char* name, int32_t priority);
  bool Ctrl() override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_5_WOJ* woj = nullptr;
};

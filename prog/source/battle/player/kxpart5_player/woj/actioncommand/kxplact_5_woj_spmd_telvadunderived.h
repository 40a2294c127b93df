#pragma once
// Decorator "5woj_telvaDunDerived" of a move derived from the string bind:
// without "typeGuard" it starts only while the string holds the opponent
// (or there is none); its end clears the fighter's pending derivation.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_5_WOJ;

class kxPlAct_5_WOJ_SPMD_TelvaDunDerived : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_5_WOJ_SPMD_TelvaDunDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                     const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_5_WOJ* woj = nullptr;
  int32_t typeGuard = 0;
};

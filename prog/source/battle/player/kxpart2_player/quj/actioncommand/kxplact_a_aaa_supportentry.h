#pragma once
// The support entry of the fighter of id 99: it jumps in in UV mode.

#include "battle/player/kxplayer/action/actioncommand/kxplact_supportentry.h"

class kxPlayer_A_AAA;

class kxPlAct_A_AAA_SupportEntry : public kxPlAct_SupportEntry {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_A_AAA_SupportEntry(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;

  kxPlayer_A_AAA* quj = nullptr;
};

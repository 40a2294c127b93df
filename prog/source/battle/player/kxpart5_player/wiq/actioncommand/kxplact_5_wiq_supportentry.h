#pragma once
// The support entry of the fighter of id 37 (id 157): it walks in on the
// ground. No airborne phase and no landing: when the entry animation ends
// the fighter stands (ground state 2) and goes to its idle stance.

#include "battle/player/kxplayer/action/actioncommand/kxplact_supportentry.h"

class kxPlAct_5_WIQ_SupportEntry : public kxPlAct_SupportEntry {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_5_WIQ_SupportEntry(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;
};

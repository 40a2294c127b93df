#pragma once
// An action class of the KAQ fighter. The class registry knows it by this
// class; the move itself joins it with the rest of the fighter.

#include "battle/player/kxplayer/action/actioncommand/kxplact_supportentry.h"

class kxPlAct_3_KAQ_SupportEntry : public kxPlAct_SupportEntry {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_KAQ_SupportEntry(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};

#pragma once
// The team fighter's reversal entry as a support character (id 158): the
// Stand takes the partner's place (the member stays where it is) before
// the common reversal begins and is dismissed when it ends.

#include "battle/player/kxplayer/action/actioncommand/kxplact_supportreversal.h"

class kxPlayer_5_WOJ;

class kxPlAct_5_WOJ_SupportReversal : public kxPlAct_SupportReversal {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_5_WOJ_SupportReversal(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_5_WOJ* woj = nullptr;
};

#pragma once
// The team fighter's throw: the grab catches on its first motion event of
// kind 0 whatever the event's parameter, as long as the held opponent's
// latest hit came from this fighter. A grab that holds nobody catches
// nothing.

#include "battle/player/kxplayer/action/actioncommand/kxplact_throw.h"

class kxPlAct_1_KOQ_Throw : public kxPlAct_Throw {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_1_KOQ_Throw(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
};

#pragma once
// The KAQ fighter's entry as a support character (id 157): its landing
// event plays no landing; it falls when the entry animation ends.

#include "battle/player/kxplayer/action/actioncommand/kxplact_supportentry.h"

class kxPlAct_3_KAQ_SupportEntry : public kxPlAct_SupportEntry {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_KAQ_SupportEntry(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
};

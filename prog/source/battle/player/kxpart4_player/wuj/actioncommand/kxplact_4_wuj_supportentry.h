#pragma once
// WUJ's entry as a support character (action 157): no landing event
// switches its action; when the entry animation ends it stands on the
// ground and goes to its stance.

#include "battle/player/kxplayer/action/actioncommand/kxplact_supportentry.h"

class kxPlAct_4_WUJ_SupportEntry : public kxPlAct_SupportEntry {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_4_WUJ_SupportEntry(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;
};

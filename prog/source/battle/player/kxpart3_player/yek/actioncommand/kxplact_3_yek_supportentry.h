#pragma once
// The YEK fighter's entry as a support character (id 157): the common
// entry, but it waits in the air without the landing event and, once its
// animation is over on the ground, stands idle.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_supportentry.h"

class kxPlAct_3_YEK_SupportEntry : public kxPlAct_SupportEntry {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_YEK_SupportEntry(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
};

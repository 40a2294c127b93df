#pragma once
// The team fighter's entry as a support character (id 157): the common
// entry with its member called back beside it, placed at its side on every
// step and flipped for the fighter's facing side.

#include "battle/player/kxplayer/action/actioncommand/kxplact_supportentry.h"

class kxPlayer_5_WOJ;

class kxPlAct_5_WOJ_SupportEntry : public kxPlAct_SupportEntry {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_5_WOJ_SupportEntry(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  kxPlayer_5_WOJ* woj = nullptr;
};

#pragma once
// The gunman coming on as a support character (action 157): his front
// entry animation, else the back one, with no landing stiffness.

#include "battle/player/kxplayer/action/actioncommand/kxplact_supportentry.h"

class kxPlayer_7_QAV_SupportEntry : public kxPlAct_SupportEntry {
  KX_DECLARE_TYPEINFO()
 public:
  using kxPlAct_SupportEntry::kxPlAct_SupportEntry;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
};

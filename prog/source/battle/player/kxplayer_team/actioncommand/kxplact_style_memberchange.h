#pragma once
// The style action of a team-style fighter (id 112): on the ground, with
// the active companion idle near its home, the fighter swaps companions.
#include "battle/player/kxplayer/action/actioncommand/kxplact_style.h"

class kxPlayer_TeamStyle;

class kxPlAct_Style_MemberChange : public kxPlAct_Style {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Style_MemberChange(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  // The neutral once the fighter's animation has ended.
  bool Ctrl() override;

  kxPlayer_TeamStyle* team;
};

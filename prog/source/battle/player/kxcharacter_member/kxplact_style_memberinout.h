#pragma once
// The member's style action (id 112) in a swap: placed at its owner at
// once, it plays its coming-in or going-out animation; its stand states
// "In" and "Out" end it.

#include "battle/player/kxplayer/action/actioncommand/kxplact_style.h"

class kxCharacter_Member;

class kxPlAct_Style_MemberInOut : public kxPlAct_Style {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Style_MemberInOut(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override { return true; }

  kxCharacter_Member* member;
};

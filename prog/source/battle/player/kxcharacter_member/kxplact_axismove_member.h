#pragma once
// The member's side step (id 7): it steps off the duel axis the way its
// owner steps (the backward step unless the owner plays the forward one).

#include "battle/player/kxplayer/action/actioncommand/kxplact_axismove.h"

class kxCharacter_Member;

class kxPlAct_AxisMove_Member : public kxPlAct_AxisMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_AxisMove_Member(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  int32_t axisBack = 0;
  zokxVector3 stepVector{0.0f, 0.0f, 0.0f};
  kxCharacter_Member* member;
};

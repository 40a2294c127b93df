#pragma once
// The member's neutral stance (ids 1 and 2): it stands beside its owner
// facing like the owner, lines up with the duel axis, and when the owner
// turns round it turns too ("turn"), sliding over to the spot on the
// owner's other side.

#include "battle/player/kxplayer/action/actioncommand/kxplact_nut.h"

class kxCharacter_Member;

class kxPlAct_Nut_Member : public kxPlAct_Nut {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Nut_Member(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  void OnEnterNut(zokxString previousState) override;
  void OnEnterTurn(zokxString previousState) override;
  void OnLeaveNut(zokxString nextState) override;
  void OnLeaveTurn(zokxString nextState) override;
  int32_t UpdateNut(int32_t argument) override;
  int32_t UpdateTurn(int32_t argument) override;

  kxCharacter_Member* member;
  int32_t fromGuardHold = 0;
  int32_t turnFacingSide = 0;
};

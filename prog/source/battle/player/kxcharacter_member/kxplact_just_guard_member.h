#pragma once
// The member's just guard (id 136): it guards exactly as long as its owner's
// just or stylish guard lasts. Never started out of a damage action;
// refused during the battle directions of kinds 1, 2 and 3.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxCharacter_Member;

class kxPlAct_Just_Guard_Member : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Just_Guard_Member(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool CanStart(int32_t currentId) override;
  bool Ctrl() override;

  kxCharacter_Member* member;
  int32_t refused = 0;
};

#pragma once
// Decorator "5woj_hhaStart": the HHA-start presentation with the member
// hidden while it runs (unless "eCtrlOff" is false): it leaves and
// disappears as the move begins, comes back with its control when the
// presentation ends, and is no longer marked hidden from the next step on.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_hhastart.h"

class kxCharacter_Member;
class kxPlayer_5_WOJ;

class kxPlAct_5_WOJ_SPMD_HHAStart : public kxPlAct_SPMD_HHAStart {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_5_WOJ_SPMD_HHAStart(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                              const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void EndDirection() override;
  bool Ctrl() override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_5_WOJ* woj = nullptr;
  int32_t memberReturnPending = 0;

 private:
  kxCharacter_Member* Member() const;
  void ClearMemberHidden();
};

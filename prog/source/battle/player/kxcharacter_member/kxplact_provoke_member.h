#pragma once
// The member's taunt (id 144): it plays the appeal set its owner plays
// (start "st", loop "lp", end "ed") and loops exactly as long as the
// owner's loop.

#include "battle/player/kxplayer/action/actioncommand/kxplact_provoke.h"

class kxCharacter_Member;

class kxPlAct_Provoke_Member : public kxPlAct_Provoke {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Provoke_Member(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  // The start, loop and end animations of the owner's appeal set; the first
  // set (and false) when the member lacks that set's start.
  bool GetAnimationIds(int32_t* start, int32_t* loop, int32_t* end) const;
  virtual void OnEnterSt(zokxString previousState) { (void)previousState; }
  virtual void OnEnterLp(zokxString previousState);
  virtual void OnEnterEd(zokxString previousState);
  virtual void OnLeaveState(zokxString nextState) { (void)nextState; }
  virtual int32_t UpdateSt(int32_t argument);
  virtual int32_t UpdateLp(int32_t argument);
  virtual int32_t UpdateEd(int32_t argument);

  int32_t startAnim = 0;
  int32_t loopAnim = 0;
  int32_t endAnim = 0;
  kxCharacter_Member* member;
};

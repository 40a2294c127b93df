#pragma once
// Standing neutral (id 1; also the plain neutrals at 113 and 135): the
// fighter stands ("nut"), turns round when the opponent crossed over
// ("turn"), keeps its body lined up with the duel axis and crouches as soon
// as down is held.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Nut : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Nut(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  // The callbacks of the states "nut" and "turn".
  virtual void OnEnterNut(zokxString previousState);
  virtual void OnEnterTurn(zokxString previousState);
  virtual void OnLeaveNut(zokxString nextState) { (void)nextState; }
  virtual void OnLeaveTurn(zokxString nextState) { (void)nextState; }
  virtual int32_t UpdateNut(int32_t argument);
  virtual int32_t UpdateTurn(int32_t argument);

  // One frame of lining the body up with the duel axis: the facing and the
  // movement direction turn 80% of the way toward the axis signed by the
  // facing word (the other way with `turning`).
  void StepAxisFacing(bool turning);
  // The same step for `fighter`, for the neutrals of other classes.
  static void StepAxisFacing(kxPlayer* fighter, bool turning);
  // A turn left behind: the fighter faces along the axis, turns, and its
  // facing is settled.
  void CompleteTurn();

  int32_t nutAnm = 41;
  int32_t turnAnm = 47;
  int32_t loopAnm = 42;
  // After a super-attack cinematic (124, 125) each new animation is posed at
  // once.
  int32_t poseNow = 0;
  int32_t previousActionId = 0;
};

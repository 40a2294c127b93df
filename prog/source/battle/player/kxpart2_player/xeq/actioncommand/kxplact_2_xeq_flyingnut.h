#pragma once
// The hover of a flight, in the hover slot (id 1) while the fighter flies:
// it floats in place facing along the duel axis, turns round in the air
// ("turn"), and ends the flight when the fighter is back on the ground.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlayer_2_XEQ;

class kxPlAct_2_XEQ_FlyingNut : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kHoverAnm = 296;
  static constexpr int32_t kTurnAnm = 341;

  kxPlAct_2_XEQ_FlyingNut(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool CtrlInput() override { return true; }

  virtual void OnEnterNut(zokxString previousState);
  virtual void OnEnterTurn(zokxString previousState);
  virtual void OnLeaveNut(zokxString nextState) { (void)nextState; }
  virtual void OnLeaveTurn(zokxString nextState) { (void)nextState; }
  virtual int32_t UpdateNut(int32_t argument);
  virtual int32_t UpdateTurn(int32_t argument);

  kxPlayer_2_XEQ* xeq = nullptr;
  int32_t snap = 0;
  int32_t previousActionId = 0;

 private:
  void StepFacing(bool reversed);
  void SettleTurn();
};

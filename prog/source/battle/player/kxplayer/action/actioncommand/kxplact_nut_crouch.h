#pragma once
// Crouching neutral (id 2): going down ("nut_c"), crouching ("nut"),
// turning round while crouched ("turn") and standing up again ("c_nut"),
// each following whether down is still held.

#include "battle/player/kxplayer/action/actioncommand/kxplact_nut.h"

class kxPlAct_Nut_Crouch : public kxPlAct_Nut {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Nut_Crouch(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;

  void OnEnterNut(zokxString previousState) override;
  void OnEnterTurn(zokxString previousState) override;
  int32_t UpdateNut(int32_t argument) override;
  int32_t UpdateTurn(int32_t argument) override;

  // Down is held or the heavy condition (5) weighs the fighter down.
  virtual bool IsCrouchHeld() const;
  virtual bool IsCrouchStartAnm(int32_t anm) const;
  virtual bool IsStandUpAnm(int32_t anm) const;
  virtual void OnEnterNutC(zokxString previousState);
  virtual void OnEnterCNut(zokxString previousState);
  virtual void OnLeaveNutC(zokxString nextState) { (void)nextState; }
  virtual void OnLeaveCNut(zokxString nextState) { (void)nextState; }
  virtual int32_t UpdateNutC(int32_t argument);
  virtual int32_t UpdateCNut(int32_t argument);

  int32_t crouchAnm = 44;
  int32_t standUpAnm = 46;
  int32_t crouchDownAnm = 43;
  int32_t crouchLoopAnm = 45;
  int32_t crouchTurnAnm = 48;
};

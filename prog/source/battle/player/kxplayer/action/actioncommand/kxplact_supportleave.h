#pragma once
// A support character leaves the battle (id 160): "Prepare" crouches for
// the jump, "Jump" leaps out; at its end the character is hidden, lying
// (ground state 2) and back in "Default".

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_SupportLeave : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kPrepareAnm = 105;  // "PL_ANM_BAS_NUT_JUMP"
  static constexpr int32_t kLeaveAnm = 660;    // "PL_ANM_SPRT_LEAVE"
  static constexpr const char* kPrepare = "Prepare";
  static constexpr const char* kJump = "Jump";

  kxPlAct_SupportLeave(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool CtrlInterFrame() override;
  bool Ctrl() override;

  virtual void OnEnterPrepare(zokxString previousState) { (void)previousState; }
  virtual void OnEnterJump(zokxString previousState);
  virtual void OnLeavePrepare(zokxString nextState) { (void)nextState; }
  virtual void OnLeaveJump(zokxString nextState) { (void)nextState; }
  virtual int32_t UpdatePrepare(int32_t argument);
  virtual int32_t UpdateJump(int32_t argument);
};

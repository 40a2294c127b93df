#pragma once
// Ground recovery (id 45): the fighter springs up from a down landing, into
// a jump when up is held.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Rcv_Down : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kAnm = 251;     // "PL_ANM_BAS_RECOVERY"
  static constexpr int32_t kVoice = 8278;  // the recovery cry
  // The jump preparation's argument after a recovery.
  static constexpr int32_t kJumpKind = 14;

  kxPlAct_Rcv_Down(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  // Up is held: the lever's upward group, or the computer's jump wish.
  bool IsUpHeld() const;
};

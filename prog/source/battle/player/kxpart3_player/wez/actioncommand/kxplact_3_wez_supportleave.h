#pragma once
// The WEZ fighter's leave as a support character (id 160): it crouches
// for the jump with its voice muted ("Prepare"), leaps ("Jump"), then
// plays its leaving move ("LeaveSpm") until it is high enough or the move
// ends; at the end it is hidden with its voice back on.

#include "battle/player/kxplayer/action/actioncommand/kxplact_supportleave.h"

class kxPlAct_3_WEZ_SupportLeave : public kxPlAct_SupportLeave {
  KX_DECLARE_TYPEINFO()

 public:
  // States of the move's own.
  static constexpr const char* kStateJump = "Jump";
  static constexpr const char* kStateLeaveSpm = "LeaveSpm";
  static constexpr const char* kStatePrepare = "Prepare";
  static constexpr int32_t kLeaveSpmAnm = 296;  // "PL_ANM_NMA_04"
  // Above this height the leaving move stops.
  static constexpr float kLeaveHeight = 250.0f;

  kxPlAct_3_WEZ_SupportLeave(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void OnEnterJump(zokxString previousState) override;
  int32_t UpdateJump(int32_t argument) override;
  void OnEnterLeaveSpm(zokxString previousState);
  int32_t UpdateLeaveSpm(int32_t argument);
};

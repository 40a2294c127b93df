#pragma once
// A support character jumps into the battle (id 157): airborne from the
// start, its entry animation, then the fall and the landing.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_SupportEntry : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kFrontAnm = 654;     // "PL_ANM_SPRT_ENTRY_FRONT"
  static constexpr int32_t kBackAnm = 655;      // "PL_ANM_SPRT_ENTRY_BACK"
  static constexpr int32_t kReversalAnm = 656;  // "PL_ANM_SPRT_REVERSAL"
  static constexpr int32_t kEntryVoice = 8378;

  kxPlAct_SupportEntry(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool CtrlInterFrame() override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;

  // Starts the entry animation; a character without one keeps the
  // animation it plays.
  virtual void StartEntryAnm();

  // The steps the reversal entry shares: airborne start with the voice and
  // no landing stiffness; the airborne step (the fall at the animation's
  // end); the landing event.
  static void BeginAirborne(kxPlayerActionCommand& action);
  static void CtrlAirborne(kxPlayerActionCommand& action);
  static void OnLandingEvent(kxPlayerActionCommand& action, int32_t kind);
};

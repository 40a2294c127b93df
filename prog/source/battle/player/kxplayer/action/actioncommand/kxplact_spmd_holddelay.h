#pragma once
// Decorator: the wrapped move waits while its button is held. Its delayed,
// forced and quit follow-ups ("DelayedActID", "ForcedActID", "QuitActID")
// are requested through three operations that receive the button, force
// and cancel-check arguments; the held button is read from the input
// source. How long the move waits ("minDelay", "maxDelay", "QuitActButton",
// "leverKeep") is read here; the timing itself is the hold step's.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayerInput;

class kxPlAct_SPMD_HoldDelay : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kDelayedKind = 3, kQuitKind = 4, kForcedKind = 5;

  kxPlAct_SPMD_HoldDelay(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                         int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
  virtual bool RequestDelayed(int32_t button, bool force, bool cancelCheck);
  virtual bool RequestForced(int32_t button, bool force, bool cancelCheck);
  virtual bool RequestQuit(int32_t button, bool force, bool cancelCheck);
  // The command input the held button is read from: the player's.
  virtual kxPlayerInput* GetInputSource();
  virtual const kxPlayerInput* GetInputSource() const;

  int32_t DelayedActID = 0;
  int32_t ForcedActID = 0;
  int32_t QuitActID = 0;
  int32_t minDelay = 0;
  int32_t maxDelay = 0;
  int32_t QuitActButton = 0;
  int32_t leverKeep = 0;
};

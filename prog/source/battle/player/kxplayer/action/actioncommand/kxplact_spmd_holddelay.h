#pragma once
// Decorator: the wrapped move runs while its button is held. Released (with
// "leverKeep": the lever left the direction it had at the start), the move
// continues into "DelayedActID" (kind 3), though not before "minDelay"
// frames; held until "maxDelay" it is forced into "ForcedActID" (kind 5;
// the delayed move without one); "QuitActButton" pressed meanwhile quits
// into "QuitActID" (kind 4; neutral without one). The three requests
// receive the button, force and cancel-check arguments; the held button is
// read from the input source.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayerInput;

class kxPlAct_SPMD_HoldDelay : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kDelayedKind = 3, kQuitKind = 4, kForcedKind = 5;

  kxPlAct_SPMD_HoldDelay(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                         int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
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
  int32_t minDelay = -1;
  int32_t maxDelay = -1;
  int32_t QuitActButton = 0;  // the button kind
  int32_t leverKeep = 0;
  int32_t released = 0;
  int32_t leverDirection = 0;

 private:
  bool DecideRelease(int32_t frames) const;
};

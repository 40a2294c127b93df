#pragma once
// The Stand's hold-delay decorator: with "changeOwner" its delayed, forced
// and quit follow-ups go to the owner ("DelayedOwnerActID",
// "ForcedOwnerActID"), or, during stand rush, stay with the Stand
// ("StandRushDelayActID", "StandRushForcedActID"); the held button is read
// from the owner's command input.

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_holddelay.h"

class kxCharacter_Stand;

class kxPlAct_SPMD_HoldDelay_Stand : public kxPlAct_SPMD_HoldDelay {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_HoldDelay_Stand(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                               const char* name, int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
  bool RequestDelayed(int32_t button, bool force, bool cancelCheck) override;
  bool RequestForced(int32_t button, bool force, bool cancelCheck) override;
  bool RequestQuit(int32_t button, bool force, bool cancelCheck) override;
  kxPlayerInput* GetInputSource() override;
  const kxPlayerInput* GetInputSource() const override;

  kxCharacter_Stand* stand = nullptr;
  int32_t changeOwner = 0;
  int32_t ForcedOwnerActID = 0;
  int32_t DelayedOwnerActID = 0;
  int32_t StandRushForcedActID = 0;
  int32_t StandRushDelayActID = 0;
  int32_t changeOwnerForcedPosPlayer = 1;
};

#pragma once
// The Stand's connect decorator: with "changeOwner" the follow-up goes to
// the owner ("connectOwnerActID" and the "cActID_O_" ids), or, during stand
// rush, stays with the Stand ("connectStandRushActID" and the "cActID_S_"
// ids).

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_connect.h"

class kxCharacter_Stand;

class kxPlAct_SPMD_Connect_Stand : public kxPlAct_SPMD_Connect {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_Connect_Stand(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                             const char* name, int32_t priority);
  bool Ctrl() override;
  bool ReadParameters(const cmnXmlElement* element) override;
  bool IsConnectTarget(int32_t id) const override;

  kxCharacter_Stand* stand = nullptr;
  int32_t changeOwner = 0;
  int32_t connectOwnerActID = 0;
  int32_t changeOwnerForcedPosPlayer = 1;
  int32_t connectStandRushActID = 0;
  int32_t ownerByStrength[4] = {0, 0, 0, 0};
  int32_t standRushByStrength[4] = {0, 0, 0, 0};
};

#pragma once
// The Stand's skill-hit-derived decorator: with "changeOwner" the follow-up
// ("hitOwnerActID", else "hitDrvID") goes to the owner, stand rush or not.

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_skillhitderived.h"

class kxCharacter_Stand;

class kxPlAct_SPMD_SkillHitDerived_Stand : public kxPlAct_SPMD_SkillHitDerived {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_SkillHitDerived_Stand(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                     const char* name, int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
  bool RequestDerived(int32_t id) override;

  kxCharacter_Stand* stand = nullptr;
  int32_t changeOwner = 0;
  int32_t hitOwnerActID = 0;
  int32_t changeOwnerForcedPosPlayer = 1;
};

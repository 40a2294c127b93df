#pragma once
// The Stand's hit-derived decorator: it waits for the owner's cancel bit
// 4096, and with "changeOwner" the follow-up ("hitOwnerActID", else
// "hitDrvID") goes to the owner, stand rush or not.

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_hitderived.h"

class kxCharacter_Stand;

class kxPlAct_SPMD_HitDerived_Stand : public kxPlAct_SPMD_HitDerived {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_HitDerived_Stand(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                const char* name, int32_t priority);
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override { return kxPlAct_SPMD_HitDerived::Ctrl(); }
  bool ReadParameters(const cmnXmlElement* element) override;

  kxCharacter_Stand* stand = nullptr;
  int32_t changeOwner = 0;
  int32_t hitOwnerActID = 0;
  int32_t changeOwnerForcedPosPlayer = 1;
};

#pragma once
// Decorator "5zev_spm01HitDerived": the member's hit-derived move that can
// hand the follow-up to its owner as well ("changeOwner" derives on both),
// lets a support character's guard through to the move with
// "ignoreSupportGuard", and at the end of its animation goes to
// "endActID", or with "endChangeOwner" hands the member back and asks the
// owner for "endOwnerActID".

#include <cstdint>

#include "battle/player/stand/kxplact_spmd_hitderived_stand.h"

class kxPlAct_5_ZEV_SPMD_HitDerived : public kxPlAct_SPMD_HitDerived_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  // The guard came from a support character.
  static constexpr int32_t kSupportGuardBit = 16;

  kxPlAct_5_ZEV_SPMD_HitDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                const char* name, int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;

  int32_t endActId = 0;
  int32_t endOwnerActId = 0;
  int32_t endChangeOwner = 0;
  int32_t endChangeOwnerForcedPosPlayer = 1;
  int32_t ignoreSupportGuard = 0;
};

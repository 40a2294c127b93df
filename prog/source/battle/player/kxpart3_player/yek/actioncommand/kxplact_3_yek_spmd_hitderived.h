#pragma once
// The hit follow-up of the YEK fighter ("3yek_hitDerived"): the common one,
// except that while the fighter is linked with the fighter of id 36 its
// motion events go straight to the wrapped move.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_hitderived.h"

class kxPlAct_3_YEK_SPMD_HitDerived : public kxPlAct_SPMD_HitDerived {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kLinkedCharaId = 36;

  kxPlAct_3_YEK_SPMD_HitDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                const char* name, int32_t priority);
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
};

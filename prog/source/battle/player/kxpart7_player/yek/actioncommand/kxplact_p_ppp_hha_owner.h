#pragma once
// The companion's heart-heat attack of the fighter 102: a companion move
// that sets the companion beside its owner first and opens with the
// heart-heat permission as well as the special-move one.

#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_spm_owner.h"

class kxPlAct_P_PPP_HHA_Owner : public kxPlAct_P_PPP_SPM_Owner {
  KX_DECLARE_TYPEINFO()

 public:
  using kxPlAct_P_PPP_SPM_Owner::kxPlAct_P_PPP_SPM_Owner;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool IsExecutable(int32_t button) override;
};

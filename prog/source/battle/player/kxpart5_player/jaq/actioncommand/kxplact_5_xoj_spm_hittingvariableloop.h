#pragma once
// The Stand XOJ's mashing moves ("5xoj_hittingVariableLoop"): the common
// mashing loop, the fighter following its end animation.

#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_hittingvariableloop.h"

class kxStand_5_XOJ;

class kxPlAct_5_XOJ_SPM_HittingVariableLoop : public kxPlAct_SPM_HittingVariableLoop {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_5_XOJ_SPM_HittingVariableLoop(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                        int32_t priority);
  ~kxPlAct_5_XOJ_SPM_HittingVariableLoop() override = default;

  void OnEnterEd(zokxString state) override;

  kxStand_5_XOJ* stand;
};

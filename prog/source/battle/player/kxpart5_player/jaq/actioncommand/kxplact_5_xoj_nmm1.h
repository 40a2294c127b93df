#pragma once
// The Stand XOJ's ground blow ("5xoj_nmm01"): a mashing loop that loops
// only against a downed opponent (else straight from its start to its end),
// the fighter following its end animation.

#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_hittingvariableloop.h"

class kxStand_5_XOJ;

class kxPlAct_5_XOJ_NMM1 : public kxPlAct_SPM_HittingVariableLoop {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_5_XOJ_NMM1(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_5_XOJ_NMM1() override = default;

  void OnEnterEd(zokxString state) override;
  int32_t UpdateSt(int32_t argument) override;

  kxStand_5_XOJ* stand;
};

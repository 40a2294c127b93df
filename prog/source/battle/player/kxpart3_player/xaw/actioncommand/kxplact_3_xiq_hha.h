#pragma once
// The button-mash super attack of the XAW fighter's Stand ("3xiq_hha"): a
// variable loop of blows whose end is the short finish (PL_ANM_HHA_01_02)
// after fewer than three loops, else the full one (PL_ANM_HHA_02), played
// by the Stand and by its owner alone.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_hittingvariableloop.h"

class kxPlAct_3_XIQ_HHA : public kxPlAct_SPM_HittingVariableLoop {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kShortEndAnm = 479, kFullEndAnm = 483;
  static constexpr int32_t kFullEndLoops = 3;

  kxPlAct_3_XIQ_HHA(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void OnEnterEd(zokxString state) override;
};

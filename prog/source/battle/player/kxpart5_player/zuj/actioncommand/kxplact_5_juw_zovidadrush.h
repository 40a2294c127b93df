#pragma once
// The Zovidad rush of the Stand JUW ("5juw_rushZovidadSpm"): a mashing
// move; when it looped at least once its end also starts the owner's
// max-level end animation ("maxLvEndAnmID") without the Stand copying it,
// and the HUD hears of the finished rush.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_hittingvariableloop.h"

class kxPlAct_5_JUW_ZovidadRush : public kxPlAct_SPM_HittingVariableLoop {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kHudRushDone = 26;

  kxPlAct_5_JUW_ZovidadRush(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
  void OnEnterEd(zokxString state) override;

  int32_t maxLvEndAnmId = 0;
};

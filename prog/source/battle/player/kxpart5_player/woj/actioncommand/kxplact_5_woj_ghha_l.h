#pragma once
// The team fighter's super-attack leader (id 125): its own release of the
// opponent, after which its partner reappears at its side; at the demo and
// at the finish its "w5joq01*" clumps go back to their first pattern.

#include "battle/player/kxplayer_team/actioncommand/kxplact_ghha_l_teamstyle.h"

class kxPlAct_5_WOJ_GHHA_L : public kxPlAct_GHHA_L_TeamStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr const char* kResetClumps = "w5joq01*";

  kxPlAct_5_WOJ_GHHA_L(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  // The whole release: neither style's release runs.
  void ReleaseOpponent() override;
  void OnEnterDemo(zokxString state) override;
  void OnEnterEnd(zokxString state) override;

 private:
  void ResetClumpPatterns();
};

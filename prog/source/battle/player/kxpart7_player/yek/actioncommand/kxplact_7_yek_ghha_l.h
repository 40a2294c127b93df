#pragma once
// The fighter's super-attack leader (id 125): against the fighter of id 39
// its demo starts with its own motion.

#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_leader.h"

class kxPlAct_7_YEK_GHHA_L : public kxPlAct_GHHA_Leader {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kOpponentId = 39;
  static constexpr int32_t kAnmStartAgainst39 = 505;

  using kxPlAct_GHHA_Leader::kxPlAct_GHHA_Leader;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
};

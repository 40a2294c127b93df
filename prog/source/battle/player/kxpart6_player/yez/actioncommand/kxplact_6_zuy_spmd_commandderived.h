#pragma once
// The command-derived decorator of the Stand ZUY ("6zuy_cmdDerived"): the
// derived inputs count only during the first 18 duel frames of the Stand's
// animation PL_ANM_SPA_S_10 (432), and not while the opponent is going
// down (its pending or current action 19 or 20); otherwise only the
// wrapped move runs.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_commandderived.h"

class kxPlAct_6_ZUY_SPMD_CommandDerived : public kxPlAct_SPMD_CommandDerived {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kWindowAnm = 432;
  static constexpr int32_t kWindowDuelFrames = 18;

  kxPlAct_6_ZUY_SPMD_CommandDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                    const char* name, int32_t priority);
  ~kxPlAct_6_ZUY_SPMD_CommandDerived() override;
  bool Ctrl() override;
  bool CtrlInput() override;

  // Whether derived inputs are taken this frame.
  bool TakesDerivedInput() const;
};

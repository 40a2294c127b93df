#pragma once
// The destiny move of the fighter of id 37 (kind "5wiq_destiny"): a plain
// special move that carries the revive's two values, "recover_life" (the
// percentage of the fighter's maximum life it revives with) and
// "consumeGaugeVal" (the gauge the revive costs). A missing attribute keeps
// the value as it was.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_5_WIQ_SPM_destiny : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_5_WIQ_SPM_destiny(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
};

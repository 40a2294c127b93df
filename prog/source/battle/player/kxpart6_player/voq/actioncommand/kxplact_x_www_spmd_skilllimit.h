#pragma once
// The skill-limit decorator of fighter WWW ("6voq_skillLimit"): as the
// common one, but only objects that have lived "TargetLiveFrame" (30 Hz
// frames, scaled by the owner's speed) count toward "LimitNum".

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_skilllimit.h"

class kxPlayer_X_WWW;

class kxPlAct_X_WWW_SPMD_SkillLimit : public kxPlAct_SPMD_SkillLimit {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_X_WWW_SPMD_SkillLimit(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                const char* name, int32_t priority);
  ~kxPlAct_X_WWW_SPMD_SkillLimit() override = default;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_X_WWW* voq;
  // Display frames an object must have lived to count.
  int32_t targetLiveFrame = 0;
};

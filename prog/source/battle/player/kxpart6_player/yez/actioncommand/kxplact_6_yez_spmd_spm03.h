#pragma once
// The skill-fire-limit decorator of fighter YEZ ("skillFireLimit"): the
// common limit, except that as a support character the fighter always
// ends (or switches) its older objects of the name, limit action 1, when
// the move names a limit action at all: a support character never has its
// move refused by the limit.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_skillfirelimit.h"

class kxPlayer_6_YEZ;

class kxPlAct_6_YEZ_SPMD_SPM03 : public kxPlAct_SPMD_SkillFireLimit {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_6_YEZ_SPMD_SPM03(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                           const char* name, int32_t priority);
  ~kxPlAct_6_YEZ_SPMD_SPM03() override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_6_YEZ* yez = nullptr;
};

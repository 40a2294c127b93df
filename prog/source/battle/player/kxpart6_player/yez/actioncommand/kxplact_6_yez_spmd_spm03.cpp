#include "battle/player/kxpart6_player/yez/actioncommand/kxplact_6_yez_spmd_spm03.h"

#include "battle/player/kxpart6_player/yez/kxplayer_6_yez.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_6_YEZ_SPMD_SPM03, "kxPlAct_6_YEZ_SPMD_SPM03", kxPlAct_SPMD_SkillFireLimit);

kxPlAct_6_YEZ_SPMD_SPM03::kxPlAct_6_YEZ_SPMD_SPM03(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                   kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SPMD_SkillFireLimit(inner, owner, manager, name, priority), yez(IsKindOf<kxPlayer_6_YEZ>(owner)) {}

kxPlAct_6_YEZ_SPMD_SPM03::~kxPlAct_6_YEZ_SPMD_SPM03() = default;

bool kxPlAct_6_YEZ_SPMD_SPM03::ReadParameters(const cmnXmlElement* element) {
  const bool read = kxPlAct_SPMD_SkillFireLimit::ReadParameters(element);
  if (owner != nullptr && owner->IsSupportBody() != 0 && kxSpmData::FindText(element, "skillLimitAction") != nullptr)
    limitMode = 1;
  return read;
}

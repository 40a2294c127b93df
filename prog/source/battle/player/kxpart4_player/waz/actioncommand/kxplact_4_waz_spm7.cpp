#include "battle/player/kxpart4_player/waz/actioncommand/kxplact_4_waz_spm7.h"

#include "battle/player/kxpart4_player/waz/kxplayer_4_waz.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_4_WAZ_SPM7, "kxPlAct_4_WAZ_SPM7", kxPlAct_SpecialMove);

kxPlAct_4_WAZ_SPM7::kxPlAct_4_WAZ_SPM7(kxPlayer_4_WAZ* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), waz(owner) {}

bool kxPlAct_4_WAZ_SPM7::LoadParameters(const cmnXmlElement* element, kxSpmData* data) {
  if (!kxPlAct_SpecialMove::LoadParameters(element, data)) return false;
  if (waz == nullptr || element == nullptr) return true;
  if (const char* skill = kxSpmData::FindText(element, "skillName")) waz->bounceSkillId = skill;
  kxSpmData::ReadActionId(element, "skillHitActID", &waz->bounceAction);
  return true;
}

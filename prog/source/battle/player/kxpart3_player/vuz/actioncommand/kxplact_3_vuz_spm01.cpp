#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_spm01.h"

#include "battle/player/kxpart3_player/vuz/kxplayer_3_vuz.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_SPM01, "kxPlAct_3_VUZ_SPM01", kxPlAct_SpecialMove);

kxPlAct_3_VUZ_SPM01::kxPlAct_3_VUZ_SPM01(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), vuz(IsKindOf<kxPlayer_3_VUZ>(owner)) {}

bool kxPlAct_3_VUZ_SPM01::ReadParameters(const cmnXmlElement* element) {
  int32_t id = 0;
  if (vuz != nullptr && kxSpmData::ReadInt(element, "actID", &id)) vuz->spm01FireActionId = kFirstSpecialMoveId + id;
  return kxPlAct_SpecialMove::ReadParameters(element);
}

bool kxPlAct_3_VUZ_SPM01::IsExecutable(int32_t buttonKind) {
  if (!kxPlAct_SpecialMove::IsExecutable(buttonKind) || vuz == nullptr) return false;
  return vuz->spm01State == 2 || vuz->spm01State == 3;
}

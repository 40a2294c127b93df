#include "battle/player/kxpart3_player/yek/actioncommand/kxplact_3_yek_spm_hightension.h"

#include "battle/player/kxpart3_player/yek/kxplayer_3_yek.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_YEK_SPM_HighTension, "kxPlAct_3_YEK_SPM_HighTension", kxPlAct_SpecialMove);

kxPlAct_3_YEK_SPM_HighTension::kxPlAct_3_YEK_SPM_HighTension(kxPlayer* owner, kxPlayerActionManager* manager,
                                                             const char* name, int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}

bool kxPlAct_3_YEK_SPM_HighTension::ReadParameters(const cmnXmlElement* element) {
  if (auto* yek = IsKindOf<kxPlayer_3_YEK>(owner)) kxSpmData::ReadActionId(element, "actID", &yek->highTensionAction);
  return kxPlAct_SpecialMove::ReadParameters(element);
}

bool kxPlAct_3_YEK_SPM_HighTension::IsExecutable(int32_t button) {
  const auto* yek = IsKindOf<kxPlayer_3_YEK>(owner);
  if (yek != nullptr && (yek->opponentListed == 0 || yek->highTension != 0)) return false;
  return kxPlAct_SpecialMove::IsExecutable(button);
}

void kxPlAct_3_YEK_SPM_HighTension::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SpecialMove::End(nextId, next);
  if (auto* yek = IsKindOf<kxPlayer_3_YEK>(owner)) yek->StartHighTension();
}

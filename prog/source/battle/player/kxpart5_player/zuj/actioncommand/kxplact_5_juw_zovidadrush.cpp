#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_juw_zovidadrush.h"

#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "battle/ui/player/kxuibattlehud.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_JUW_ZovidadRush, "kxPlAct_5_JUW_ZovidadRush", kxPlAct_SPM_HittingVariableLoop);

kxPlAct_5_JUW_ZovidadRush::kxPlAct_5_JUW_ZovidadRush(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                     int32_t priority)
    : kxPlAct_SPM_HittingVariableLoop(owner, manager, name, priority) {}

bool kxPlAct_5_JUW_ZovidadRush::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadAnimationId(element, "maxLvEndAnmID", &maxLvEndAnmId);
  return kxPlAct_SPM_HittingVariableLoop::ReadParameters(element);
}

void kxPlAct_5_JUW_ZovidadRush::OnEnterEd(zokxString state) {
  kxPlAct_SPM_HittingVariableLoop::OnEnterEd(state);
  const kxCharacter_Stand* stand = IsKindOf<kxCharacter_Stand>(owner);
  kxPlayer_StandStyle* style = stand != nullptr ? stand->GetStyleOwner() : nullptr;
  if (loopCount <= 0 || style == nullptr) return;
  style->SetOwnerAnmInternal(maxLvEndAnmId, 1.0f, -1, 0, 0, 0);
  style->GetActionManager().ResetCommandList(maxLvEndAnmId);
  kxUiBattleHud::NotifyActionDone(owner, owner->GetSide(), kHudRushDone);
}

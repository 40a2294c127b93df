#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_enestatusanmchange.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_EneStatusAnmChange, "kxPlAct_SPMD_EneStatusAnmChange",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_EneStatusAnmChange::kxPlAct_SPMD_EneStatusAnmChange(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                 kxPlayerActionManager* manager, const char* name,
                                                                 int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

void kxPlAct_SPMD_EneStatusAnmChange::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (const kxPlayer* enemy = GetEnemy()) {
    if (downAnmId != 0 && enemy->IsDownState())
      SetStartAnimationId(downAnmId);
    else if (aerialAnmId != 0 && enemy->GetGroundState() == kxCharacterBase::kInAir)
      SetStartAnimationId(aerialAnmId);
    else
      SetStartAnimationId(landAnmId);
  }
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
}

bool kxPlAct_SPMD_EneStatusAnmChange::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadAnimationId(element, "startAnmID_land", &landAnmId);
  kxSpmData::ReadAnimationId(element, "startAnmID_aerial", &aerialAnmId);
  kxSpmData::ReadAnimationId(element, "startAnmID_down", &downAnmId);
  return true;
}

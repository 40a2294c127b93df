#include "battle/player/kxpart5_player/wiq/actioncommand/kxplact_5_wiq_spm_destiny.h"

#include "battle/player/kxpart5_player/wiq/kxplayer_5_wiq.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_WIQ_SPM_destiny, "kxPlAct_5_WIQ_SPM_destiny", kxPlAct_SpecialMove);

kxPlAct_5_WIQ_SPM_destiny::kxPlAct_5_WIQ_SPM_destiny(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                     int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}

bool kxPlAct_5_WIQ_SPM_destiny::ReadParameters(const cmnXmlElement* element) {
  if (kxPlayer_5_WIQ* wiq = IsKindOf<kxPlayer_5_WIQ>(owner)) {
    float percent = 0.0f;
    if (kxSpmData::ReadFloat(element, "recover_life", &percent)) wiq->SetReviveLife(percent);
    kxSpmData::ReadFloat(element, "consumeGaugeVal", &wiq->reviveGaugeCost);
  }
  return kxPlAct_SpecialMove::ReadParameters(element);
}

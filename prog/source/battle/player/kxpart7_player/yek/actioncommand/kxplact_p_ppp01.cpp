#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp01.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_P_PPP01, "kxPlAct_P_PPP01", kxPlAct_SpecialMove);

kxPlAct_P_PPP01::kxPlAct_P_PPP01(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_P_PPP_SPM_Owner(owner, manager, name, priority) {
  useCancelEffect = 0;
}

bool kxPlAct_P_PPP01::ReadParameters(const cmnXmlElement* element) {
  kxPlAct_P_PPP_SPM_Owner::ReadParameters(element);
  if (owner != nullptr) kxSpmData::ReadActionId(element, "actID", &owner->timeStopEndActionId);
  SetUseCancelEffect(0);
  return true;
}

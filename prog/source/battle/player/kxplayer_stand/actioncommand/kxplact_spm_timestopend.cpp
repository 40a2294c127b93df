#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_timestopend.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPM_TimeStopEnd, "kxPlAct_SPM_TimeStopEnd", kxPlAct_SPM_Owner_Stand);

kxPlAct_SPM_TimeStopEnd::kxPlAct_SPM_TimeStopEnd(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_SPM_Owner_Stand(owner, manager, name, priority) {
  useCancelEffect = 0;
}

bool kxPlAct_SPM_TimeStopEnd::ReadParameters(const cmnXmlElement* element) {
  if (!kxPlAct_SPM_Owner_Stand::ReadParameters(element)) return false;
  if (owner != nullptr) kxSpmData::ReadActionId(element, "actID", &owner->timeStopEndActionId);
  SetUseCancelEffect(0);
  return true;
}

#include "battle/player/kxpart1_player/qev/actioncommand/kxplact_1_qev_lastripple.h"

#include "battle/player/kxpart1_player/qev/kxplayer_1_qev.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_1_QEV_LastRipple, "kxPlAct_1_QEV_LastRipple", kxPlAct_SpecialMove);

kxPlAct_1_QEV_LastRipple::kxPlAct_1_QEV_LastRipple(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                   int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), player(IsKindOf<kxPlayer_1_QEV>(owner)) {}

void kxPlAct_1_QEV_LastRipple::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (player != nullptr) player->ArmLastRipple();
  kxPlAct_SpecialMove::Begin(previousId, previous);
}

bool kxPlAct_1_QEV_LastRipple::IsExecutable(int32_t button) {
  if (player != nullptr && player->lastRippleArmed != 0) return false;
  return kxPlAct_SpecialMove::IsExecutable(button);
}

bool kxPlAct_1_QEV_LastRipple::ReadParameters(const cmnXmlElement* element) {
  float percent = 0.0f;
  if (player != nullptr && kxSpmData::ReadFloat(element, "recover_life", &percent))
    player->SetLastRipplePercent(percent);
  return kxPlAct_SpecialMove::ReadParameters(element);
}

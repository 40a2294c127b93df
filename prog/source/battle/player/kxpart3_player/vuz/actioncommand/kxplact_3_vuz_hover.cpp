#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_hover.h"

#include "battle/player/kxpart3_player/vuz/kxplayer_3_vuz.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/kxplayerinput.h"
#include "zokxsystem.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_Hover, "kxPlAct_3_VUZ_Hover", kxPlAct_SpecialMove);

kxPlAct_3_VUZ_Hover::kxPlAct_3_VUZ_Hover(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), vuz(IsKindOf<kxPlayer_3_VUZ>(owner)) {}

bool kxPlAct_3_VUZ_Hover::CanStart(int32_t currentId) {
  (void)currentId;
  if (vuz == nullptr) return false;
  return vuz->hoverCount == 0 && vuz->airAttackFlag == 0 && vuz->airNormalMoveUsed == 0 &&
         vuz->airSpecialMoveUsed == 0 && vuz->lastAirAttackId == 0 && vuz->GetMovement().verticalSpeed < 0.0f;
}

void kxPlAct_3_VUZ_Hover::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove::Begin(previousId, previous);
  if (vuz == nullptr) return;
  ++vuz->hoverCount;
  vuz->lastAirAttackId = 0;
}

bool kxPlAct_3_VUZ_Hover::IsAirMove() {
  if (owner == nullptr || vuz == nullptr) return true;
  const zokxSystem* system = zokxSystem::Get();
  const float rate =
      system != nullptr && system->GetFrameRate() > 0 ? static_cast<float>(system->GetFrameRate()) : 30.0f;
  const float frames = static_cast<float>(manager->GetClock()) / (3000.0f / rate);
  return frames > vuz->hoverLimit || owner->GetInput().GetDirection() != kLeverUp;
}

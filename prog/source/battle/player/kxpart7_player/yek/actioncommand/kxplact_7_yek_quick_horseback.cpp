#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_quick_horseback.h"

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer_horseback/actioncommand/kxhorsebackmount.h"
#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_YEK_Quick_Horseback, "kxPlAct_7_YEK_Quick_Horseback", kxPlayerActionCommand);

bool kxPlAct_7_YEK_Quick_Horseback::CanStart(int32_t currentId) {
  if (rider == nullptr || rider->GetGroundState() == kxCharacterBase::kInAir) return false;
  if (currentId == kxPlayer_HorsebackStyle::kActStyle || currentId == kxPlayer_HorsebackStyle::kActQuickMount)
    return false;
  if (kxIsHorseLeaving(*rider)) return false;
  if (!IsNormalAttackId(currentId) && !IsNormalMoveId(currentId)) return false;
  if (rider->IsRiding() != 0 || !rider->HasGauge(gaugeCost)) return false;
  if (kxBattleDirectionManager::IsDirecting(-1)) return false;
  const kxHealthManager* health = rider->GetHealthManager();
  return health == nullptr || (!health->IsActionSealed() && !health->IsStyleSealed());
}

#include "battle/player/kxplayer_horseback/actioncommand/kxplact_style_horseback.h"

#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_horseback/actioncommand/kxhorsebackmount.h"
#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Style_Horseback, "kxPlAct_Style_Horseback", kxPlAct_SpecialMove_Horseback);

kxPlAct_Style_Horseback::kxPlAct_Style_Horseback(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_SpecialMove_Horseback(owner, manager, name, priority), rider(horsebackOwner) {}

bool kxPlAct_Style_Horseback::CanStart(int32_t currentId) {
  if (rider == nullptr || rider->GetGroundState() == kxCharacterBase::kInAir) return false;
  if (currentId == kxPlayer_HorsebackStyle::kActStyle) return false;
  return !kxIsHorseLeaving(*rider);
}

void kxPlAct_Style_Horseback::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (rider != nullptr) {
    if (rider->IsRiding() != 0) {
      SetStartAnimationId(kxPlayer_HorsebackStyle::kAnmRideOff);
      rider->BeginDismount();
      mountingNow = 0;
      rider->SetDismounting(1);
    } else {
      SetStartAnimationId(kxPlayer_HorsebackStyle::kAnmRideOn);
      rider->BeginMount();
      mountingNow = 1;
      kxStartHorsebackMount(*rider);
    }
  }
  kxPlAct_SpecialMove_Horseback::Begin(previousId, previous);
}

bool kxPlAct_Style_Horseback::Ctrl() {
  if (rider == nullptr) return true;
  if (mountingNow != 0) rider->RefreshModelTransform();
  if (rider->IsAnmEnd()) manager->RequestFallOrFallback();
  return true;
}

void kxPlAct_Style_Horseback::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SpecialMove_Horseback::End(nextId, next);
  if (rider == nullptr) return;
  kxEndHorsebackMount(*rider, nextId, mountingNow != 0);
}

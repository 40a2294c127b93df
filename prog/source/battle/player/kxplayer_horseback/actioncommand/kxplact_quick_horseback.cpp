#include "battle/player/kxplayer_horseback/actioncommand/kxplact_quick_horseback.h"

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_horseback/actioncommand/kxhorsebackmount.h"
#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Quick_Horseback, "kxPlAct_Quick_Horseback", kxPlayerActionCommand);

kxPlAct_Quick_Horseback::kxPlAct_Quick_Horseback(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority), rider(IsKindOf<kxPlayer_HorsebackStyle>(owner)) {}

bool kxPlAct_Quick_Horseback::CanStart(int32_t currentId) {
  if (rider == nullptr || rider->GetGroundState() == kxCharacterBase::kInAir) return false;
  if (currentId == kxPlayer_HorsebackStyle::kActStyle || currentId == kxPlayer_HorsebackStyle::kActQuickMount)
    return false;
  if (kxIsHorseLeaving(*rider)) return false;
  // Only out of a normal attack (light, medium, heavy).
  if (currentId < 49 || currentId > 51) return false;
  if (rider->IsRiding() != 0 || !rider->HasGauge(gaugeCost)) return false;
  if (kxBattleDirectionManager::IsDirecting(-1)) return false;
  const kxHealthManager* health = rider->GetHealthManager();
  return health == nullptr || (!health->IsActionSealed() && !health->IsStyleSealed());
}

void kxPlAct_Quick_Horseback::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (rider == nullptr) return;
  gaugeCost = 50.0f;
  rider->GetConstParam().Find("quickHorsebackCsmGauge", gaugeCost);
  rider->PlaySound(kSound, 0);
  rider->ChangeGauge(-gaugeCost, kGaugeReason);
  rider->BeginMount();
  kxStartHorsebackMount(*rider);
  if (!rider->SetAnm(kAnmSpecial01, 1.0f, -1, 0, 0, 0x1000008u, 0)) manager->RequestFallOrFallback();
}

void kxPlAct_Quick_Horseback::PostBegin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::PostBegin(previousId, previous);
  if (rider != nullptr) manager->LoadCommandList(rider->GetCurrentAnmId());
}

bool kxPlAct_Quick_Horseback::Ctrl() {
  if (rider == nullptr) return true;
  rider->RefreshModelTransform();
  if (rider->IsAnmEnd()) manager->RequestFallOrFallback();
  return true;
}

void kxPlAct_Quick_Horseback::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlayerActionCommand::End(nextId, next);
  if (rider != nullptr) kxEndHorsebackMount(*rider, nextId, true);
}

#include "battle/player/kxpart4_player/xuv/actioncommand/kxplact_d_ddd_style.h"

#include "battle/player/kxpart4_player/xuv/kxplayer_d_ddd.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_D_DDD_Style, "kxPlAct_D_DDD_Style", kxPlAct_Style);

kxPlAct_D_DDD_Style::kxPlAct_D_DDD_Style(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_Style(owner, manager, name, priority), fighter(IsKindOf<kxPlayer_D_DDD>(owner)) {}

bool kxPlAct_D_DDD_Style::CanStart(int32_t currentId) {
  (void)currentId;
  if (fighter == nullptr || fighter->GetGroundState() == kxCharacterBase::kInAir) return false;
  return fighter->orderWait != 1 && !fighter->IsAnyGroupLeaving() && !fighter->IsRecalling();
}

void kxPlAct_D_DDD_Style::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  (void)previousId, (void)previous;
  if (fighter == nullptr) return;
  const bool started = fighter->SetAnm(kSwitchAnm, 1.0f, -1, 0, 0, 0, 0);
  fighter->Units().ClearOrders();
  if (fighter->unitMode == 1) {
    fighter->SetUnitMode(0, true);
    fighter->PlayVoiceSlot(kToArmyVoice, 0, 1.0f);
  } else {
    fighter->SetUnitMode(1, true);
    fighter->PlayVoiceSlot(kToHeliTankVoice, 0, 1.0f);
  }
  if (!started) manager->RequestFallOrFallback();
}

void kxPlAct_D_DDD_Style::End(int32_t nextId, kxPlayerActionCommand* next) { (void)nextId, (void)next; }

void kxPlAct_D_DDD_Style::PostBegin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Style::PostBegin(previousId, previous);
  if (fighter != nullptr) manager->LoadCommandList(fighter->GetCurrentAnmId());
}

bool kxPlAct_D_DDD_Style::Ctrl() {
  if (fighter != nullptr && fighter->IsAnmEnd()) manager->RequestFallOrFallback();
  return true;
}

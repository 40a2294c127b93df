#include "battle/player/kxpart3_player/wez/actioncommand/kxplact_3_wez_style.h"

#include "battle/player/kxplayer/action/actioncommand/kxplact_normalattack.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_WEZ_Style, "kxPlAct_3_WEZ_Style", kxPlAct_SpecialMove);

kxPlAct_3_WEZ_Style::kxPlAct_3_WEZ_Style(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), charge(owner, manager, name, priority) {}

bool kxPlAct_3_WEZ_Style::CanStart(int32_t currentId) {
  if (manager != nullptr && IsKindOf<kxPlAct_NormalAttack>(manager->GetAction(currentId)) != nullptr) return false;
  return charge.CanStart(currentId);
}

void kxPlAct_3_WEZ_Style::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  charge.Begin(previousId, previous);
}

void kxPlAct_3_WEZ_Style::End(int32_t nextId, kxPlayerActionCommand* next) { charge.End(nextId, next); }

void kxPlAct_3_WEZ_Style::PostBegin(int32_t previousId, kxPlayerActionCommand* previous) {
  charge.PostBegin(previousId, previous);
}

bool kxPlAct_3_WEZ_Style::Ctrl() { return charge.Ctrl(); }

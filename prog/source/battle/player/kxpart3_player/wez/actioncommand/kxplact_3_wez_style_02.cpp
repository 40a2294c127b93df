#include "battle/player/kxpart3_player/wez/actioncommand/kxplact_3_wez_style_02.h"

#include "battle/player/kxpart3_player/wez/kxplayer_3_wez.h"
#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_WEZ_Style_02, "kxPlAct_3_WEZ_Style_02", kxPlAct_Style);

namespace {
constexpr int32_t kWezToggleCallAnm = 535, kWezToggleDismissAnm = 536;
}  // namespace

kxPlAct_3_WEZ_Style_02::kxPlAct_3_WEZ_Style_02(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                               int32_t priority)
    : kxPlAct_Style(owner, manager, name, priority), wez(IsKindOf<kxPlayer_3_WEZ>(owner)) {}

bool kxPlAct_3_WEZ_Style_02::CanStart(int32_t currentId) {
  (void)currentId;
  return wez != nullptr && wez->IsOnGround() != 0;
}

void kxPlAct_3_WEZ_Style_02::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  (void)previousId, (void)previous;
  if (wez == nullptr) return;
  const bool on = wez->IsAbilityOn();
  wez->SetAnm(on ? kWezToggleDismissAnm : kWezToggleCallAnm, 1.0f, -1, 0, 0, 0, 0);
  if (on)
    wez->AbilityOff(true);
  else
    wez->AbilityOn(true);
}

void kxPlAct_3_WEZ_Style_02::End(int32_t nextId, kxPlayerActionCommand* next) { (void)nextId, (void)next; }

void kxPlAct_3_WEZ_Style_02::PostBegin(int32_t previousId, kxPlayerActionCommand* previous) {
  (void)previousId, (void)previous;
  kxReloadCommandListForAnimation(owner, manager);
}

bool kxPlAct_3_WEZ_Style_02::Ctrl() { return kxRequestNeutralOnAnimationEnd(owner, manager); }

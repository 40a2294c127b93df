#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_style.h"

#include "battle/player/kxpart5_player/voz/kxplayer_5_voz.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_VOZ_Style, "kxPlAct_5_VOZ_Style", kxPlAct_Style);

kxPlAct_5_VOZ_Style::kxPlAct_5_VOZ_Style(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_Style(owner, manager, name, priority), voz(IsKindOf<kxPlayer_5_VOZ>(owner)) {}

bool kxPlAct_5_VOZ_Style::CanStart(int32_t previousId) {
  (void)previousId;
  return voz != nullptr && voz->GetGroundState() == 2;
}

void kxPlAct_5_VOZ_Style::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  (void)previousId, (void)previous;
  if (voz == nullptr) return;
  if (voz->IsStyleOn()) {
    voz->StyleOff(true);
    voz->SetAnm(kStyleOutAnm, 1.0f, 0, 0, 1, 0, 0);
  } else {
    voz->StyleOn(true);
    voz->SetAnm(kStyleInAnm, 1.0f, 0, 0, 1, 0, 0);
  }
}

void kxPlAct_5_VOZ_Style::End(int32_t nextId, kxPlayerActionCommand* next) { (void)nextId, (void)next; }

void kxPlAct_5_VOZ_Style::PostBegin(int32_t previousId, kxPlayerActionCommand* previous) {
  (void)previousId, (void)previous;
  if (owner != nullptr && manager != nullptr) manager->LoadCommandList(owner->GetCurrentAnmId());
}

bool kxPlAct_5_VOZ_Style::Ctrl() {
  if (owner != nullptr && manager != nullptr && owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return true;
}

#include "battle/player/kxpart2_player/quj/actioncommand/kxplact_a_aaa_style.h"

#include "battle/player/kxpart2_player/quj/kxplayer_a_aaa.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_A_AAA_Style, "kxPlAct_A_AAA_Style", kxPlAct_Style);

kxPlAct_A_AAA_Style::kxPlAct_A_AAA_Style(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_Style(owner, manager, name, priority), quj(IsKindOf<kxPlayer_A_AAA>(owner)) {}

bool kxPlAct_A_AAA_Style::CanStart(int32_t currentId) {
  (void)currentId;
  return owner != nullptr && owner->GetGroundState() != kxCharacterBase::kInAir;
}

void kxPlAct_A_AAA_Style::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  (void)previousId, (void)previous;
  if (owner == nullptr) return;
  const bool toUv = quj == nullptr || quj->weaponMode != 1;
  const bool started = owner->SetAnm(toUv ? kInAnm : kOutAnm, 1.0f, -1, 0, 0, 0, 0);
  // The parts switch at once; the style animations' own data draw them.
  if (quj != nullptr) quj->SetWeaponMode(toUv ? 1 : 0);
  if (!started && manager != nullptr) manager->RequestFallOrFallback();
}

void kxPlAct_A_AAA_Style::End(int32_t nextId, kxPlayerActionCommand* next) { (void)nextId, (void)next; }

void kxPlAct_A_AAA_Style::PostBegin(int32_t previousId, kxPlayerActionCommand* previous) {
  (void)previousId, (void)previous;
  if (owner != nullptr && manager != nullptr) manager->LoadCommandList(owner->GetCurrentAnmId());
}

bool kxPlAct_A_AAA_Style::Ctrl() {
  if (owner != nullptr && manager != nullptr && owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return true;
}

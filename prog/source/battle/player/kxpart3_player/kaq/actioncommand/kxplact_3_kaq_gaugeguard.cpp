#include "battle/player/kxpart3_player/kaq/actioncommand/kxplact_3_kaq_gaugeguard.h"

#include "battle/player/kxpart3_player/kaq/kxstand_3_xov.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/stand/kxcharacter_stand.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_KAQ_GaugeGuard, "kxPlAct_3_KAQ_GaugeGuard", kxPlAct_GaugeGuard);

kxPlAct_3_KAQ_GaugeGuard::kxPlAct_3_KAQ_GaugeGuard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                   int32_t priority)
    : kxPlAct_GaugeGuard(owner, manager, name, priority) {}

// While the owner itself is being destroyed its Stand is already gone and
// GetStand answers null.
kxPlAct_3_KAQ_GaugeGuard::~kxPlAct_3_KAQ_GaugeGuard() { ShowStand(); }

kxCharacter_Stand* kxPlAct_3_KAQ_GaugeGuard::Stand() const {
  return owner != nullptr ? IsKindOf<kxCharacter_Stand>(owner->GetStand()) : nullptr;
}

void kxPlAct_3_KAQ_GaugeGuard::HideStand() const {
  if (kxCharacter_Stand* s = Stand()) s->Hide();
}

// Shown only while it is out: a Stand put away stays out of sight.
void kxPlAct_3_KAQ_GaugeGuard::ShowStand() const {
  kxCharacter_Stand* s = Stand();
  const auto* style = IsKindOf<const kxPlayer_StandStyle>(owner);
  if (s != nullptr && style != nullptr && style->IsStandOut()) s->Show();
}

// The guard starts with the Stand's hit counted once and its second
// counter cleared; both are cleared when the start is left.
void kxPlAct_3_KAQ_GaugeGuard::OnEnterStart(zokxString state) {
  kxPlAct_GaugeGuard::OnEnterStart(state);
  if (auto* xov = IsKindOf<kxStand_3_XOV>(Stand())) xov->secondHitCount = 0;
  if (kxCharacter_Stand* s = Stand()) s->SetGuardDamageImmune(1);
  if (auto* xov = IsKindOf<kxStand_3_XOV>(Stand())) xov->SetHitCount(1);
  HideStand();
}

void kxPlAct_3_KAQ_GaugeGuard::OnLeaveStart(zokxString state) {
  kxPlAct_GaugeGuard::OnLeaveStart(state);
  if (kxCharacter_Stand* s = Stand()) s->SetGuardDamageImmune(0);
  if (auto* xov = IsKindOf<kxStand_3_XOV>(Stand())) {
    xov->SetHitCount(0);
    xov->secondHitCount = 0;
  }
}

void kxPlAct_3_KAQ_GaugeGuard::OnEnterLoop(zokxString state) {
  kxPlAct_GaugeGuard::OnEnterLoop(state);
  if (kxCharacter_Stand* s = Stand()) s->SetGuardDamageImmune(1);
  HideStand();
}

void kxPlAct_3_KAQ_GaugeGuard::OnLeaveLoop(zokxString state) {
  kxPlAct_GaugeGuard::OnLeaveLoop(state);
  if (kxCharacter_Stand* s = Stand()) s->SetGuardDamageImmune(0);
  HideStand();
}

int32_t kxPlAct_3_KAQ_GaugeGuard::UpdateLoop(int32_t argument) {
  const int32_t result = kxPlAct_GaugeGuard::UpdateLoop(argument);
  HideStand();
  return result;
}

void kxPlAct_3_KAQ_GaugeGuard::OnEnterEnd(zokxString state) {
  kxPlAct_GaugeGuard::OnEnterEnd(state);
  ShowStand();
}

#include "battle/player/kxpart5_player/jjj/kxstand_k_kkk.h"

#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "kxeventmanager.h"

KX_IMPLEMENT_TYPEINFO(kxStand_K_KKK, "kxStand_K_KKK", kxCharacter_Stand);

namespace {
// The replaying Stand's aura sits on its own body's root.
const kxEffectGroupEntry kReplayAuraRecord[] = {{53, "T0_01", "5qex02t0"}};
}  // namespace

kxStand_K_KKK* kxReplayStandOf(const kxPlayer* owner) {
  return owner != nullptr ? IsKindOf<kxStand_K_KKK>(owner->GetStand()) : nullptr;
}

void kxStand_K_KKK::StartAura() {
  if (replaying != 0 && auraEnabled != 0) {
    StartAuraWith(kReplayAuraRecord, 1);
    return;
  }
  if (ghhaForm != 0) return;
  kxCharacter_Stand::StartAura();
}

void kxStand_K_KKK::OnEvent(const kxEventRecord* event) {
  kxCharacter_Stand::OnEvent(event);
  if (event == nullptr || ghhaForm == 0) return;
  static const uint32_t kBeginTimeStopped = kxEventNameHash("BeginTimeStopped");
  if (event->nameHash == kBeginTimeStopped && event->argCount > 0 &&
      static_cast<int32_t>(event->args[0].value) == GetSide())
    ghhaFormStopped = 1;
}

void kxStand_K_KKK::ResetStatusForRound() {
  kxCharacter_Stand::ResetStatusForRound();
  replaying = 0;
  ghhaForm = 0;
  ghhaFormStopped = 0;
}

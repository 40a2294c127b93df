#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_spmd_triggerkey.h"

#include "battle/player/kxpart3_player/vuz/kxplayer_3_vuz.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_SPMD_TriggerKey, "kxPlAct_3_VUZ_SPMD_TriggerKey", kxPlAct_SPMD_TriggerKey);

kxPlAct_3_VUZ_SPMD_TriggerKey::kxPlAct_3_VUZ_SPMD_TriggerKey(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                             kxPlayerActionManager* manager, const char* name,
                                                             int32_t priority)
    : kxPlAct_SPMD_TriggerKey(inner, owner, manager, name, priority) {}

bool kxPlAct_3_VUZ_SPMD_TriggerKey::ReadParameters(const cmnXmlElement* element) {
  if (!kxPlAct_SPMD_TriggerKey::ReadParameters(element)) return false;
  if (owner == nullptr) return true;
  owner->SetKeyedCommand(GetKeyHash(), command);
  if (kxPlayer_3_VUZ* vuz = IsKindOf<kxPlayer_3_VUZ>(owner))
    if (GetKeyHash() == kxPlayer_3_VUZ::kTriggerKeyHash) vuz->spm01HoldFrames = holdFrames;
  return true;
}

void kxPlAct_3_VUZ_SPMD_TriggerKey::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
}

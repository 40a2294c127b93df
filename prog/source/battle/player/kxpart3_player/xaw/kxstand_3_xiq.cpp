#include "battle/player/kxpart3_player/xaw/kxstand_3_xiq.h"

#include "battle/player/kxpart3_player/xaw/actioncommand/kxplact_3_xiq_hha.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"

KX_IMPLEMENT_TYPEINFO(kxStand_3_XIQ, "kxStand_3_XIQ", kxCharacter_Stand);

kxStand_3_XIQ::kxStand_3_XIQ(kxCharacterManager& manager) : kxCharacter_Stand(manager) { Construct(); }

kxStand_3_XIQ::kxStand_3_XIQ() { Construct(); }

void kxStand_3_XIQ::Construct() {
  // Status conditions never replace the Stand's PL_ACT_SPM_10 either.
  GetActionManager().SetSubstitutionExempt(76, 1);
}

void kxStand_3_XIQ::RegisterActions(kxPlayer* opponent) {
  (void)opponent;
  RegisterIdleActions();
}

kxPlAct_SpecialMove* kxStand_3_XIQ::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kind == "3xiq_hha") return kxMakeSpmMove<kxPlAct_3_XIQ_HHA>(this, &GetActionManager(), name, priority);
  return kxCharacter_Stand::CreateSpecialMove(kind, name, priority);
}

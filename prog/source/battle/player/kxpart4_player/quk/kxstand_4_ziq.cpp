#include "battle/player/kxpart4_player/quk/kxstand_4_ziq.h"

KX_IMPLEMENT_TYPEINFO(kxStand_4_ZIQ, "kxStand_4_ZIQ", kxCharacter_Stand);

kxStand_4_ZIQ::kxStand_4_ZIQ(kxCharacterManager& manager) : kxCharacter_Stand(manager) { Construct(); }

kxStand_4_ZIQ::kxStand_4_ZIQ() { Construct(); }

void kxStand_4_ZIQ::Construct() {
  standOffsetDefault = standOffset = kxStandOffset::Make(zokxVector3(-30.0f, 30.0f, 10.0f), 1.0f);
  noStandOffsetDefault = noStandOffset = kxStandOffset::Make(noStandOffsetDefault.current, 1.0f);
}

void kxStand_4_ZIQ::RegisterActions(kxPlayer* opponent) {
  (void)opponent;
  RegisterIdleActions();
}

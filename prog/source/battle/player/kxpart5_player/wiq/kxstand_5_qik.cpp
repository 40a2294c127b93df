#include "battle/player/kxpart5_player/wiq/kxstand_5_qik.h"

KX_IMPLEMENT_TYPEINFO(kxStand_5_QIK, "kxStand_5_QIK", kxCharacter_Stand);

kxStand_5_QIK::kxStand_5_QIK(kxCharacterManager& manager) : kxCharacter_Stand(manager) { Construct(); }

kxStand_5_QIK::kxStand_5_QIK() { Construct(); }

void kxStand_5_QIK::Construct() {
  standOffsetDefault = standOffset = kxStandOffset::Make(zokxVector3(30.0f, 50.0f, 10.0f), 1.1f);
}

void kxStand_5_QIK::RegisterActions(kxPlayer* opponent) {
  (void)opponent;
  RegisterIdleActions();
}

#include "battle/player/kxpart7_player/joz/kxstand_7_xiw.h"

KX_IMPLEMENT_TYPEINFO(kxStand_7_XIW, "kxStand_7_XIW", kxCharacter_Stand);

kxStand_7_XIW::kxStand_7_XIW(kxCharacterManager& manager) : kxCharacter_Stand(manager) { Construct(); }

kxStand_7_XIW::kxStand_7_XIW() { Construct(); }

kxStand_7_XIW::~kxStand_7_XIW() = default;

void kxStand_7_XIW::Construct() {
  standOffsetDefault = kxStandOffset::Make(zokxVector3(20.0f, 50.0f, 10.0f), standOffsetDefault.currentScale);
  standOffset = standOffsetDefault;
}

void kxStand_7_XIW::RegisterActions(kxPlayer* opponent) {
  (void)opponent;
  RegisterIdleActions();
}

#include "battle/player/kxpart8_player/viw/kxstand_8_kiv.h"

KX_IMPLEMENT_TYPEINFO(kxStand_8_KIV, "kxStand_8_KIV", kxCharacter_Stand);

kxStand_8_KIV::kxStand_8_KIV(kxCharacterManager& manager) : kxCharacter_Stand(manager) {
  // The first place 30 ahead instead of 60, taken as the current place too.
  standOffsetDefault = kxStandOffset::Make(zokxVector3(30.0f, 50.0f, 10.0f), standOffsetDefault.currentScale);
  standOffset = standOffsetDefault;
}

kxStand_8_KIV::~kxStand_8_KIV() = default;

void kxStand_8_KIV::RegisterActions(kxPlayer* opponent) {
  (void)opponent;
  RegisterIdleActions();
}

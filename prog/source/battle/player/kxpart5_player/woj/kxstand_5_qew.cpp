#include "battle/player/kxpart5_player/woj/kxstand_5_qew.h"

#include "battle/player/kxplayer/action/kxactioncomboweight.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxStand_5_QEW, "kxStand_5_QEW", kxCharacter_Stand);

kxStand_5_QEW::kxStand_5_QEW(kxCharacterManager& manager) : kxCharacter_Stand(manager) {
  const zokxVector3 place(35.0f, 50.0f, 0.0f);
  standOffsetDefault = standOffset = kxStandOffset::Make(place, 1.1f);
  noStandOffsetDefault = noStandOffset = kxStandOffset::Make(place, 1.1f);
}

void kxStand_5_QEW::RegisterActions(kxPlayer* opponent) {
  (void)opponent;
  RegisterIdleActions();
  if (kxActionComboWeight* weights = GetActionManager().GetComboWeight()) weights->SetWeight(67, 2, 3.0f);
}

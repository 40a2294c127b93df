#include "battle/player/kxpart4_player/quk/kxstand_4_ziq.h"

#include "battle/player/kxgameobjdraw.h"

KX_IMPLEMENT_TYPEINFO(kxStand_4_ZIQ, "kxStand_4_ZIQ", kxCharacter_Stand);

kxStand_4_ZIQ::kxStand_4_ZIQ(kxCharacterManager& manager) : kxCharacter_Stand(manager) { Construct(); }

kxStand_4_ZIQ::kxStand_4_ZIQ() { Construct(); }

void kxStand_4_ZIQ::Construct() {
  standOffsetDefault = standOffset = kxStandOffset::Make(zokxVector3(-30.0f, 30.0f, 10.0f), 1.0f);
  noStandOffsetDefault = noStandOffset = kxStandOffset::Make(noStandOffsetDefault.current, 1.0f);
}

void kxStand_4_ZIQ::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                const kxDuelInput* sideSetting, bool isSupport) {
  kxCharacter_Stand::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  if (kxGameObjDraw* model = GetModel()) model->GetMainPlayer().SetMatchName(kMatchCoord);
}

void kxStand_4_ZIQ::RegisterActions(kxPlayer* opponent) {
  (void)opponent;
  RegisterIdleActions();
}

#include "battle/player/kxpart3_player/yek/kxstand_3_yav.h"

#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxStand_3_YAV, "kxStand_3_YAV", kxCharacter_Stand);

kxStand_3_YAV::kxStand_3_YAV(kxCharacterManager& manager) : kxCharacter_Stand(manager) { Construct(); }

kxStand_3_YAV::kxStand_3_YAV() { Construct(); }

void kxStand_3_YAV::Construct() { GetActionManager().SetSubstitutionExempt(80, 1); }

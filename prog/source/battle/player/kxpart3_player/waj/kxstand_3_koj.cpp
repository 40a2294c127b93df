#include "battle/player/kxpart3_player/waj/kxstand_3_koj.h"

KX_IMPLEMENT_TYPEINFO(kxStand_3_KOJ, "kxStand_3_KOJ", kxCharacter_Stand);

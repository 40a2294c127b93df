#include "battle/player/kxpart3_player/xaw/kxstand_3_xiq.h"

KX_IMPLEMENT_TYPEINFO(kxStand_3_XIQ, "kxStand_3_XIQ", kxCharacter_Stand);

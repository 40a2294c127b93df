#include "battle/player/kxpart3_player/kaq/kxstand_3_xov.h"

KX_IMPLEMENT_TYPEINFO(kxStand_3_XOV, "kxStand_3_XOV", kxCharacter_Stand);

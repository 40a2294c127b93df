#include "battle/player/kxpart3_player/yek/kxstand_3_yav.h"

KX_IMPLEMENT_TYPEINFO(kxStand_3_YAV, "kxStand_3_YAV", kxCharacter_Stand);

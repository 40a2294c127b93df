#include "battle/player/kxpart4_player/zuk/kxplayer_4_zuk.h"

KX_IMPLEMENT_TYPEINFO(kxStand_4_KEZ, "kxStand_4_KEZ", kxPlayer);
KX_IMPLEMENT_TYPEINFO(kxPlayer_4_ZUK, "kxPlayer_4_ZUK", kxPlayer_StandStyle);

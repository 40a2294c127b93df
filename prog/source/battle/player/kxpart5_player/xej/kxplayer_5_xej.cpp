#include "battle/player/kxpart5_player/xej/kxplayer_5_xej.h"

KX_IMPLEMENT_TYPEINFO(kxStand_5_KIQ, "kxStand_5_KIQ", kxPlayer);
KX_IMPLEMENT_TYPEINFO(kxPlayer_5_XEJ, "kxPlayer_5_XEJ", kxPlayer_StandStyle);

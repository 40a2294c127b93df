#include "battle/player/kxpart3_player/waj/kxplayer_3_waj.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_3_WAJ, "kxPlayer_3_WAJ", kxPlayer_StandStyle);

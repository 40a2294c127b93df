#include "battle/player/kxpart3_player/xaw/kxplayer_3_xaw.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_3_XAW, "kxPlayer_3_XAW", kxPlayer_StandStyle);

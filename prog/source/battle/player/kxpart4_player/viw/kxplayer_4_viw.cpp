#include "battle/player/kxpart4_player/viw/kxplayer_4_viw.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_4_VIW, "kxPlayer_4_VIW", kxPlayer);

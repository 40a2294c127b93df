#include "battle/player/kxpart6_player/wek/kxplayer_6_wek.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_6_WEK, "kxPlayer_6_WEK", kxPlayer);

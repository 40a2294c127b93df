#include "battle/player/kxpart2_player/wez/kxplayer_2_wez.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_2_WEZ, "kxPlayer_2_WEZ", kxPlayer_RippleStyle);

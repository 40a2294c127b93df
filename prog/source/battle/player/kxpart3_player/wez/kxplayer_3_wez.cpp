#include "battle/player/kxpart3_player/wez/kxplayer_3_wez.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_3_WEZ, "kxPlayer_3_WEZ", kxPlayer_RippleStyle);

#include "battle/player/kxpart5_player/wiq/kxplayer_5_wiq.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_5_WIQ, "kxPlayer_5_WIQ", kxPlayer);

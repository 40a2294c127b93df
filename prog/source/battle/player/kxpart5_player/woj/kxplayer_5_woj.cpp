#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_5_WOJ, "kxPlayer_5_WOJ", kxPlayer);

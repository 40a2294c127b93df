#include "battle/player/kxpart5_player/zaj/kxplayer_5_zaj.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_5_ZAJ, "kxPlayer_5_ZAJ", kxPlayer);

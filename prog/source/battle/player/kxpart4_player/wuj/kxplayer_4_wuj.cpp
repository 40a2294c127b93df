#include "battle/player/kxpart4_player/wuj/kxplayer_4_wuj.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_4_WUJ, "kxPlayer_4_WUJ", kxPlayer);

#include "battle/player/kxpart6_player/voq/kxplayer_x_www.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_X_WWW, "kxPlayer_X_WWW", kxPlayer_StandStyle);

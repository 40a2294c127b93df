#include "battle/player/kxpart3_player/vej/kxplayer_3_vej.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_3_VEJ, "kxPlayer_3_VEJ", kxPlayer);

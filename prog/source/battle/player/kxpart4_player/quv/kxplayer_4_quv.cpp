#include "battle/player/kxpart4_player/quv/kxplayer_4_quv.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_4_QUV, "kxPlayer_4_QUV", kxPlayer);

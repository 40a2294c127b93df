#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_P_PPP, "kxPlayer_P_PPP", kxPlayer);

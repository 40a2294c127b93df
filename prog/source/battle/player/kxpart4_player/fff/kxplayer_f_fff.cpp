#include "battle/player/kxpart4_player/fff/kxplayer_f_fff.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_F_FFF, "kxPlayer_F_FFF", kxPlayer_StandStyle);

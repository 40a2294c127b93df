#include "battle/player/kxpart8_player/zew/kxplayer_t_ttt.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_T_TTT, "kxPlayer_T_TTT", kxPlayer);

#include "battle/player/kxpart2_player/quj/kxplayer_a_aaa.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_A_AAA, "kxPlayer_A_AAA", kxPlayer);

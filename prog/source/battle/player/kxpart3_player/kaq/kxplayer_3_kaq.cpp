#include "battle/player/kxpart3_player/kaq/kxplayer_3_kaq.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_3_KAQ, "kxPlayer_3_KAQ", kxPlayer_StandStyle);

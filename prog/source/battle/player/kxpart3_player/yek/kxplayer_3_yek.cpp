#include "battle/player/kxpart3_player/yek/kxplayer_3_yek.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_3_YEK, "kxPlayer_3_YEK", kxPlayer_StandStyle);

#include "battle/player/kxpart7_player/yek/kxplayer_7_yek.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_7_YEK, "kxPlayer_7_YEK", kxPlayer);

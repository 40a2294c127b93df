#include "battle/player/kxpart3_player/vuz/kxplayer_3_vuz.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_3_VUZ, "kxPlayer_3_VUZ", kxPlayer);

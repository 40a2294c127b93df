#include "battle/player/kxpart5_player/voz/kxplayer_5_voz.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_5_VOZ, "kxPlayer_5_VOZ", kxPlayer);

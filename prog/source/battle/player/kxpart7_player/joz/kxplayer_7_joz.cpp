#include "battle/player/kxpart7_player/joz/kxplayer_7_joz.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_7_JOZ, "kxPlayer_7_JOZ", kxPlayer_StandStyle);

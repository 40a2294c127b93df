#include "battle/player/kxpart6_player/vuj/kxplayer_6_vuj.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_6_VUJ, "kxPlayer_6_VUJ", kxPlayer_StandStyle);

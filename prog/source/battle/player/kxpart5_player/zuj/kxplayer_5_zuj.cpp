#include "battle/player/kxpart5_player/zuj/kxplayer_5_zuj.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_5_ZUJ, "kxPlayer_5_ZUJ", kxPlayer);

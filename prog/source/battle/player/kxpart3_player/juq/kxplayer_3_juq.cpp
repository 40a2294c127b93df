#include "battle/player/kxpart3_player/juq/kxplayer_3_juq.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_3_JUQ, "kxPlayer_3_JUQ", kxPlayer);

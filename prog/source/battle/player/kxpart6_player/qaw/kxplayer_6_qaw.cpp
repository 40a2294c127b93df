#include "battle/player/kxpart6_player/qaw/kxplayer_6_qaw.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_6_QAW, "kxPlayer_6_QAW", kxPlayer);

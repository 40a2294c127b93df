#include "battle/player/kxpart7_player/qav/kxplayer_7_qav.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_7_QAV, "kxPlayer_7_QAV", kxPlayer);

#include "battle/player/kxpart3_player/qaz/kxplayer_3_qaz.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_3_QAZ, "kxPlayer_3_QAZ", kxPlayer_StandStyle);

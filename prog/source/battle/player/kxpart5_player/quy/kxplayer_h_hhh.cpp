#include "battle/player/kxpart5_player/quy/kxplayer_h_hhh.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_H_HHH, "kxPlayer_H_HHH", kxPlayer);

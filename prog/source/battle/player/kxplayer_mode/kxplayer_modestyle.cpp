#include "battle/player/kxplayer_mode/kxplayer_modestyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_ModeStyle, "kxPlayer_ModeStyle", kxPlayer);

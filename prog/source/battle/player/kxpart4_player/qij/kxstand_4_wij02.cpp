#include "battle/player/kxpart4_player/qij/kxstand_4_wij02.h"

KX_IMPLEMENT_TYPEINFO(kxStand_4_WIJ02, "kxStand_4_WIJ02", kxStand_4_WIJ_Base);

#include "battle/player/kxpart4_player/jox/kxstand_4_wij.h"

KX_IMPLEMENT_TYPEINFO(kxStand_4_WIJ_Base, "kxStand_4_WIJ_Base", kxCharacter_Stand);
KX_IMPLEMENT_TYPEINFO(kxStand_4_WIJ01, "kxStand_4_WIJ01", kxStand_4_WIJ_Base);

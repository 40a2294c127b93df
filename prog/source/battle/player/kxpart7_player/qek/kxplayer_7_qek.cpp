#include "battle/player/kxpart7_player/qek/kxplayer_7_qek.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_7_QEK, "kxPlayer_7_QEK", kxPlayer);

int32_t kxPlayer_7_QEK::GetUsableStockCount() const {
  int32_t usable = stockCount - usedCount;
  const int32_t action = GetActionManager().GetCurrentId();
  if (action != 114 && action != 115) usable -= reservedCount;
  return usable > 0 ? usable : 0;
}

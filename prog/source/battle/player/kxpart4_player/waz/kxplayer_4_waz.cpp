#include "battle/player/kxpart4_player/waz/kxplayer_4_waz.h"

#include "battle/player/kxpart4_player/waz/actioncommand/kxplact_4_waz_gaugecancel.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_4_WAZ, "kxPlayer_4_WAZ", kxPlayer_StandStyle);

void kxPlayer_4_WAZ::RegisterActions(kxPlayer* opponent) {
  kxPlayer_StandStyle::RegisterActions(opponent);
  AddAction<kxPlAct_4_WAZ_GaugeCancel>(141, "GaugeCancel", 6);
}

#include "sys/kxfighterhooks.h"

#include "battle/kxbattleloadingctrl.h"
#include "battle/player/kxpart3_player/qoz/kxplayer_3_qoz.h"

void kxInstallFighterLoadHooks() {
  kxBattleLoadingCtrl::SetFileHook(kxPlayer_3_QOZ::kCharaId, &kxPlayer_3_QOZ::RequestBattleFiles);
}

#include "battle/player/kxpart5_player/joq/kxplayer_5_joq.h"

#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/ui/char/kxuibattlechar_5_joq.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_5_JOQ, "kxPlayer_5_JOQ", kxPlayer);

int32_t kxPlayer_5_JOQ::AddGauge(float amount, int32_t kind) {
  if (kind == kGuardGaugeKind && amount > 0.0f && cylinder.loadedCount == 4 && !IsTimeStopped()) {
    kxUiBattleChar_5_JOQ::NotifyGuard(GetSide());
    kxPlayerActionManager::NotifyHud(this, kGuardCommand);
    amount = -amount;
  }
  return kxPlayer::AddGauge(amount, kind);
}

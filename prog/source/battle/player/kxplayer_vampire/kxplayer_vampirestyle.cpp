#include "battle/player/kxplayer_vampire/kxplayer_vampirestyle.h"

#include "battle/player/kxplayerrecoverylife.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_VampireStyle, "kxPlayer_VampireStyle", kxPlayer);

void kxPlayer_VampireStyle::RecoverLifeDelayed(float damage, float recoverable) {
  if (!(damage > 0.0f)) return;
  // Read on every call: the constants may be reloaded between rounds.
  float rate = 1.0f;
  GetConstParam().Find("cureLifeRecoverRateVampire", rate);
  if (kxPlayerRecoveryLife* recovery = GetRecoveryLife()) recovery->OnDamage(damage, rate, recoverable);
}

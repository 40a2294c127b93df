#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxplayer.h"

void kxPlayer::ClearAttachments() {
  ResetAttackShapes();
  if (kxPlayerDamage* damage = GetDamage()) damage->ClearIncoming();
}

// The fighter's side of its hit reactions.

#include "battle/player/kxplayer.h"
#include "system/stage/gimmick/kxstagegimmickmediator.h"

void kxPlayer::OnLandedOnBack() {
  if (IsSupportFighter()) return;
  kxStageGimmickMediator::TriggerOnStage(this);
}

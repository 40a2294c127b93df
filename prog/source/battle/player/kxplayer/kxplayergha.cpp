// The fighter's part of the super-attack cinematic and the throw: the two
// reset values, the placement of both fighters and the throw origin.
#include "battle/player/kxplayer.h"

void kxPlayer::ResetGhaValues() {
  ghaWords.resetValue = -1;
  ghaWords.resetRate = 1.0f;
}

// The cinematic starts where the fighters stand: the duel axis already runs
// through both, so the fighter stays and the opponent keeps its place.
void kxPlayer::PlaceForGha() { UpdateFacing(0); }

void kxPlayer::PlaceLinkedAtSelf() {
  kxPlayer* opponent = GetEnemy();
  if (opponent == nullptr) return;
  opponent->SetPosition(GetPositionRef());
  opponent->SetDirection(GetFacingTarget(), true);
}

void kxPlayer::StoreThrowOrigin() {
  ghaWords.throwOrigin = GetPositionRef();
  ghaWords.throwOriginDirection = GetFacingTarget();
}

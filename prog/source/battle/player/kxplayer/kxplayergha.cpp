// The fighter's part of the super-attack cinematic and the throw: the
// damage level's reset, the placement of both fighters, the stage shown
// again after the cut-in and the throw origin.
#include "battle/player/kxplayer.h"
#include "system/stage/kxstageobjectmanager.h"

// A new super attack chooses its damage level again at its first
// connected hit.
void kxPlayer::ResetGhaValues() { ResetGhaDamageLevel(); }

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

bool kxPlayer::RestoreStageEffects() {
  if (kxStageObjectManager* stage = kxStageObjectManager::Get()) stage->Show();
  return true;
}

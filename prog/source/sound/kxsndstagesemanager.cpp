#include "sound/kxsndstagesemanager.h"

kxSndStageSeManager& kxSndStageSeManager::Get() {
  static kxSndStageSeManager manager;
  return manager;
}

void kxSndStageSeManager::SetPaused(bool paused) {
  if (paused_ == paused) return;
  // The stage sound's loops read the flag when they start and each frame.
  paused_ = paused;
}

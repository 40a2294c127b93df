#include "battle/player/kxplayer/cpu/kxcpusituation.h"

#include "battle/player/kxplayer/cpu/kxcpunames.h"

// Built from the texts, not the shared constants, so that a situation made
// by another start-up initialiser does not depend on their order.
kxCpuSituation::kxCpuSituation() : band("NEAR"), opponentState("NEUTRAL") {}

void kxCpuSituation::Reset() {
  band = kxCpuBandNear;
  opponentState = kxCpuStateNeutral;
  keys.clear();
}

#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_ghha_l.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_YEK_GHHA_L, "kxPlAct_7_YEK_GHHA_L", kxPlAct_GHHA_Leader);

void kxPlAct_7_YEK_GHHA_L::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (owner != nullptr) {
    const kxPlayer* linked = owner->GetLinkedPlayer();
    if (linked != nullptr && linked->GetCharaId() == kOpponentId) demoAnmId = kAnmStartAgainst39;
  }
  kxPlAct_GHHA_Leader::Begin(previousId, previous);
}

#include "battle/player/kxpart6_player/zij/actioncommand/kxplact_6_zij_ghha_leader.h"

#include "battle/player/kxpart6_player/zij/kxplayer_6_zij.h"
#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_6_ZIJ_GHHA_Leader, "kxPlAct_6_ZIJ_GHHA_Leader", kxPlAct_GHHA_L_Stand);

kxPlAct_6_ZIJ_GHHA_Leader::kxPlAct_6_ZIJ_GHHA_Leader(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                     int32_t priority)
    : kxPlAct_GHHA_L_Stand(owner, manager, name, priority) {}

void kxPlAct_6_ZIJ_GHHA_Leader::UseRivalAnimations() {
  demoAnmId = kRivalStartAnm;
  demoCamAnmId = kRivalStartCamAnm;
  finishAnmId = kEndAnm;
}

void kxPlAct_6_ZIJ_GHHA_Leader::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (owner != nullptr) {
    const kxPlayer* linked = owner->GetLinkedPlayer();
    if (linked != nullptr && linked->GetCharaId() == kxPlayer_6_ZIJ::kRivalCharaId) {
      demoAnmId = kRivalStartAnm;
      demoCamAnmId = kRivalStartCamAnm;
    }
  }
  kxPlAct_GHHA_L_Stand::Begin(previousId, previous);
}

#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_dmg_down.h"

#include "battle/player/kxpart7_player/yek/actioncommand/kxpppactionsupport.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart7_player/yek/kxstand_v_vvv.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_YEK02_Dmg_Down, "kxPlAct_7_YEK02_Dmg_Down", kxPlAct_Dmg_Down);
kxPlAct_7_YEK02_Dmg_Down::kxPlAct_7_YEK02_Dmg_Down(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                   int32_t priority)
    : kxPlAct_Dmg_Down(owner, manager, name, priority), player(kxPppOf(owner)) {}

void kxPlAct_7_YEK02_Dmg_Down::OnEnterRise(zokxString previousState) {
  kxPlAct_Dmg_Down::OnEnterRise(previousState);
  kxStand_V_VVV* companion = kxPppCompanionOf(player);
  if (companion == nullptr || !kxPppMayCallCompanion(player)) return;
  companion->Appear();
  player->SummonCompanion(1);
  companion->DisableLookAt();
}

void kxPlAct_7_YEK02_Dmg_Down::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_Dmg_Down::End(nextId, next);
  kxStand_V_VVV* companion = kxPppCompanionOf(player);
  if (companion == nullptr) return;
  companion->EnableLookAt();
  // Its face shows its condition again at once.
  kxGameObjDraw* model = companion->GetModel();
  if (model == nullptr) return;
  const int32_t face = companion->GetAnmVariant(companion->GetCurrentAnmId());
  if (zokxChunkAnm* entry = model->GetAnm(face, 0)) {
    model->PlayFaceAnm(entry, 0, 1);
    model->EvaluateFace();
  }
}

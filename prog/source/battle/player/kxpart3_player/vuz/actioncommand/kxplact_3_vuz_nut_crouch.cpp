#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_nut_crouch.h"

#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_normalattack.h"
#include "battle/player/kxpart3_player/vuz/kxplayer_3_vuz.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_Nut_Crouch, "kxPlAct_3_VUZ_Nut_Crouch", kxPlAct_Nut_Crouch);

kxPlAct_3_VUZ_Nut_Crouch::kxPlAct_3_VUZ_Nut_Crouch(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                   int32_t priority)
    : kxPlAct_Nut_Crouch(owner, manager, name, priority), vuz(IsKindOf<kxPlayer_3_VUZ>(owner)) {}

void kxPlAct_3_VUZ_Nut_Crouch::OnEnterNutC(zokxString previousState) {
  kxPlAct_Nut_Crouch::OnEnterNutC(previousState);
  if (vuz != nullptr) vuz->SetBulletBase(true, true);
}

void kxPlAct_3_VUZ_Nut_Crouch::OnEnterCNut(zokxString previousState) {
  kxPlAct_Nut_Crouch::OnEnterCNut(previousState);
  if (vuz != nullptr) vuz->SetBulletBase(false, true);
}

void kxPlAct_3_VUZ_Nut_Crouch::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_Nut_Crouch::End(nextId, next);
  if (vuz == nullptr) return;
  if (manager->IsCrouchingActionId(nextId) || IsKindOf<kxPlAct_3_VUZ_NormalAttack>(next) != nullptr) return;
  vuz->SetBulletBase(false, false);
}

#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_flyingnut_crouch.h"

#include "battle/player/kxpart3_player/vuz/kxplayer_3_vuz.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_FlyingNut_Crouch, "kxPlAct_3_VUZ_FlyingNut_Crouch", kxPlAct_3_VUZ_Nut_Crouch);

kxPlAct_3_VUZ_FlyingNut_Crouch::kxPlAct_3_VUZ_FlyingNut_Crouch(kxPlayer* owner, kxPlayerActionManager* manager,
                                                               const char* name, int32_t priority)
    : kxPlAct_3_VUZ_Nut_Crouch(owner, manager, name, priority) {}

void kxPlAct_3_VUZ_FlyingNut_Crouch::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Nut_Crouch::Begin(previousId, previous);
  if (vuz == nullptr) return;
  vuz->airDashCount = 0;
  vuz->ResetMove();
}

void kxPlAct_3_VUZ_FlyingNut_Crouch::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_3_VUZ_Nut_Crouch::End(nextId, next);
  if (owner != nullptr && nextId != 49 && nextId != 50 && nextId != 51) owner->SetGroundState(kxCharacterBase::kInAir);
}

#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_normalattack.h"

#include "battle/player/kxpart3_player/vuz/kxplayer_3_vuz.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/player/kxplayer/kxplayerinput.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_NormalAttack, "kxPlAct_3_VUZ_NormalAttack", kxPlAct_NormalAttack);

kxPlAct_3_VUZ_NormalAttack::kxPlAct_3_VUZ_NormalAttack(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_NormalAttack(owner, manager, name, priority), vuz(IsKindOf<kxPlayer_3_VUZ>(owner)) {}

void kxPlAct_3_VUZ_NormalAttack::UpdateAirState(int32_t previousId, kxPlayerActionCommand* previous) {
  (void)previousId, (void)previous;
  if (owner == nullptr) return;
  bool low = owner->GetInput().IsLowDirection();
  if (const kxCpuSequencer* cpu = owner->GetCpu()) low = cpu->IsCrouchAttack() != 0;
  const int32_t ground = owner->GetGroundState();
  if (vuz != nullptr && vuz->flying != 0)
    posture = low && ground == kxCharacterBase::kStanding ? kCrouching : kStanding;
  else if (ground != kxCharacterBase::kInAir)
    posture = low ? kCrouching : kStanding;
  else
    posture = kAir;
}

void kxPlAct_3_VUZ_NormalAttack::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_NormalAttack::Begin(previousId, previous);
  if (vuz == nullptr || posture == kCrouching) return;
  vuz->SetBulletBase(false, false);
  if (vuz->flying != 0) vuz->SetGroundState(kxCharacterBase::kInAir);
}

bool kxPlAct_3_VUZ_NormalAttack::AirChainAllows(int32_t firstBlocked) const {
  if (vuz == nullptr || vuz->flying != 0 || vuz->GetGroundState() != kxCharacterBase::kInAir) return true;
  return !(vuz->lastAirAttackId >= firstBlocked && vuz->lastAirAttackId <= 51);
}

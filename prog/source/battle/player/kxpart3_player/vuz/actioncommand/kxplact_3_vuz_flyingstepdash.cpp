#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_flyingstepdash.h"

#include "battle/player/kxpart3_player/vuz/kxplayer_3_vuz.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_FlyingStepDash, "kxPlAct_3_VUZ_FlyingStepDash", kxPlAct_SpecialMove);

namespace {
constexpr float kVuzDashDamping = 0.35f;
}  // namespace

kxPlAct_3_VUZ_FlyingStepDash::kxPlAct_3_VUZ_FlyingStepDash(kxPlayer* owner, kxPlayerActionManager* manager,
                                                           const char* name, int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), vuz(IsKindOf<kxPlayer_3_VUZ>(owner)) {}

bool kxPlAct_3_VUZ_FlyingStepDash::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadInt(element, "loopAnmID", &loopAnmId);
  kxSpmData::ReadInt(element, "endAnmID", &endAnmId);
  return kxPlAct_SpecialMove::ReadParameters(element);
}

bool kxPlAct_3_VUZ_FlyingStepDash::CanStart(int32_t currentId) {
  if (vuz != nullptr && vuz->flying != 0 && vuz->airDashCount > 0) return false;
  return kxPlAct_SpecialMove::CanStart(currentId);
}

void kxPlAct_3_VUZ_FlyingStepDash::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (vuz != nullptr) {
    vuz->lastAirAttackId = 0;
    const int32_t facing = vuz->GetFacing();
    if (vuz->flying != 0) {
      vuz->dashFacing = facing;
      const int32_t toward = backWord != 0 ? (facing != 0 ? 0 : 1) : facing;
      vuz->SetDirectionOnDuelAxis(toward != 0 ? 1 : 0, 0, 1);
      vuz->UpdateFacing(1);
      ++vuz->airDashCount;
    } else {
      vuz->SetDirectionOnDuelAxis(facing != 0 ? 1 : 0, 0, 1);
      vuz->UpdateFacing(0);
    }
  }
  kxPlAct_SpecialMove::Begin(previousId, previous);
  if (owner == nullptr) return;
  if (!owner->HasAnm(GetStartAnimationId())) {
    manager->RequestFallOrFallback();
    return;
  }
  owner->PlayVoiceSlotOnce(backWord != 0 ? 8232 : 8230);
}

bool kxPlAct_3_VUZ_FlyingStepDash::Ctrl() {
  const bool result = kxPlAct_SpecialMove::Ctrl();
  if (owner != nullptr) owner->SetFrictionOverride(kVuzDashDamping);
  return result;
}

bool kxPlAct_3_VUZ_FlyingStepDash::CtrlInterFrame() {
  if (owner != nullptr) owner->SetFrictionOverride(kVuzDashDamping);
  return kxPlAct_SpecialMove::CtrlInterFrame();
}

void kxPlAct_3_VUZ_FlyingStepDash::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (vuz != nullptr && vuz->flying != 0) vuz->UpdateFacing(1);
  kxPlAct_SpecialMove::End(nextId, next);
}

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_guardbreak.h"

#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxplayer.h"
#include "system/ui/kxuisoundeffectmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_GuardBreak, "kxPlAct_Dmg_GuardBreak", kxPlAct_Damage);

namespace {

constexpr int32_t kAnmGuardCrash = 179;
constexpr float kDefaultStopFrames = 20.0f;
constexpr int32_t kBreakEffect = 40;
constexpr int32_t kBreakVoice = 8274;
constexpr uint32_t kBreakLettering = 24;
constexpr int32_t kBreakSound = 83;

}  // namespace

kxPlAct_Dmg_GuardBreak::kxPlAct_Dmg_GuardBreak(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                               int32_t priority)
    : kxPlAct_Damage(owner, manager, name, priority) {
  anmId = kAnmGuardCrash;
}

void kxPlAct_Dmg_GuardBreak::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Damage::Begin(previousId, previous);
  if (owner == nullptr || !StartReactionAnm(previousId)) return;
  float stopFrames = kDefaultStopFrames;
  owner->GetConstParam().Find("GrdBreakStopFrm", stopFrames);
  owner->QueueDelayedCall20(static_cast<int32_t>(stopFrames), 0);
  // The break: effect at the spine along the facing, the layered sound and
  // the voice, then the lettering over the fighter.
  const float sign = owner->GetFacing() != 0 ? 1.0f : -1.0f;
  zokxVector3 at = owner->GetPositionRef();
  owner->GetCoordPosition(&at, "spine");
  const zokxVector3 forward = owner->GetFacingTarget();
  owner->GetEffects()->PlayDirected(kBreakEffect, nullptr, at, zokxVector3(0.0f, 0.0f, 1.0f), &forward, -1);
  owner->PlayLayeredSound4096();
  owner->PlayVoiceSlot(kBreakVoice, 0, 1.0f);
  kxUiSoundEffectParam placement;
  const zokxVector3& p = owner->GetPositionRef();
  placement.position[0] = p.x;
  placement.position[1] = p.y;
  placement.position[2] = p.z;
  placement.offset[0] = 40.0f * sign;
  placement.offset[1] = -150.0f;
  placement.scale = 1.0f;
  kxUiSoundEffectManager::Spawn(kBreakLettering, placement);
  owner->PlaySoundAt(kBreakSound);
}

bool kxPlAct_Dmg_GuardBreak::Ctrl() {
  if (owner != nullptr && owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return true;
}

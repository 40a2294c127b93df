#include "battle/player/kxpart3_player/qaz/kxstand_3_zej.h"

#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"

KX_IMPLEMENT_TYPEINFO(kxStand_3_ZEJ, "kxStand_3_ZEJ", kxCharacter_Stand);

namespace {

constexpr int32_t kGuardAttackEffect = 26;

}  // namespace

kxStand_3_ZEJ::kxStand_3_ZEJ(kxCharacterManager& manager) : kxCharacter_Stand(manager) { Construct(); }

kxStand_3_ZEJ::kxStand_3_ZEJ() { Construct(); }

void kxStand_3_ZEJ::Construct() {
  SetAnmSpeedRate(1.0f);
  SetAnmSecondSpeedRate(1.0f);
}

void kxStand_3_ZEJ::RegisterActions(kxPlayer* opponent) {
  (void)opponent;
  RegisterIdleActions();
}

int32_t kxStand_3_ZEJ::SetHoleSkill() {
  const int32_t skill = LookupNamedId(GetSkillTable(), kHoleSkillName);
  if (skill < 0) return -1;
  zokxVector3 at = GetPositionRef();
  at.z = 0.0f;
  const zokxVector3 direction = GetFacingTarget();
  return EntrySkillAt(skill, at, &direction, nullptr);
}

void kxStand_3_ZEJ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  if (event == nullptr) return;
  const kxmotion::Field name(event->text);
  if (name.Is("WARP")) {
    const zokxVector3& at = GetPositionRef();
    const zokxVector3& d = GetFacingTarget();
    const float ahead = static_cast<float>(event->a0);
    warpPoint = zokxVector3(at.x + d.x * ahead, at.y + d.y * ahead, at.z + d.z * ahead);
    warpPoint.z += static_cast<float>(event->a1);
  } else if (name.Is("SET_WARP")) {
    SetPosition(warpPoint);
    SnapToGround(0);
  } else if (name.Is("SET_HOLE_SKILL")) {
    SetHoleSkill();
  } else if (name.Is("IGNORE_GRD_EFFECT")) {
    if (kxCharacterEffect* effects = GetEffects()) {
      effects->StopByName("grdAtk", 0);
      effects->PlayOnCoord(kGuardAttackEffect, "grdAtk", "t0", "t0", 0, 0, nullptr, -1);
      if (event->value > 0.0f) effects->SetScale("grdAtk", zokxVector3(event->value, event->value, event->value));
    }
  }
}

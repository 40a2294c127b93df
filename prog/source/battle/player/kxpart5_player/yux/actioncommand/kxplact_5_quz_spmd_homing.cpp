#include "battle/player/kxpart5_player/yux/actioncommand/kxplact_5_quz_spmd_homing.h"

#include <algorithm>

#include "battle/player/kxpart5_player/yux/kxstand_5_quz.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_QUZ_SPMD_Homing, "kxPlAct_5_QUZ_SPMD_Homing", kxPlAct_SpecialMove_Decorator);

kxPlAct_5_QUZ_SPMD_Homing::kxPlAct_5_QUZ_SPMD_Homing(kxPlAct_SpecialMove* inner, kxStand_5_QUZ* stand,
                                                     kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, stand, manager, name, priority), quz(stand) {}

float kxPlAct_5_QUZ_SPMD_Homing::GetFactor(float lifeRatio) const {
  const float span = axisHomingStartLife - axisHomingEndLife;
  // Equal lives: the limit of the ramp, a step at that life.
  if (span == 0.0f) return lifeRatio <= axisHomingEndLife ? axisHomingRate : 0.0f;
  return axisHomingRate * std::clamp((axisHomingStartLife - lifeRatio) / span, 0.0f, 1.0f);
}

void kxPlAct_5_QUZ_SPMD_Homing::Home() {
  if (quz == nullptr) return;
  const kxPlayer* fighter = quz->GetOwner();
  const kxPlayer* enemy = fighter != nullptr ? fighter->GetEnemy() : nullptr;
  if (enemy == nullptr) return;
  const float factor = GetFactor(enemy->GetLifeRatio());
  const zokxVector3& f = fighter->GetPositionRef();
  const zokxVector3& s = quz->GetPositionRef();
  const zokxVector3& e = enemy->GetPositionRef();
  // Level with the opponent or beyond along the fighter-opponent line: no
  // turn (nor with fighter and opponent on one spot).
  const float lx = e.x - f.x, ly = e.y - f.y;
  const float lengthSq = lx * lx + ly * ly;
  if (lengthSq <= 0.0f) return;
  const float along = ((s.x - f.x) * lx + (s.y - f.y) * ly) / lengthSq;
  if (along >= 1.0f) return;
  zokxVector3 way(e.x - s.x, e.y - s.y, 0.0f);
  if (way.Length() <= kMinDistance || quz->GetForwardSpeed() <= kMinSpeed) return;
  way.Normalize();
  const zokxVector3& facing = quz->GetFacingTarget();
  const zokxVector3 turned(facing.x + (way.x - facing.x) * factor, facing.y + (way.y - facing.y) * factor,
                           facing.z + (way.z - facing.z) * factor);
  if (turned.LengthSquared() <= 0.0f) return;
  quz->SetDirection(turned, true);
  zokxVector3 unit = turned;
  unit.Normalize();
  quz->SetSubDirection(unit);
}

bool kxPlAct_5_QUZ_SPMD_Homing::Ctrl() {
  Home();
  return kxPlAct_SpecialMove_Decorator::Ctrl();
}

bool kxPlAct_5_QUZ_SPMD_Homing::ReadParameters(const cmnXmlElement* element) {
  kxPlAct_SpecialMove::ReadParameters(element);
  kxSpmData::ReadFloat(element, "axisHomingRate", &axisHomingRate);
  kxSpmData::ReadFloat(element, "axisHomingStartLife", &axisHomingStartLife);
  kxSpmData::ReadFloat(element, "axisHomingEndLife", &axisHomingEndLife);
  return true;
}

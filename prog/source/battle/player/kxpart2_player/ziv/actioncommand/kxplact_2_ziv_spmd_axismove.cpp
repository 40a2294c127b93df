#include "battle/player/kxpart2_player/ziv/actioncommand/kxplact_2_ziv_spmd_axismove.h"

#include <cmath>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "cmn/kxgame.h"
#include "math/zokxmatrix.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_2_ZIV_SPMD_AxisMove, "kxPlAct_2_ZIV_SPMD_AxisMove", kxPlAct_SpecialMove_Decorator);

namespace {

// Degrees to turn units, and turn units to radians (2 pi / 65536).
constexpr int32_t kDegreeUnits = 182;
constexpr float kUnitRadians = 9.58738e-5f;

bool IsZero(const zokxVector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

float FlatDistance(const kxPlayer& a, const kxPlayer& b) {
  const zokxVector3& p = a.GetPositionRef();
  const zokxVector3& q = b.GetPositionRef();
  const zokxVector3& up = a.GetUp();
  const zokxVector3 d(q.x - p.x, q.y - p.y, q.z - p.z);
  const float along = d.x * up.x + d.y * up.y + d.z * up.z;
  return zokxVector3(d.x - up.x * along, d.y - up.y * along, d.z - up.z * along).Length();
}

}  // namespace

kxPlAct_2_ZIV_SPMD_AxisMove::kxPlAct_2_ZIV_SPMD_AxisMove(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                         kxPlayerActionManager* manager, const char* name,
                                                         int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

void kxPlAct_2_ZIV_SPMD_AxisMove::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
  moveDirection = zokxVector3(0.0f, 0.0f, 0.0f);
  if (owner == nullptr) return;
  owner->GetMovement().forwardSpeed = 0.0f;
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr) return;
  kxDuelManager::Vec3 axis{};
  duel->GetDuelAxis(&axis);
  const zokxVector3 a(axis.x, axis.y, axis.z);
  if (a.Length() < 1.0e-6f) return;
  int32_t angle = defMoveAng;
  // The distance between the fighters selects the second angle (a choice
  // of ours: a threshold on the unit axis would mean nothing).
  if (disEnemeyToPlayer != -1.0f)
    if (const kxPlayer* enemy = owner->GetEnemy())
      if (FlatDistance(*owner, *enemy) < disEnemeyToPlayer) angle = disMoveAng;
  int32_t turn = -angle;
  if (frontMoveFlg == 0 && owner->GetFacing() == 1) turn = angle;
  zokxMatrix44 rotation;
  zokxMatrix44::RotationZ(rotation, static_cast<float>(turn) * kUnitRadians);
  zokxMatrix44::TransformPoint(rotation, moveDirection, a);
}

bool kxPlAct_2_ZIV_SPMD_AxisMove::Ctrl() {
  const bool result = kxPlAct_SpecialMove_Decorator::Ctrl();
  if (owner == nullptr) return result;
  if (!IsZero(moveDirection) && owner->GetForwardSpeed() > 0.0f) {
    if (const kxPlayer* enemy = owner->GetEnemy()) {
      const zokxVector3& p = owner->GetPositionRef();
      const zokxVector3& q = enemy->GetPositionRef();
      zokxVector3 toward(q.x - p.x, q.y - p.y, q.z - p.z);
      const float length = toward.Length();
      if (length > 0.0f) toward = zokxVector3(toward.x / length, toward.y / length, toward.z / length);
      owner->SetDirection(toward, true);
    } else {
      owner->SetDirection(moveDirection, false);
    }
    owner->SetSubDirection(moveDirection);
  }
  if ((owner->IsAnmEnd() || IsZero(moveDirection)) && manager->IsPendingValid() == 0) manager->RequestFallOrFallback();
  return result;
}

bool kxPlAct_2_ZIV_SPMD_AxisMove::ReadParameters(const cmnXmlElement* element) {
  int32_t degrees = 0;
  if (kxSpmData::ReadInt(element, "defMoveAng", &degrees)) defMoveAng = degrees * kDegreeUnits;
  int32_t threshold = 0;
  if (kxSpmData::ReadInt(element, "disEnemeyToPlayer", &threshold)) disEnemeyToPlayer = static_cast<float>(threshold);
  if (kxSpmData::ReadInt(element, "disMoveAng", &degrees)) disMoveAng = degrees * kDegreeUnits;
  kxSpmData::ReadBool(element, "frontMoveFlg", &frontMoveFlg);
  return true;
}

// Putting a fighter at a new place: a free spot beside its opponent, the
// stage centre, its linked partner's spot, and the state a round finish
// leaves it in. Spots are tested with the stage's sphere cast; both the
// actor position and the character position are written.

#include <cmath>

#include "battle/duelmanager/kxdueltimermanager.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/kxroundfinishrequest.h"
#include "battle/player/kxplayercombo.h"
#include "cmn/kxgame.h"
#include "cmn/kxspheresweep.h"
#include "math/kxcollisionpolygon.h"

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kSpotTestRadius = 50.0f;
// The angles tried after a blocked spot, in this order.
constexpr float kRetryAngles[3] = {90.0f, 270.0f, 180.0f};
constexpr int32_t kCastAttributeMask = 1;

zokxVector3 Add(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x + b.x, a.y + b.y, a.z + b.z); }
zokxVector3 Sub(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x - b.x, a.y - b.y, a.z - b.z); }
zokxVector3 Mul(const zokxVector3& a, float s) { return zokxVector3(a.x * s, a.y * s, a.z * s); }
float Dot(const zokxVector3& a, const zokxVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
zokxVector3 Cross(const zokxVector3& a, const zokxVector3& b) {
  return zokxVector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
float Length(const zokxVector3& v) { return std::sqrt(Dot(v, v)); }
zokxVector3 NormalisedOrSelf(const zokxVector3& v) {
  const float length = Length(v);
  return length > 0.0f ? Mul(v, 1.0f / length) : v;
}

// The fighter's character position follows its actor position; the move,
// the ground normal and the gravity axis start again.
void PlaceAt(kxPlayer& fighter, const zokxVector3& position) {
  fighter.SetGroundPosition(position);
  fighter.SetPosition(position);
  fighter.ResetMove();
  fighter.SetGroundNormal(zokxVector3(0.0f, 0.0f, 1.0f));
  fighter.SetGravityAxis(zokxVector3(0.0f, 0.0f, 1.0f));
  fighter.SyncModelTransform();
}

}  // namespace

int32_t kxPlayer::RotateOffsetAround(const zokxVector3& base, const zokxVector3& axis, const zokxVector3& direction,
                                     float degrees, float distance, zokxVector3* out) {
  const float length = Length(direction);
  if (!(length > 0.0f) || out == nullptr) return 0;
  const zokxVector3 v = Mul(direction, distance / length);
  const zokxVector3 k = NormalisedOrSelf(axis);
  // Rodrigues' rotation of v about k.
  const float radians = degrees * kPi / 180.0f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  const zokxVector3 turned = Add(Add(Mul(v, c), Mul(Cross(k, v), s)), Mul(k, Dot(k, v) * (1.0f - c)));
  *out = Add(base, turned);
  return 1;
}

void kxPlayer::GetTargetBasePoint(const kxPlayer& target, zokxVector3* out) {
  if (out == nullptr) return;
  const zokxVector3& posted = target.GetStoredPosition();
  zokxVector3 point = target.m_t0Found != 0 ? target.m_t0Pos : posted;
  // A "t0" point below the target (sunk into a lying pose) is no base.
  if (Dot(Sub(point, target.GetPositionRef()), target.GetUp()) < 0.0f) point = posted;
  *out = point;
}

int32_t kxPlayer::FindSpotNearTarget(const kxPlayer* target, float angle, float distance, float height,
                                     int32_t ownDirection, int32_t mask, const zokxVector3* direction, int32_t useT0,
                                     zokxVector3* out) const {
  if (target == nullptr || out == nullptr) return 0;
  zokxVector3 dir;
  if (direction != nullptr)
    dir = *direction;
  else
    dir = Mul(ownDirection != 0 ? GetMoveDirection() : target->GetMoveDirection(), -1.0f);
  dir = NormalisedOrSelf(dir);
  zokxVector3 base;
  if (useT0 != 0)
    GetTargetBasePoint(*target, &base);
  else
    base = target->GetStoredPosition();
  const float targetRadius = target->GetBodyCapsuleRadius();
  const float ownRadius = GetBodyCapsuleRadius();
  if (targetRadius > ownRadius) distance += targetRadius - ownRadius;
  const zokxMatrix44& m = target->GetModelMatrix();
  const zokxVector3 vertical = NormalisedOrSelf(zokxVector3(m.m[0][2], m.m[1][2], m.m[2][2]));
  const float angles[4] = {angle, angle + kRetryAngles[0], angle + kRetryAngles[1], angle + kRetryAngles[2]};
  for (float a : angles) {
    zokxVector3 candidate;
    // A zero direction gives no spot at all.
    if (RotateOffsetAround(base, target->GetUp(), dir, a, distance, &candidate) == 0) return 0;
    candidate = Add(candidate, Mul(vertical, height));
    kxStageHitList hits;
    const kxSweepSphere path{Sub(candidate, base), base, kSpotTestRadius};
    if (const_cast<kxPlayer*>(this)->CastStage(&hits, path, mask) >= 0.0f) continue;
    *out = candidate;
    return 1;
  }
  return 0;
}

int32_t kxPlayer::FindSpotNearEnemy(float angle, float distance, float height, int32_t ownDirection, int32_t mask,
                                    int32_t useT0, zokxVector3* out) const {
  const kxPlayer* enemy = GetEnemy();
  if (enemy == nullptr) return 0;
  return FindSpotNearTarget(enemy, angle, distance, height, ownDirection, mask, nullptr, useT0, out);
}

void kxPlayer::WarpNearEnemy(float angle, float distance, float height, int32_t ownDirection, int32_t mask,
                             int32_t useT0) {
  zokxVector3 spot;
  if (FindSpotNearEnemy(angle, distance, height, ownDirection, mask, useT0, &spot) != 0) SetPosition(spot);
  const kxPlayer* enemy = GetEnemy();
  if (enemy == nullptr) return;
  zokxVector3 base;
  GetTargetBasePoint(*enemy, &base);
  zokxVector3 toward = Sub(base, GetPositionRef());
  toward.z = 0.0f;
  const float length = Length(toward);
  if (!(length > 0.0f)) return;
  toward = Mul(toward, 1.0f / length);
  toward = Sub(toward, Mul(GetUp(), Dot(toward, GetUp())));
  SetDirection(toward, true);
  SetSubDirection(toward);
}

int32_t kxPlayer::CastForAttribute(const zokxVector3& start, const zokxVector3& direction, uint32_t mask, float ahead,
                                   float behind, zokxVector3* out) {
  const zokxVector3 from = Add(start, Mul(direction, ahead));
  const zokxVector3 to = Sub(start, Mul(direction, behind));
  kxStageHitList hits;
  if (CastStage(&hits, kxSweepSphere{Sub(to, from), from, 0.0f}, kCastAttributeMask) < 0.0f) return 0;
  for (const kxCollisionHitPoint& hit : hits.entries) {
    if (!kxCollisionHitList::Holds(hit)) break;
    if (hit.triangle == nullptr || (hit.triangle->attribute[0] & mask) == 0) continue;
    if (out != nullptr) *out = hit.point;
    return 1;
  }
  return 0;
}

void kxPlayer::ResetToStageCentre(int32_t hitEffect) {
  zokxVector3 axis(0.0f, 0.0f, 0.0f);
  if (kxDuelManager* duel = kxGame::Get().owned.duelManager) {
    duel->UpdateSidePoints();
    kxDuelManager::Vec3 a{};
    duel->GetDuelAxis(&a);
    axis = zokxVector3(a.x, a.y, a.z);
  }
  const zokxVector3 start = GetPositionRef();
  zokxVector3 centre(0.0f, 0.0f, 0.0f);
  kxGetCameraCentre(centre);
  PlaceAt(*this, centre);
  const zokxVector3 shift = Sub(centre, start);
  if (kxPlayer* companion = GetStand()) PlaceAt(*companion, Add(companion->GetPositionRef(), shift));
  if (kxPlayer* enemy = GetEnemy()) {
    PlaceAt(*enemy, GetPositionRef());
    if (hitEffect != 0) enemy->GetEffects()->PlayAt(GetCommonEffectId(0), "HIT", shift, 0, -1);
  }
  if (Length(axis) > 0.0f) SetPosition(Add(GetPositionRef(), Mul(axis, m_facing == 0 ? 1.0f : -1.0f)));
  EnableInput();
  Appear();
}

void kxPlayer::SyncLinkedPlayerPosition() {
  if (kxPlayer* linked = GetLinkedPlayer()) {
    linked->SetPosition(GetPositionRef());
    linked->SetGroundPosition(GetPositionRef());
    linked->SetDirection(GetFacingTarget(), true);
    linked->UpdateCollisionShapes();
  }
  SetGroundPosition(GetPositionRef());
}

void kxPlayer::PrepareRoundFinish(const kxRoundFinishRequest& request) {
  kxPlayer* linked = GetLinkedPlayer();
  if (request.resetMove != 0) {
    ResetMove();
    if (linked != nullptr) linked->ResetMove();
  }
  kxDuelSpeedRate = 1.0f;
  ResetMotionOffsets();
  ResetAttachAndAttackOrder();
  if (linked != nullptr) linked->ResetAttachAndAttackOrder();
  if (kxPlayerCombo* combo = GetCombo())
    if (kxPlayerComboCounter* counter = combo->GetCounter()) counter->SyncShown();
  SetDirection(GetMoveDirection(), true);
  m_anmState = 0;
  if (linked != nullptr) linked->m_anmState = 0;
}

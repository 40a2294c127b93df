// Where a fighter stands and whom it relates to: placement, turning along
// the line of the duel, the partner (the companion whose object id the
// fighter keeps) and its anchor, the opponent, the side's support
// character and the attack step a support body plays, the stage's start
// points, where a point lies relative to the fighter, and the side's
// action counters. Nothing here keeps state of its own.

#include <cmath>

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/supportchara/kxsupportaction.h"
#include "battle/supportchara/kxsupportchara.h"
#include "cmn/kxgame.h"
#include "system/stage/kxstageobjectmanager.h"

namespace {

zokxVector3 Sub(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x - b.x, a.y - b.y, a.z - b.z); }

// The horizontal part of v along the fighter's up vector removed.
zokxVector3 Level(const zokxVector3& v, const zokxVector3& up) {
  const float along = zokxVector3::Dot(v, up);
  return zokxVector3(v.x - up.x * along, v.y - up.y * along, v.z - up.z * along);
}

}  // namespace

bool kxPlayer::GetDuelAxis(zokxVector3& out) {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  kxDuelManager::Vec3 axis;
  if (duel == nullptr || duel->GetDuelAxis(&axis) == 0) return false;
  out.Set(axis.x, axis.y, axis.z);
  return true;
}

int32_t kxOtherSide(int32_t side) { return side == 0 ? 1 : side == 1 ? 0 : -1; }

void kxGetCameraCentre(zokxVector3& out) {
  if (const kxStageObjectManager* stages = kxStageObjectManager::Get()) stages->GetCenter(&out);
}

// ---- Placement and facing ----

void kxPlayer::Warp(const zokxVector3& position, const zokxVector3& direction) {
  SetPosition(position);
  SetStoredPosition(position.x, position.y, position.z);
  SetDirection(direction, true);
  SyncModelTransform();
  UpdateShadowState(1);
  // The saved placements are the new one, so nothing blends from the old
  // place.
  for (int32_t i = 0; i < 2; ++i) {
    kxCharacterSnapshot& saved = GetSnapshot(i);
    saved.position = position;
    saved.vectors[0] = position;
    saved.vectors[1] = GetUp();
    saved.vectors[2] = GetFacingTarget();
    saved.vectors[3] = GetFacingShown();
    saved.vectors[4] = GetMoveDirection();
  }
}

void kxPlayer::SetDirectionOnDuelAxis(int32_t towardPositive, int32_t invertSubDirection, int32_t alsoPrevious) {
  zokxVector3 axis;
  if (!GetDuelAxis(axis)) return;
  const float s = towardPositive != 0 ? 1.0f : -1.0f;
  SetDirection(zokxVector3(axis.x * s, axis.y * s, axis.z * s), alsoPrevious != 0);
  const float t = invertSubDirection != 0 ? -s : s;
  SetSubDirection(zokxVector3(axis.x * t, axis.y * t, axis.z * t));
}

void kxPlayer::TurnToPartner(int32_t alsoPrevious) {
  zokxVector3 d;
  if (GetPartnerDirection(d)) SetDirection(d, alsoPrevious != 0);
}

void kxPlayer::FacePartner(int32_t alsoPrevious) {
  TurnToPartner(alsoPrevious);
  SetSubDirection(GetFacingShown());
}

// ---- Partner, opponent and support ----

kxPlayer* kxPlayer::GetLinkedPlayer() const {
  const uint32_t id = GetPartnerObjectId();
  if (id == static_cast<uint32_t>(-1)) return nullptr;
  return manager_.FindPlayer(id);
}

int32_t kxPlayer::GetPartnerAnchorId() const {
  const uint32_t id = GetPartnerObjectId();
  if (id == static_cast<uint32_t>(-1)) return -1;
  const kxCharacterBase* partner = IsKindOf<kxCharacterBase>(manager_.Find(id));
  return partner != nullptr ? partner->GetLinkedObjectId() : -1;
}

bool kxPlayer::GetPartnerPosition(zokxVector3& out) const {
  const kxPlayer* partner = GetLinkedPlayer();
  return partner != nullptr && partner->GetLinkedObjectPosition(&out);
}

bool kxPlayer::GetPartnerDirection(zokxVector3& out) const {
  zokxVector3 partner;
  if (!GetPartnerPosition(partner)) return false;
  const zokxVector3 d = Level(Sub(partner, GetPositionRef()), GetUp());
  const float length = d.Length();
  if (!(length > 0.1f)) return false;
  out.Set(d.x / length, d.y / length, d.z / length);
  return true;
}

float kxPlayer::GetPartnerDistance() const {
  zokxVector3 point;
  if (!GetPartnerPosition(point)) {
    const zokxVector3& p = GetPositionRef();
    const zokxVector3& f = GetFacingShown();
    point.Set(p.x + f.x, p.y + f.y, p.z + f.z);
  }
  return Sub(point, GetPositionRef()).Length();
}

kxPlayer* kxPlayer::GetEnemy() const {
  // The duel links each side's player to the other's; a fighter not yet
  // given a side asks the duel for the player of side 0.
  if (enemy != nullptr || m_side == 0 || m_side == 1) return enemy;
  return kxGame::GetDuelPlayer2(0);
}

float kxPlayer::GetEnemyDistance(int32_t flat) const {
  const kxPlayer* enemy = GetEnemy();
  if (enemy == nullptr) return 0.0f;
  zokxVector3 d = Sub(enemy->GetPositionRef(), GetPositionRef());
  if (flat != 0) d.z = 0.0f;
  return d.Length();
}

float kxPlayer::GetEnemyGroundDistance() const {
  const kxPlayer* enemy = GetEnemy();
  if (enemy == nullptr) return 0.0f;
  return Level(Sub(enemy->GetPositionRef(), GetPositionRef()), GetUp()).Length();
}

bool kxPlayer::GetEnemyDirection(zokxVector3& out) const {
  const kxPlayer* enemy = GetEnemy();
  if (enemy == nullptr) {
    out.Set(1.0f, 0.0f, 0.0f);
    return false;
  }
  out = Sub(enemy->GetPositionRef(), GetPositionRef());
  const float length = out.Length();
  if (!(length > 0.0f)) return false;
  out.ScaleInPlace(1.0f / length);
  return true;
}

kxPlayer* kxPlayer::GetSupportFighter() const {
  const kxSupportChara* support = kxGame::GetDuelSupportChara(m_side);
  return support != nullptr ? support->GetFighter() : nullptr;
}

void kxPlayer::AddSupportObject(std::vector<kxSupportAction*>* list, const kxSupportCharaParamRow* record) {
  if (list == nullptr || record == nullptr) return;
  if (kxSupportAction* step = kxSupportAction::CreateAttackStep(this, *record)) list->push_back(step);
}

int32_t kxPlayer::GetSideFacing(int32_t side) {
  const kxPlayer* player = kxGame::GetDuelPlayer2(side);
  return player != nullptr ? player->m_facing : 0;
}

// ---- Stage points ----

void kxPlayer::GetStartDirection(zokxVector3& out) const {
  if (const kxStageObjectManager* stages = kxStageObjectManager::Get()) stages->GetStartDirection(&out, m_side);
}

void kxPlayer::GetStartPosition(zokxVector3& out) const { GetSideStartPosition(out, m_side); }

void kxPlayer::GetSideStartPosition(zokxVector3& out, int32_t side) {
  if (const kxStageObjectManager* stages = kxStageObjectManager::Get()) stages->GetStartPosition(&out, side);
}

// ---- Relative position of a point ----

void kxPlayer::ClassifyPoint(const zokxVector3& target, float range, int32_t* outFront, int32_t* outBack,
                             int32_t* outSideA, int32_t* outSideB, int32_t* outNear, int32_t* outFar) const {
  int32_t* outs[6] = {outFront, outBack, outSideA, outSideB, outNear, outFar};
  for (int32_t* o : outs)
    if (o == nullptr) return;
  zokxVector3 f;
  if (kxGame::Get().owned.duelManager == nullptr || !GetDuelAxis(f)) return;
  for (int32_t* o : outs) *o = 0;
  if (m_facing == 0) f.ScaleInPlace(-1.0f);
  const zokxVector3& p = GetPositionRef();
  const zokxVector3 r(target.x - p.x, target.y - p.y, 0.0f);
  *(zokxVector3::Dot(r, f) > 0.0f ? outFront : outBack) = 1;
  // The pair names the same side of the duel line whichever way the
  // fighter faces.
  const float z = r.x * f.y - r.y * f.x;
  const bool sideB = m_facing != 0 ? z >= 0.0f : z < 0.0f;
  *(sideB ? outSideB : outSideA) = 1;
  *(r.Length() > range ? outFar : outNear) = 1;
}

void kxPlayer::ClassifyPointInLane(const zokxVector3& target, float laneHalfWidth, float reachA, float reachB,
                                   int32_t* outFront, int32_t* outBack, int32_t* outSideA, int32_t* outSideB,
                                   int32_t* outInLane, int32_t* outWithinB, int32_t* outWithinA,
                                   int32_t* outBeside) const {
  int32_t* outs[8] = {outFront, outBack, outSideA, outSideB, outInLane, outWithinB, outWithinA, outBeside};
  for (int32_t* o : outs)
    if (o == nullptr) return;
  zokxVector3 f;
  if (kxGame::Get().owned.duelManager == nullptr || !GetDuelAxis(f)) return;
  for (int32_t* o : {outFront, outBack, outSideA, outSideB, outInLane, outBeside}) *o = 0;
  if (m_facing == 0) f.ScaleInPlace(-1.0f);
  const zokxVector3& p = GetPositionRef();
  const zokxVector3 r(target.x - p.x, target.y - p.y, 0.0f);
  const float d = zokxVector3::Dot(r, f);
  *(d > 0.0f ? outFront : outBack) = 1;
  const float z = r.x * f.y - r.y * f.x;
  const bool sideB = m_facing != 0 ? z >= 0.0f : z < 0.0f;
  *(sideB ? outSideB : outSideA) = 1;
  const float m = zokxVector3(r.x - f.x * d, r.y - f.y * d, r.z - f.z * d).Length();
  if (m > laneHalfWidth) {
    *outBeside = 1;
    return;
  }
  *outInLane = 1;
  if (d <= reachB) *outWithinB = 1;
  if (d <= reachA) *outWithinA = 1;
}

// ---- Side counters ----

void kxPlayer::CountAction(int32_t index) {
  uint16_t* counters = GetSideRecord();
  if (counters == nullptr || index < 0 || index >= kxDuelManager::kCounters) return;
  ++counters[index];
}

// The fighter's motion-event handlers that move it, turn it, open and close
// its hit shapes, switch its own state words and act on its opponent's
// placement, animation and mirror. Handlers that reach the opponent or
// shared objects record their event while a work step runs (see
// DeferMotionEvent); the duel's join runs them on the main thread.

#include <cmath>
#include <cstdio>
#include <cstring>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxplayerattackorder.h"
#include "battle/player/damage/kxplayermultihitgenerator.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxmultihitstate.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/kxplayercombo.h"
#include "battle/player/param/kxanimationid.h"
#include "battle/player/param/kxmotionevent.h"
#include "cmn/kxgame.h"
#include "zokxsystem.h"

namespace {

using kxmotion::Field;

int32_t FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr ? static_cast<int32_t>(system->GetFrameRate()) : 0;
  return rate > 0 ? rate : 30;
}

}  // namespace

using kxmotion::DisplayFrames;

// Timers of the timed motion entries count frame rate x n x 1/30.
static float TimerFrames(int32_t n) {
  return static_cast<float>(
      static_cast<int32_t>(static_cast<float>(FrameRate()) * static_cast<float>(n) * 0.033333335f));
}

// ---- Control and vertical motion ----

int32_t kxPlayer::OnME_ENEMY_CTRL_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  QueueDelayedRequestEnableCtrl();
  return 1;
}

int32_t kxPlayer::OnME_ENEMY_CTRL_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  QueueDelayedRequestDisableCtrl();
  return 1;
}

int32_t kxPlayer::OnME_FLOATING_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_motionEvents.floating = 1;
  return 1;
}

int32_t kxPlayer::OnME_FLOATING_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_motionEvents.floating = 0;
  return 1;
}

int32_t kxPlayer::OnME_JUMPVEL_SET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  SetJumpVelocity(static_cast<float>(event->a0));
  return 1;
}

int32_t kxPlayer::OnME_SET_VERTICAL_SPEED(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  kxMoveRecord& m = GetMovement();
  const float speed = static_cast<float>(event->a0);
  m.verticalSpeed = speed;
  m.verticalImpulse = speed;
  m.lowestVerticalSpeed = speed;
  m.gravity = 0.0f;
  SetGroundState(speed > 0.0f ? kInAir : kStanding);
  return 1;
}

int32_t kxPlayer::OnME_FWDVELOCITY_SET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  kxMotionEntry& e = m_moveData.m_fwdVelocity;
  e.flag = 0;
  GetMovement().forwardSpeed = static_cast<float>(event->a0);
  RestartFriction();
  if (event->a1 > 0) {
    e.p0 = static_cast<float>(event->a0);
    e.remaining = TimerFrames(event->a1);
  } else {
    e.Clear();
    m_moveData.m_fwdVelocityInterp.Clear();
  }
  if (event->mode == 1) {
    zokxVector3 d = GetFacingTarget();
    d.z = 0.0f;
    const float length = d.Length();
    if (length > 0.0f) d.Set(d.x / length, d.y / length, 0.0f);
    SetSubDirection(d);
  } else if (event->mode == 2) {
    e.flag = 1;
  }
  return 1;
}

int32_t kxPlayer::OnME_FWDVELOCITY_SET_INTERP(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  if (event->a1 <= 0) return 1;
  kxMotionEntry& e = m_moveData.m_fwdVelocityInterp;
  e.p0 = static_cast<float>(event->a0);
  e.p1 = event->value;
  e.remaining = TimerFrames(event->a1);
  return 1;
}

int32_t kxPlayer::OnME_WARP_AROUND_ENEMY(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_WARP_AROUND_ENEMY);
  // On the ground the spot's probe is blocked by walls only: the floor it
  // runs along would refuse every spot.
  const bool grounded = GetGroundState() != kInAir && event->a2 == 0;
  const int32_t useT0 = event->a3 == 0 ? 1 : 0;
  WarpNearEnemy(static_cast<float>(event->a0), static_cast<float>(event->a1), static_cast<float>(event->a2), 1,
                grounded ? kWallMask : 0, useT0);
  m_savedDirection = GetFacingTarget();
  return 1;
}

int32_t kxPlayer::OnME_GRAVITY_SET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  GetMovement().gravity = event->value;
  return 1;
}

int32_t kxPlayer::OnME_VELOCITY_RESET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  ResetMove();
  return 1;
}

int32_t kxPlayer::OnME_GRAVITY_RESET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  ResetHeight();
  return 1;
}

int32_t kxPlayer::OnME_VERTICAL_VELOCITY_RESET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  GetMovement().verticalSpeed = 0.0f;
  return 1;
}

int32_t kxPlayer::OnME_FLIGHT_BEGIN(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  kxMoveRecord& m = GetMovement();
  const float speed = static_cast<float>(event->a0);
  m.verticalSpeed = speed;
  if (m.lowestVerticalSpeed > speed) m.lowestVerticalSpeed = speed;
  m.gravity = event->value;
  return 1;
}

int32_t kxPlayer::OnME_FLIGHT_END(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  ResetHeight();
  return 1;
}

int32_t kxPlayer::OnME_HOMING_SET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  kxMotionEntry& e = m_moveData.m_homing;
  if (event->a0 > 0) e.remaining = TimerFrames(event->a0);
  if (event->a1 >= 0) e.p3 = static_cast<float>(event->a1);
  e.duration = static_cast<float>(event->a2 < 1 ? 1 : event->a2);
  // A rate outside (0, 1] (NaN too) turns fully.
  const float rate = event->value;
  e.p2 = rate > 0.0f && rate <= 1.0f ? rate : 1.0f;
  e.p1 = 0.0f;
  return 1;
}

int32_t kxPlayer::OnME_WARP_AROUND_ENEMY_RESERVE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_WARP_AROUND_ENEMY_RESERVE);
  zokxVector3 point;
  if (FindSpotNearEnemy(static_cast<float>(event->a0), static_cast<float>(event->a1), 0.0f, 1, 0, 1, &point) != 0)
    m_moveData.m_warpTarget = point;
  return 1;
}

int32_t kxPlayer::OnME_WARP_AROUND_ENEMY_EXEC(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_WARP_AROUND_ENEMY_EXEC);
  zokxVector3& reserved = m_moveData.m_warpTarget;
  kxPlayer* opponent = GetEnemy();
  if (kxBattleDirectionManager::IsDirecting(-1) || opponent == nullptr) {
    reserved.Set(0.0f, 0.0f, 0.0f);
    return 1;
  }
  const zokxVector3& from = opponent->GetMotionEventState().postCtrlPosition;
  zokxVector3 d;
  zokxVector3::Sub(reserved, d, from);
  zokxVector3 target = reserved;
  if (d.Length() <= 50.0f) {
    // Too close to the opponent: along the line from the fighter to the
    // point, 50 units short of it.
    zokxVector3 line;
    zokxVector3::Sub(reserved, line, GetPositionRef());
    const float length = line.Length();
    if (length > 50.0f) {
      const float k = (length - 50.0f) / length;
      target.Set(GetPositionRef().x + line.x * k, GetPositionRef().y + line.y * k, GetPositionRef().z + line.z * k);
    } else {
      target = GetPositionRef();
    }
  }
  Warp(target, GetFacingTarget());
  reserved.Set(0.0f, 0.0f, 0.0f);
  RefreshGroundInfo();
  m_savedDirection = GetFacingTarget();
  return 1;
}

int32_t kxPlayer::OnME_HOMING_MOVE_BEGIN(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  if (event->a0 <= 0) return 1;
  kxMotionEntry& e = m_moveData.m_homing;
  e.remaining = TimerFrames(event->a0);
  e.p0 = static_cast<float>(event->a1);
  e.p1 = 0.0f;
  e.p2 = 1.0f;
  e.p3 = 0.0f;
  e.duration = 1.0f;
  return 1;
}

int32_t kxPlayer::OnME_HOMING_AIR(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_HOMING_AIR);
  MoveTowardPartner(static_cast<float>(event->a0), event->a1, 1, 1);
  kxMoveRecord& m = GetMovement();
  if (m.verticalSpeed > 30.0f) m.verticalSpeed = 30.0f;
  SetGroundState(kInAir);
  return 1;
}

// ---- Distance moves ----

namespace {

// "" moves by (a0, a1); "PULL" / "PUSH" along the duel axis toward / away
// from the opponent; other texts move nothing.
bool MoveOffsetOf(const kxPlayer& p, const kxMotionEventRecord& e, zokxVector3* offset, float* vertical) {
  Field text(e.text);
  *vertical = static_cast<float>(e.a1);
  if (text.Empty()) {
    zokxVector3 d = p.GetFacingTarget();
    d.z = 0.0f;
    const float length = d.Length();
    if (length > 0.0f) d.Set(d.x / length, d.y / length, 0.0f);
    offset->Set(d.x * static_cast<float>(e.a0), d.y * static_cast<float>(e.a0), 0.0f);
    return true;
  }
  if (!text.Is("PULL") && !text.Is("PUSH")) return false;
  zokxVector3 axis;
  if (!kxPlayer::GetDuelAxis(axis)) return false;
  // The axis points from side 0 to side 1: forward for a fighter facing
  // side 1 (facing word 1).
  float sign = p.GetFacing() != 0 ? 1.0f : -1.0f;
  if (text.Is("PUSH")) sign = -sign;
  const float k = sign * static_cast<float>(e.a0);
  offset->Set(axis.x * k, axis.y * k, 0.0f);
  return true;
}

void MoveByEvent(kxPlayer& mover, const kxPlayer& reference, const kxMotionEventRecord& e, int32_t movedByOther) {
  zokxVector3 offset;
  float vertical = 0.0f;
  if (!MoveOffsetOf(reference, e, &offset, &vertical)) return;
  const uint32_t frames = e.a2 > 0 ? static_cast<uint32_t>(e.a2) : 0u;
  mover.MoveByVector(offset, &vertical, &frames, e.a3, movedByOther, e.a4, e.value > 0.0f ? 1 : 0);
}

}  // namespace

int32_t kxPlayer::OnME_MOVE_DISTANCE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  MoveByEvent(*this, *this, *event, 0);
  return 1;
}

int32_t kxPlayer::OnME_MOVE_DISTANCE_ENEMY(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_MOVE_DISTANCE_ENEMY);
  kxPlayer* opponent = GetEnemy();
  if (opponent == nullptr) return 1;
  MoveByEvent(*opponent, *this, *event, 1);
  return 1;
}

int32_t kxPlayer::OnME_MOVE_DISTANCE_OUT_SIDE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  MoveByEvent(*this, *this, *event, 1);
  return 1;
}

// ---- Directions ----

int32_t kxPlayer::OnME_DAMAGEDIRC_SET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_DAMAGEDIRC_SET);
  zokxVector3 d = m_savedDirection;
  if (event->a0 == 0) {
    const kxPlayer* other = kxGame::GetDuelPlayer(kxOtherSide(m_side));
    if (other != nullptr) {
      zokxVector3::Sub(other->GetPositionRef(), d, GetPositionRef());
      const float length = d.Length();
      if (length > 0.0f) d.Set(d.x / length, d.y / length, d.z / length);
    } else {
      d.Set(1.0f, 0.0f, 0.0f);
    }
  } else if (event->a0 == 1) {
    if (const kxPlayer* opponent = GetEnemy()) {
      zokxVector3::Sub(GetPositionRef(), d, opponent->GetMotionEventState().postCtrlPosition);
      const float length = d.Length();
      if (length > 0.0f) d.Set(d.x / length, d.y / length, d.z / length);
    }
  }
  if (d.Length() == 0.0f) d = GetFacingTarget();
  m_savedDirection = d;
  m_motionEvents.damageDirectionSet = 1;
  return 1;
}

namespace {

int32_t SetDamageDirectionFromCoord(kxPlayer& p, const kxMotionEventRecord& e, float sign) {
  Field name(e.text);
  zokxMatrix44 m;
  if (!p.GetCoordWorldMatrix(name.c_str(), &m)) return 1;
  const zokxVector3 y = m.GetAxisY();
  p.SetSavedDirection(zokxVector3(y.x * sign, y.y * sign, y.z * sign));
  p.GetMotionEventState().damageDirectionSet = 1;
  return 1;
}

}  // namespace

int32_t kxPlayer::OnME_DAMAGEDIRC_SET_COORD(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  return SetDamageDirectionFromCoord(*this, *event, -1.0f);
}

int32_t kxPlayer::OnME_DAMAGEDIRC_SET_COORD_REV(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  return SetDamageDirectionFromCoord(*this, *event, 1.0f);
}

int32_t kxPlayer::OnME_DISPDIRC_REVERSE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_motionEvents.displayReverse = 1;
  m_motionEvents.turnRequest = 1;
  return 1;
}

int32_t kxPlayer::OnME_LOOK_ENEMY(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_LOOK_ENEMY);
  const kxPlayer* opponent = GetEnemy();
  if (opponent == nullptr) return 1;
  zokxVector3 axis;
  if (GetDuelAxis(axis)) {
    // Toward the opponent along the axis (which points from side 0 to 1).
    zokxVector3 d;
    zokxVector3::Sub(opponent->GetPositionRef(), d, GetPositionRef());
    const int32_t towardPositive = d.x * axis.x + d.y * axis.y >= 0.0f ? 1 : 0;
    SetDirectionOnDuelAxis(towardPositive, 0, 1);
  }
  UpdateFacing(1);
  return 1;
}

int32_t kxPlayer::OnME_ENEMY_DISPDIRC_REVERSE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_motionEvents.enemyDisplayReverse = 1;
  return 1;
}

int32_t kxPlayer::OnME_MOVEDIRC_RESET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  ResetMoveDirectionOnAxis(*event);
  return 1;
}

int32_t kxPlayer::OnME_ENEMY_MOVEDIRC_RESET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_ENEMY_MOVEDIRC_RESET);
  if (kxPlayer* opponent = GetEnemy()) opponent->ResetMoveDirectionOnAxis(*event);
  return 1;
}

void kxPlayer::ResetMoveDirectionOnAxis(const kxMotionEventRecord& event) {
  zokxVector3 axis;
  if (!GetDuelAxis(axis)) return;
  // Facing the positive way: on the ground the facing word 1, in the air a
  // model that is not flipped.
  const bool positive = GetGroundState() != kInAir ? GetFacing() == 1 : GetModelFlip() == 0;
  const bool plain = event.a0 == 0 ? positive : !positive;
  const float s = plain ? 1.0f : -1.0f;
  SetSubDirection(zokxVector3(axis.x * s, axis.y * s, axis.z * s));
}

// ---- Attack shapes ----

int32_t kxPlayer::OnME_ATKHIT_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  const int32_t number = (event->kind - 32) / 2;
  if (number < 0 || number > 4) return 1;
  if (m_attackOrder != nullptr) {
    m_attackOrder->ClearClashes();
    m_attackOrder->ClearFirstClashes();
  }
  if (kxMultiHitState* state = GetMultiHitState()) {
    int32_t count = 1, interval = 3;
    if (event->damage != nullptr) {
      std::memcpy(&count, reinterpret_cast<const uint8_t*>(event->damage) + 140, 4);
      std::memcpy(&interval, reinterpret_cast<const uint8_t*>(event->damage) + 144, 4);
    }
    if (count < 2) {
      count = 1;
      interval = 3;
    } else if (interval <= 0) {
      interval = 3;
    }
    // The elapsed frames of the action; the stance actions 0, 1, 2 and 11
    // take the linked owner's.
    const kxPlayerActionManager& actions = GetActionManager();
    const int32_t current = actions.GetCurrentId();
    int32_t elapsed = actions.GetFrameCounter().wholeFrames;
    if (current == 0 || current == 1 || current == 2 || current == 11) {
      const kxPlayer* owner = GetLinkedPlayer();
      elapsed = owner != nullptr ? owner->GetActionManager().GetFrameCounter().wholeFrames : 0;
    }
    const kxDuelManager* duel = kxGame::Get().owned.duelManager;
    const int32_t duelFrame = duel != nullptr ? duel->GetTimerManager().GetFrameCount() : 0;
    state->Start(count, interval, number, elapsed, duelFrame);
  }
  ResetMultiHit(0);
  GetAttackShapes().Enable(number);
  m_motionEvents.attackHitClosed = 0;
  Field name(event->text2);
  SetHitShapeGroup(0, event->damage, name.c_str());
  m_lastContactA = nullptr;
  m_lastContactB = nullptr;
  return 1;
}

int32_t kxPlayer::OnME_ATKHIT_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_motionEvents.attackHitClosed = 1;
  return 1;
}

int32_t kxPlayer::OnME_ATK_HIT_SIZE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  GetAttackShapeSize(0, &x, &y, &z);
  kxPlayerMotionEventState& s = m_motionEvents;
  s.attackSizeFrom.Set(x, y, z);
  s.attackSizeTo.Set(static_cast<float>(event->a0), static_cast<float>(event->a1), static_cast<float>(event->a2));
  s.attackSizeFrames = DisplayFrames(event->a3);
  s.attackSizeMode = event->mode;
  kxMotionEntry& e = m_moveData.m_atkHitSize;
  e.p0 = x, e.p1 = y, e.p2 = z;
  e.p3 = s.attackSizeTo.x, e.p4 = s.attackSizeTo.y, e.p5 = s.attackSizeTo.z;
  e.remaining = e.duration = TimerFrames(event->a3);
  e.flag = event->mode;
  return 1;
}

int32_t kxPlayer::OnME_ATK_HIT_HEIGHT(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  kxPlayerMotionEventState& s = m_motionEvents;
  s.attackHeightA = event->a0;
  s.attackHeightB = event->a1;
  s.attackHeightFrames = DisplayFrames(event->a2);
  kxMotionEntry& e = m_moveData.m_atkHitHeight;
  e.p0 = static_cast<float>(event->a0);
  e.p1 = static_cast<float>(event->a1);
  e.p2 = e.p1;
  e.remaining = e.duration = TimerFrames(event->a2);
  return 1;
}

int32_t kxPlayer::OnME_ATEMI_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  if (IsSupportFighter()) comboWork[0] = 0;
  SetHitShapeGroup(1, event->damage, "");
  counterStance = 1;
  return 1;
}

int32_t kxPlayer::OnME_ATEMI_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  counterStance = 0;
  ResetHitShapeGroup(1);
  return 1;
}

int32_t kxPlayer::OnME_BODHIT_SET_SIZE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  m_motionEvents.bodyHitSizeOverride = event->a0;
  const float size = static_cast<float>(event->a0);
  if (event->a1 == 1) SetBodyShapeSizeTo(size, size, size, "");
  return 1;
}

int32_t kxPlayer::OnME_BODHIT_RESET_SIZE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  m_motionEvents.bodyHitSizeOverride = -1;
  if (event->a1 == 1) ResetBodyShapeSize("");
  return 1;
}

int32_t kxPlayer::OnME_LANDHIT_BEGIN(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_moveData.m_landHit = 1;
  return 1;
}

int32_t kxPlayer::OnME_LANDHIT_END(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_moveData.m_landHit = 0;
  return 1;
}

int32_t kxPlayer::OnME_GUARDPOINTHIT_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_motionEvents.guardPointHit = 1;
  GetGuardPointShapes().EnableAll();
  return 1;
}

int32_t kxPlayer::OnME_GUARDPOINTHIT_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_motionEvents.guardPointHit = 0;
  ResetGuardPointShapes();
  return 1;
}

namespace {

void SetInvincibility(kxPlayer& p, int32_t* general, const kxMotionEventRecord& e, int32_t on) {
  if (p.IsSupportFighter()) return;
  Field text(e.text);
  kxPlayerMotionEventState& s = p.GetMotionEventState();
  if (text.Is("THROW"))
    s.throwInvincible = on;
  else if (text.Is("BLOW"))
    s.blowInvincible = on;
  else if (text.Is("SKILL"))
    s.skillInvincible = on;
  else
    *general = on;
}

}  // namespace

int32_t kxPlayer::OnME_INVINCIBLE_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  SetInvincibility(*this, &m_invincible, *event, 1);
  return 1;
}

int32_t kxPlayer::OnME_INVINCIBLE_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  SetInvincibility(*this, &m_invincible, *event, 0);
  return 1;
}

int32_t kxPlayer::OnME_SUPERARMOR_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  m_superArmor = 1;
  m_motionEvents.superArmorVariant = (event->requiredFlags >> 22) & 1u;
  return 1;
}

int32_t kxPlayer::OnME_SUPERARMOR_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_superArmor = 0;
  m_motionEvents.superArmorVariant = 0;
  return 1;
}

// ---- Placement of the opponent and of the fighter ----

int32_t kxPlayer::OnME_DOWN_ENEMY_AT_FOOTPOS(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_DOWN_ENEMY_AT_FOOTPOS);
  kxPlayer* opponent = GetEnemy();
  if (opponent == nullptr) return 1;
  zokxVector3 pelvis;
  if (opponent->GetCoordPosition(&pelvis, "pelvis")) opponent->Warp(pelvis, opponent->GetFacingTarget());
  opponent->ChangeAction(19, 0);
  return 1;
}

int32_t kxPlayer::OnME_ENEMY_DISP_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_ENEMY_DISP_ON);
  if (kxPlayer* opponent = GetEnemy()) opponent->Appear();
  return 1;
}

int32_t kxPlayer::OnME_ENEMY_DISP_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_ENEMY_DISP_OFF);
  if (kxPlayer* opponent = GetEnemy()) opponent->Disappear();
  return 1;
}

int32_t kxPlayer::OnME_ENEMY_MOVE_SELF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_ENEMY_MOVE_SELF);
  kxPlayer* opponent = GetEnemy();
  if (opponent == nullptr) return 1;
  opponent->SetPosition(GetPositionRef());
  opponent->SetGroundPosition(GetPositionRef());
  opponent->SetDirection(GetFacingTarget(), true);
  return 1;
}

int32_t kxPlayer::OnME_ENEMY_MOVE_ENEMY_FOOTPOS(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_ENEMY_MOVE_ENEMY_FOOTPOS);
  kxPlayer* opponent = GetEnemy();
  if (opponent == nullptr) return 1;
  zokxVector3 p = opponent->GetPositionRef();
  p.z = 0.0f;
  opponent->SetPosition(p);
  opponent->SetGroundPosition(p);
  if (event->a0 > 0) opponent->SetGroundState(kStanding);
  return 1;
}

int32_t kxPlayer::OnME_MOVE_CORRECT_T0_POS(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  zokxVector3 pelvis;
  if (GetCoordPosition(&pelvis, "pelvis")) {
    SetPosition(pelvis);
    SetGroundPosition(pelvis);
  }
  return 1;
}

int32_t kxPlayer::OnME_SET_ENEMY_POS_DIRC_BY_ANM(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_SET_ENEMY_POS_DIRC_BY_ANM);
  if (kxPlayer* opponent = GetEnemy()) opponent->ApplyRootPosition(1, 1);
  return 1;
}

int32_t kxPlayer::OnME_FORCE_MOVE_TO_CENTER(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_FORCE_MOVE_TO_CENTER);
  ResetToStageCentre(0);
  return 1;
}

int32_t kxPlayer::OnME_FORCE_MOVE_TO_CENTER_KEEP_STAND_DIST(const kxMotionEventRecord* event,
                                                            const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_FORCE_MOVE_TO_CENTER_KEEP_STAND_DIST);
  // The Stand styles keep their Stand's distance; the plain fighter has
  // none to keep.
  ResetToStageCentre(0);
  return 1;
}

int32_t kxPlayer::OnME_DOWN_LOOP_ENEMY(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_DOWN_LOOP_ENEMY);
  if (kxPlayer* opponent = GetEnemy()) opponent->ChangeAction(19, 0);
  return 1;
}

int32_t kxPlayer::OnME_ACT_FALL(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  SetGroundState(kInAir);
  ChangeAction(11, 0);
  m_motionEvents.turnRequest = 1;
  return 1;
}

// ---- The opponent's animation ----

namespace {

// "PL_ANM_" + the record's text; 0 when no animation has that name.
int32_t AnimationIdOf(const kxMotionEventRecord& e) {
  Field text(e.text);
  char name[48];
  std::snprintf(name, sizeof name, "PL_ANM_%s", text.c_str());
  return GetAnimationIdByName(name);
}

}  // namespace

int32_t kxPlayer::OnME_ENEMY_SET_ANIMATION(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  // The name is the fighter's own data: an unknown one leaves the event
  // pending at once.
  if (AnimationIdOf(*event) == 0) return 0;
  KX_DEFER_MOTION_EVENT(ME_ENEMY_SET_ANIMATION);
  kxPlayer* opponent = GetEnemy();
  if (opponent == nullptr) return 1;
  const int32_t start = event->a0 < 1 ? 0 : (event->a0 - 1) * 100;
  const int32_t end = event->a1 < 1 ? -1 : event->a1 * 100;
  opponent->PlayAnimationRange(AnimationIdOf(*event), start, end);
  opponent->SetAnmSpeedRate(event->value);
  return 1;
}

int32_t kxPlayer::OnME_ENEMY_DOUBLE_SET_ANIMATION(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  const int32_t id = AnimationIdOf(*event);
  if (id == 0) return 0;
  KX_DEFER_MOTION_EVENT(ME_ENEMY_DOUBLE_SET_ANIMATION);
  if (kxPlayer* opponent = GetEnemy()) {
    opponent->GetMotionEventState().doubleAnimation = id;
    opponent->GetMotionEventState().doubleSpeed = event->value;
  }
  return 1;
}

int32_t kxPlayer::OnME_ENEMY_DOUBLE_BEGIN(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_ENEMY_DOUBLE_BEGIN);
  if (kxPlayer* opponent = GetEnemy()) opponent->GetMotionEventState().doubleActive = 1;
  return 1;
}

int32_t kxPlayer::OnME_ENEMY_DOUBLE_END(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_ENEMY_DOUBLE_END);
  if (kxPlayer* opponent = GetEnemy()) opponent->GetMotionEventState().doubleActive = 0;
  return 1;
}

void kxPlayer::PlayAnimationRange(int32_t anmId, int32_t start, int32_t end) {
  if (!SetAnm(anmId, 1.0f, 1, start, 0, 0, 0)) return;
  kxGameObjDraw* model = GetModel();
  if (model == nullptr) return;
  // The model's own range in its units (1/3000 s, whatever the frame
  // rate): from the start to the given end, or the whole animation.
  model->loopStart = start;
  model->loopEnd = end < 0 ? 0 : end;
}

int32_t kxPlayer::OnME_ANM_SPEED_SET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  SetAnmSpeedRate(event->value);
  SetAnmSecondSpeedRate(event->value);
  return 1;
}

int32_t kxPlayer::OnME_ENEMY_ANM_SPEED_SET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_ENEMY_ANM_SPEED_SET);
  if (kxPlayer* opponent = GetEnemy()) {
    opponent->SetAnmSpeedRate(event->value);
    opponent->SetAnmSecondSpeedRate(event->value);
  }
  return 1;
}

int32_t kxPlayer::OnME_ANM_PARTICLE_SPEED_SET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  SetAnmSecondSpeedRate(event->value);
  return 1;
}

int32_t kxPlayer::OnME_ENEMY_ANM_PARTICLE_SPEED_SET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_ENEMY_ANM_PARTICLE_SPEED_SET);
  if (kxPlayer* opponent = GetEnemy()) opponent->SetAnmSecondSpeedRate(event->value);
  return 1;
}

// ---- Model ----

int32_t kxPlayer::OnME_DRAWOBJ_DISABLE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  Field part(event->text);
  HideModelPart(part.c_str(), nullptr);
  return 1;
}

int32_t kxPlayer::OnME_DRAWOBJ_ENABLE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  Field part(event->text);
  ShowModelPart(part.c_str(), nullptr);
  return 1;
}

int32_t kxPlayer::OnME_SCALE_CHANGE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  if (event->a0 <= 0) {
    SetModelScale(event->value);
    m_moveData.m_scaleChange.Clear();
    return 1;
  }
  kxMotionEntry& e = m_moveData.m_scaleChange;
  e.p0 = event->value;
  e.p1 = GetModelScale();
  e.remaining = e.duration = TimerFrames(event->a0);
  return 1;
}

int32_t kxPlayer::OnME_SCALE_CHANGE_RESET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_moveData.m_scaleChange.Clear();
  SetModelScale(scale);
  return 1;
}

int32_t kxPlayer::OnME_OPACITY_SET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  m_motionEvents.opacityRate = event->value;
  if (kxGameObjDraw* model = GetModel()) model->SetAlpha(event->value);
  return 1;
}

int32_t kxPlayer::OnME_OPACITY_RESET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_motionEvents.opacityRate = 1.0f;
  if (kxGameObjDraw* model = GetModel()) model->SetAlpha(1.0f);
  return 1;
}

int32_t kxPlayer::OnME_MODELSHAKE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  ShakeModelByName(*event);
  return 1;
}

int32_t kxPlayer::OnME_MODELSHAKE_ENEMY(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_MODELSHAKE_ENEMY);
  if (kxPlayer* opponent = GetEnemy()) opponent->ShakeModelByName(*event);
  return 1;
}

void kxPlayer::ShakeModelByName(const kxMotionEventRecord& event) {
  Field text(event.text);
  const int32_t kind = text.Is("SMALL") ? 0 : text.Is("MIDDLE") ? 1 : text.Is("LARGE") ? 2 : -1;
  if (kind >= 0) StartShake(kind, event.a0, event.value);
}

int32_t kxPlayer::OnME_RESET_ENEMY_DYNAMICS(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_RESET_ENEMY_DYNAMICS);
  if (kxPlayer* opponent = GetEnemy()) opponent->SnapModelToCoord();
  return 1;
}

int32_t kxPlayer::OnME_DYNAMICS_RESET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_modelSnapPending = 1;
  return 1;
}

namespace {

int32_t SetPlayRangeBound(kxPlayer& p, const kxMotionEventRecord& e, bool start) {
  kxGameObjDraw* model = p.GetModel();
  if (model == nullptr) return 1;
  const int32_t frames = DisplayFrames(e.a0);
  const int32_t first = start ? frames : model->GetLoopStartFrame();
  const int32_t last = start ? model->GetLoopEndFrame() : frames;
  model->SetLoopFrames(first, last, e.a1 == 0 ? 1 : 0);
  return 1;
}

}  // namespace

int32_t kxPlayer::OnME_MOTION_START_FRAME_SET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  return SetPlayRangeBound(*this, *event, true);
}

int32_t kxPlayer::OnME_MOTION_END_FRAME_SET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  return SetPlayRangeBound(*this, *event, false);
}

int32_t kxPlayer::OnME_PARTICLE_GENERATOR_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_PARTICLE_GENERATOR_ON);
  if (kxGameObjDraw* model = GetModel()) model->SetParticleSwitch(static_cast<uint32_t>(event->a0), 1);
  return 1;
}

int32_t kxPlayer::OnME_PARTICLE_GENERATOR_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_PARTICLE_GENERATOR_OFF);
  if (kxGameObjDraw* model = GetModel()) model->SetParticleSwitch(static_cast<uint32_t>(event->a0), 0);
  return 1;
}

int32_t kxPlayer::OnME_LIP_SYNC_ENABLE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_motionEvents.lipSyncBlocked = 0;
  return 1;
}

int32_t kxPlayer::OnME_LIP_SYNC_DISABLE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_motionEvents.lipSyncBlocked = 1;
  return 1;
}

// ---- Camera words ----

int32_t kxPlayer::OnME_ANMCAMERA_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_motionEvents.animationCamera = 1;
  return 1;
}

int32_t kxPlayer::OnME_ANMCAMERA_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_motionEvents.animationCamera = 0;
  return 1;
}

int32_t kxPlayer::OnME_ANMCAMERA_REVERSE_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_motionEvents.cameraReverse = 1;
  return 1;
}

int32_t kxPlayer::OnME_ANMCAMERA_REVERSE_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_motionEvents.cameraReverse = 0;
  return 1;
}

int32_t kxPlayer::OnME_SMASHCAMERA_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_motionEvents.smashCamera = 1;
  return 1;
}

int32_t kxPlayer::OnME_SMASHCAMERA_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_motionEvents.smashCamera = 0;
  return 1;
}

int32_t kxPlayer::OnME_SHAKE_CAMERA(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_SHAKE_CAMERA);
  ShakeCamera(event->a0, event->a1, event->a2 > 0 ? event->a2 : 0, 0.9f);
  return 1;
}

int32_t kxPlayer::OnME_SHAKE_CAMERA_STOP(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_SHAKE_CAMERA_STOP);
  StopCameraShake();
  return 1;
}

int32_t kxPlayer::OnME_COMBOCAMERA_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_motionEvents.comboCamera = 1;
  return 1;
}

int32_t kxPlayer::OnME_COMBOCAMERA_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_motionEvents.comboCamera = 0;
  return 1;
}

int32_t kxPlayer::OnME_RESET_CAMERA(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  kxPlayerMotionEventState& s = m_motionEvents;
  if (event->a0 >= 0 && event->a0 <= 3) s.cameraResetMode = event->a0;
  s.cameraResetFrames = event->a1 + 4;
  s.cameraResetValue = event->a2;
  s.cameraResetRate = event->value;
  s.cameraResetRequest = 1;
  return 1;
}

int32_t kxPlayer::OnME_CAMERA_INTERP_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  m_motionEvents.cameraInterpRate = event->value;
  return 1;
}

int32_t kxPlayer::OnME_CAMERA_INTERP_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_motionEvents.cameraInterpRate = -1.0f;
  return 1;
}

void kxPlayer::StopCameraShake() { ResetCameraShakes(); }

// ---- Stare and head look ----

int32_t kxPlayer::OnME_STARE_FACE_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_headLook.headLookOn = 1;
  return 1;
}

int32_t kxPlayer::OnME_STARE_FACE_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_headLook.headLookOn = 0;
  return 1;
}

int32_t kxPlayer::OnME_STARE_EYE_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_headLook.eyeLookOn = 1;
  return 1;
}

int32_t kxPlayer::OnME_STARE_EYE_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_headLook.eyeLookOn = 0;
  return 1;
}

namespace {

void SetLimits(float* high, float* low, const kxMotionEventRecord& e) {
  *high = static_cast<float>(e.a1);
  *low = static_cast<float>(-e.a0);
}

}  // namespace

int32_t kxPlayer::OnME_STARE_FACE_V(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  SetLimits(&m_headLook.headPitchMax, &m_headLook.headPitchMin, *event);
  return 1;
}

int32_t kxPlayer::OnME_STARE_FACE_H(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  SetLimits(&m_headLook.headYawMax, &m_headLook.headYawMin, *event);
  return 1;
}

int32_t kxPlayer::OnME_STARE_FACE_R(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  SetLimits(&m_headLook.headRollAtYawMax, &m_headLook.headRollAtYawMin, *event);
  return 1;
}

int32_t kxPlayer::OnME_STARE_EYE_V(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  SetLimits(&m_headLook.eyePitchMax, &m_headLook.eyePitchMin, *event);
  return 1;
}

int32_t kxPlayer::OnME_STARE_EYE_H(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  SetLimits(&m_headLook.eyeYawMax, &m_headLook.eyeYawMin, *event);
  return 1;
}

int32_t kxPlayer::OnME_STARE_TARGET_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  m_headLook.flag = event->a0 == 1 ? 1 : 0;
  return 1;
}

int32_t kxPlayer::OnME_STARE_TARGET_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_headLook.flag = 0;
  return 1;
}

// ---- Mirror ----

void kxPlayer::SetMirrorFromEvent(int32_t on) {
  m_motionEvents.mirror = on;
  if (on != 0) {
    UpdateFacing(1);
  } else {
    SetMirrorMode(0);
  }
}

int32_t kxPlayer::OnME_MIRROR_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  SetMirrorFromEvent(1);
  return 1;
}

int32_t kxPlayer::OnME_MIRROR_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  SetMirrorFromEvent(0);
  return 1;
}

int32_t kxPlayer::OnME_ENEMY_MIRROR_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_ENEMY_MIRROR_ON);
  if (kxPlayer* opponent = GetEnemy()) opponent->SetMirrorFromEvent(1);
  return 1;
}

int32_t kxPlayer::OnME_ENEMY_MIRROR_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_ENEMY_MIRROR_OFF);
  if (kxPlayer* opponent = GetEnemy()) opponent->SetMirrorFromEvent(0);
  return 1;
}

namespace {

void FollowMirror(kxPlayer& p, bool same) {
  p.UpdateFacing(1);
  kxPlayer* opponent = p.GetEnemy();
  if (opponent == nullptr) return;
  const int32_t flip = p.GetModelFlip();
  opponent->SetMirrorMode(same ? flip : (flip != 0 ? 0 : 1));
  const zokxVector3& d = p.GetFacingTarget();
  const float s = same ? 1.0f : -1.0f;
  opponent->SetDirection(zokxVector3(d.x * s, d.y * s, d.z * s), true);
}

}  // namespace

int32_t kxPlayer::OnME_FOLLOW_ENEMY_MIRROR_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_FOLLOW_ENEMY_MIRROR_ON);
  FollowMirror(*this, true);
  return 1;
}

int32_t kxPlayer::OnME_FOLLOW_ENEMY_MIRROR_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_FOLLOW_ENEMY_MIRROR_OFF);
  FollowMirror(*this, false);
  return 1;
}

// ---- Plain words ----

int32_t kxPlayer::OnME_LAND_STIFF_SET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  SetLandingStiffness(event->a0, event->a1);
  return 1;
}

int32_t kxPlayer::OnME_CHECK_CONDITION(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  uint32_t flags = GetEventCondition();
  GetConditionFlags(&flags);
  SetEventCondition(flags);
  return 1;
}

int32_t kxPlayer::OnME_DISABLE_COMBO_LAST_SE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_motionEvents.lastHitSound = 0;
  return 1;
}

int32_t kxPlayer::OnME_FOOT_SE_AUTO_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_motionEvents.footstepAuto = 0;
  return 1;
}

int32_t kxPlayer::OnME_FOOT_SE_AUTO_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  m_motionEvents.footstepAuto = 1;
  return 1;
}

int32_t kxPlayer::OnME_CTRL_STOP_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  QueueDelayedCall20(event->a0, 0);
  return 1;
}

int32_t kxPlayer::OnME_CTRL_STOP_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  QueueDelayedCancelCtrlStop();
  return 1;
}

int32_t kxPlayer::OnME_ENEMY_DYNAMICS_CTRL_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  QueueDelayedEnemyDynamicsCtrlOn();
  return 1;
}

int32_t kxPlayer::OnME_ENEMY_DYNAMICS_CTRL_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  QueueDelayedEnemyDynamicsCtrlOff();
  return 1;
}

int32_t kxPlayer::OnME_DISP_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_DISP_ON);
  Appear();
  return 1;
}

int32_t kxPlayer::OnME_DISP_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_DISP_OFF);
  Disappear();
  return 1;
}

// The direct-damage kinds are the attack scan's (RunDirectDamageEvents):
// the main dispatch leaves them pending. Both sides at once are not part
// of the scan.
int32_t kxPlayer::OnME_DAMAGE_SET_DIRECT_BOTH(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  return 0;
}

// ---- Accepted and ignored ----

#define KX_DEFINE_ACCEPTED_MOTION_EVENT(kind, name)                                               \
  int32_t kxPlayer::On##name(const kxMotionEventRecord* event, const kxMotionEventRecord* next) { \
    (void)event, (void)next;                                                                      \
    return 1;                                                                                     \
  }
KX_PLAYER_MOTION_EVENT_ACCEPTED(KX_DEFINE_ACCEPTED_MOTION_EVENT)
#undef KX_DEFINE_ACCEPTED_MOTION_EVENT

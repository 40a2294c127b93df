// The fighter turns its head and eyes toward the linked player: every
// in-between frame the target is taken from that player's head, the angle
// from the head's facing to the target decides whether the head turns (with
// a band between starting and stopping so that it does not flicker at the
// edge), and the three bone controllers move part of the way toward the
// rotations the limits allow. The side vector of the movement is here too.

#include "battle/player/kxplayer/kxplayerheadlook.h"

#include <algorithm>
#include <cmath>

#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "zokxsystem.h"

namespace {

constexpr float kEpsilon = 1.1920929e-7f;
constexpr double kUnitsPerRadian = 10430.37806021874;
constexpr float kDegreesPerUnit = 0.0054931640625f;
constexpr float kLookStart = 120.0f;
constexpr float kLookStop = 150.0f;
constexpr float kHeadFollow = 0.333f;
constexpr float kEyeFollow = 0.75f;
// The bone controllers: the two eyes bound first, the head third.
constexpr int32_t kEyeLeft = 0, kEyeRight = 1, kHead = 2;

int32_t FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr ? static_cast<int32_t>(system->GetFrameRate()) : 0;
  return rate > 0 ? rate : 30;
}

// The way a bone faces: the model's own forward, which the model matrix
// turns onto the fighter's direction (see ComputeModelMatrixAt), carried
// by the bone's rotation.
zokxVector3 BoneFacing(const zokxMatrix44& m) {
  const zokxVector3 y = m.GetAxisY();
  return zokxVector3(-y.x, -y.y, -y.z);
}

float AngleBetween(const zokxVector3& a, const zokxVector3& b) {
  const float cosine = std::clamp(zokxVector3::Dot(a, b), -1.0f, 1.0f);
  return kxLookAngleDegrees(std::acos(cosine));
}

}  // namespace

float kxLookAngleDegrees(float radians) {
  return static_cast<float>(std::lround(static_cast<double>(radians) * kUnitsPerRadian)) * kDegreesPerUnit;
}

int32_t kxNextLookingState(int32_t looking, float yaw) {
  if (looking != 0) return yaw > kLookStop || yaw < -kLookStop ? 0 : 1;
  return yaw > -kLookStart && yaw < kLookStart ? 1 : 0;
}

void kxComputeHeadLook(const kxHeadLookState& s, float yaw, float pitch, bool mirrored, zokxVector3* head,
                       zokxVector3* eye) {
  zokxVector3 h(0.0f, 0.0f, 0.0f);
  float weightedPitch = 0.0f;
  if (s.isLooking != 0) {
    const float range = s.headYawMax - s.headYawMin;
    const float clampedYaw = std::clamp(yaw, std::min(s.headYawMin, s.headYawMax), s.headYawMax);
    float roll = 0.5f * (s.headRollAtYawMin + s.headRollAtYawMax);
    if (range > kEpsilon) {
      const float t = (s.headYawMax - clampedYaw) / range;
      weightedPitch = pitch * (1.0f - std::fabs(0.5f - t));
      roll = s.headRollAtYawMax + (s.headRollAtYawMin - s.headRollAtYawMax) * t;
    }
    const float clampedPitch = std::clamp(weightedPitch, std::min(s.headPitchMin, s.headPitchMax), s.headPitchMax);
    h.Set(mirrored ? -clampedYaw : clampedYaw, roll, mirrored ? -clampedPitch : clampedPitch);
  }
  // The eyes make up what the head leaves of the angles toward the target.
  const float targetYaw = mirrored ? -yaw : yaw;
  const float targetPitch = mirrored ? -weightedPitch : weightedPitch;
  const float eyePitch = std::clamp(targetPitch - h.z, std::min(s.eyePitchMin, s.eyePitchMax), s.eyePitchMax);
  const float eyeYaw = std::clamp(targetYaw - h.x, std::min(s.eyeYawMin, s.eyeYawMax), s.eyeYawMax);
  if (head != nullptr) *head = h;
  if (eye != nullptr) eye->Set(0.0f, eyePitch, eyeYaw);
}

float kxPlayer::MeasureLookYaw(const zokxMatrix44& head, const zokxVector3& target) const {
  const zokxVector3 f = BoneFacing(head);
  const zokxVector3 origin = head.GetTranslation();
  zokxVector3 facing(f.x, f.y, 0.0f);
  zokxVector3 toward(target.x - origin.x, target.y - origin.y, 0.0f);
  if (facing.LengthSquared() <= kEpsilon || toward.LengthSquared() <= kEpsilon) return 0.0f;
  facing.Normalize();
  toward.Normalize();
  float yaw = AngleBetween(facing, toward);
  // Positive when the target lies to the left of the head (counter-
  // clockwise seen from above).
  if (facing.x * toward.y - facing.y * toward.x < 0.0f) yaw = -yaw;
  return GetModelFlip() != 0 ? -yaw : yaw;
}

void kxPlayer::UpdateLookTarget() {
  kxPlayer* linked = GetLinkedPlayer();
  if (linked == nullptr) return;
  // A Stand out on the stage is looked at instead of its user.
  if (IsKindOf<kxPlayer_StandStyle>(linked) != nullptr && linked->m_styleStateWord == 1) {
    kxPlayer* stand = linked->GetStand();
    if (stand != nullptr && stand->GetModel() != nullptr && stand->GetModel()->visible == 1) linked = stand;
  }
  kxLookAtVolume volume;
  if (linked->GetLookAtVolume(&volume)) {
    m_headLook.target = volume.upper;
    return;
  }
  if (linked->m_headFound != 0) {
    m_headLook.target = linked->m_headPos;
    return;
  }
  zokxVector3 head;
  if (linked->GetCoordPosition(&head, "head")) m_headLook.target = head;
}

void kxPlayer::CtrlHeadLook() {
  kxCoordLookAtParam* head = GetLookAtParam(kHead);
  kxCoordLookAtParam* eyes[2] = {GetLookAtParam(kEyeLeft), GetLookAtParam(kEyeRight)};
  head->Update();
  for (kxCoordLookAtParam* e : eyes) e->Update();
  kxHeadLookState& s = m_headLook;
  zokxMatrix44 headMatrix;
  if ((s.headLookOn == 0 && s.eyeLookOn == 0) || GetModel() == nullptr) {
    head->Reset();
    for (kxCoordLookAtParam* e : eyes) e->Reset();
    return;
  }
  GetModel()->Refresh();
  if (!head->GetCoordMatrix(&headMatrix)) {
    // Without a head bone there is nothing to measure from.
    for (kxCoordLookAtParam* e : eyes) e->Reset();
    return;
  }
  const float yaw = MeasureLookYaw(headMatrix, s.target);
  s.isLooking = kxNextLookingState(s.isLooking, yaw);

  float pitch = 0.0f;
  if (s.isLooking != 0) {
    // The pitch in the frame turned toward the target: the head's facing
    // keeps its slope and takes the target's horizontal direction.
    const zokxVector3 origin = headMatrix.GetTranslation();
    zokxVector3 d(s.target.x - origin.x, s.target.y - origin.y, s.target.z - origin.z);
    const zokxVector3 f = BoneFacing(headMatrix);
    const float flat = std::sqrt(f.x * f.x + f.y * f.y);
    zokxVector3 h(d.x, d.y, 0.0f);
    if (d.LengthSquared() > kEpsilon && h.LengthSquared() > kEpsilon && flat + std::fabs(f.z) > kEpsilon) {
      h.Normalize();
      zokxVector3 turned(h.x * flat, h.y * flat, f.z);
      turned.Normalize();
      d.Normalize();
      pitch = AngleBetween(turned, d);
      if (d.z < turned.z) pitch = -pitch;
    }
  }
  zokxVector3 headRotation, eyeRotation;
  kxComputeHeadLook(s, yaw, pitch, GetModelFlip() != 0, &headRotation, &eyeRotation);

  // Part of the way each frame, held over a thirtieth of a second.
  const float hold = static_cast<float>(FrameRate() / 30);
  auto follow = [hold](kxCoordLookAtParam* c, const zokxVector3& to, float part) {
    zokxVector3& a = c->targetAngles;
    a.Set(a.x + (to.x - a.x) * part, a.y + (to.y - a.y) * part, a.z + (to.z - a.z) * part);
    c->duration = hold;
  };
  if (s.headLookOn != 0)
    follow(head, headRotation, kHeadFollow);
  else
    head->Reset();
  for (kxCoordLookAtParam* e : eyes) {
    if (s.eyeLookOn != 0)
      follow(e, eyeRotation, kEyeFollow);
    else
      e->Reset();
  }
}

zokxVector3 kxPlayer::GetSideVector(float length) const {
  // The horizontal part of this frame's movement stands for the velocity.
  const zokxVector3& v = GetMovement().displacement;
  zokxVector3 h(v.x, v.y, 0.0f);
  if (h.Length() <= kEpsilon) return zokxVector3(0.0f, 0.0f, 0.0f);
  h.Normalize();
  const zokxVector3& up = GetUp();
  // Facing side 1 turns to the left of the movement, side 0 to the right.
  zokxVector3 side = m_facing != 0
                         ? zokxVector3(up.y * h.z - up.z * h.y, up.z * h.x - up.x * h.z, up.x * h.y - up.y * h.x)
                         : zokxVector3(h.y * up.z - h.z * up.y, h.z * up.x - h.x * up.z, h.x * up.y - h.y * up.x);
  return zokxVector3(side.x * length, side.y * length, side.z * length);
}

#include "battle/player/kxcharacter_base/kxcharacterbase.h"

#include <cmath>
#include <cstring>

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxdueltimermanager.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "kxcmnutil.h"
#include "math/kxcollisioncontact.h"
#include "sound/kxsndevent.h"
#include "zokxrandom.h"
#include "zokxsystem.h"

KX_IMPLEMENT_TYPEINFO(kxCharacterBase, "kxCharacterBase", kxGameActor);

namespace {

// 65536 / 360 and 2 pi / 65536: degrees to 16-bit angle units and back to
// radians.
constexpr float kUnitsPerDegree = 182.04445f;
constexpr float kRadiansPerUnit = 9.58738e-5f;
// 32768 / pi.
constexpr float kUnitsPerRadian = 10430.378f;

int32_t RoundHalfAway(float v) { return static_cast<int32_t>(std::round(v)); }

zokxVector3 Cross(const zokxVector3& a, const zokxVector3& b) {
  return zokxVector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

int32_t FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr ? system->GetFrameRate() : 0;
  return rate > 0 ? rate : 30;
}

struct CollisionMasks {
  kxCollisionGroupSet masks[kxCharacterBase::kCollisionMaskCount];
  CollisionMasks() {
    const int32_t bits[kxCharacterBase::kCollisionMaskCount][3] = {
        {4, 5, -1}, {9, 10, -1}, {68, 69, -1}, {71, 72, -1}, {64, 65, 66}, {19, 20, -1},
    };
    for (int32_t i = 0; i < kxCharacterBase::kCollisionMaskCount; ++i)
      for (int32_t bit : bits[i]) masks[i].Set(bit);
  }
};

}  // namespace

kxCharacterBase::kxCharacterBase(kxCharacterManager& manager)
    : kxGameActor(manager),
      manager_(manager),
      randomState_(static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(zokxClockSeed())))) {
  SaveFrameStartTransform();
  for (int32_t& state : eventStates_) state = 1;
  lock_.Enable();
}

void kxCharacterBase::SaveFrameStartTransform() {
  previousVectors_[0] = groundPosition_;
  previousVectors_[1] = up_;
  previousVectors_[2] = facingTarget_;
  previousVectors_[3] = facingShown_;
  previousVectors_[4] = moveDirection_;
  savedMovement_ = movement_;
}

void kxCharacterBase::SaveSnapshot(int32_t i) {
  kxCharacterSnapshot& s = snapshots_[i & 1];
  s.position = GetPositionRef();
  s.vectors[0] = groundPosition_;
  s.vectors[1] = up_;
  s.vectors[2] = facingTarget_;
  s.vectors[3] = facingShown_;
  s.vectors[4] = moveDirection_;
  s.movement = movement_;
}

void kxCharacterBase::RestoreSnapshot(int32_t i) {
  const kxCharacterSnapshot& s = snapshots_[i & 1];
  SetPosition(s.position);
  groundPosition_ = s.vectors[0];
  up_ = s.vectors[1];
  facingTarget_ = s.vectors[2];
  facingShown_ = s.vectors[3];
  moveDirection_ = s.vectors[4];
  movement_ = s.movement;
}

kxCharacterBase::~kxCharacterBase() {
  // The sound events of its animations end with it: a set that kept this
  // character as owner would read it after it is gone.
  DetachCharacterEvents(static_cast<const kxCharacterBase*>(this));
  SetPrivateMotionRow(kxMotionRow());  // frees the private row's events
  for (kxMotionSet& set : motionSets_) FreeMotionRows(set.rows, set.rowCount);
}

// ---- Queries of the character's tables.

void kxCharacterBase::GetOwnerPosition(zokxVector3* out) const {
  if (out != nullptr) *out = GetPositionRef();
}

const char* kxCharacterBase::GetCharaCode() const { return ::GetCharaCode(charaId_); }

const char* kxCharacterBase::GetCharaRowCode() const { return GetCharaMotionCode(charaId_); }

const char* kxCharacterBase::GetCharaCodeWithColour() const { return GetCharaModelCode(charaId_, costumeIndex_); }

const kxPlayerParamRow* kxCharacterBase::GetCharaParam() const { return GetDuelPlayerParam(charaId_); }

float kxCharacterBase::GetBodyHeight() const {
  const kxPlayerParamRow* row = GetCharaParam();
  return row != nullptr ? static_cast<float>(kxParamRowInt(row, 156)) : 0.0f;
}

float kxCharacterBase::GetCentreHeight() const {
  const kxPlayerParamRow* row = GetCharaParam();
  return row != nullptr ? static_cast<float>(kxParamRowInt(row, 160)) : 0.0f;
}

float kxCharacterBase::GetParamWidth() const {
  const kxPlayerParamRow* row = GetCharaParam();
  return row != nullptr ? static_cast<float>(row->bodyHitSize) : 0.0f;
}

float kxCharacterBase::GetParamF388() const {
  const kxPlayerParamRow* row = GetCharaParam();
  return row != nullptr ? static_cast<float>(kxParamRowInt(row, 388)) : 0.0f;
}

float kxCharacterBase::GetParamF392() const {
  const kxPlayerParamRow* row = GetCharaParam();
  return row != nullptr ? static_cast<float>(kxParamRowInt(row, 392)) : 0.0f;
}

float kxCharacterBase::GetParamFlag() const {
  const kxPlayerParamRow* row = GetCharaParam();
  return row != nullptr ? static_cast<float>(kxParamRowInt(row, 396)) : 0.0f;
}

float kxCharacterBase::GetParamF400() const {
  const kxPlayerParamRow* row = GetCharaParam();
  return row != nullptr ? static_cast<float>(kxParamRowInt(row, 400)) : 0.0f;
}

float kxCharacterBase::GetParamWord404() const {
  const kxPlayerParamRow* row = GetCharaParam();
  return row != nullptr ? kxParamRowFloat(row, 404) : 0.0f;
}

bool kxCharacterBase::GetParamPair408(int32_t* a, int32_t* b) const {
  const kxPlayerParamRow* row = GetCharaParam();
  if (row == nullptr) return false;
  if (a != nullptr) *a = kxParamRowInt(row, 408);
  if (b != nullptr) *b = kxParamRowInt(row, 412);
  return true;
}

bool kxCharacterBase::GetParamPair416(int32_t* a, int32_t* b) const {
  const kxPlayerParamRow* row = GetCharaParam();
  if (row == nullptr) return false;
  if (a != nullptr) *a = kxParamRowInt(row, 416);
  if (b != nullptr) *b = kxParamRowInt(row, 420);
  return true;
}

bool kxCharacterBase::GetLinkedObjectPosition(zokxVector3* out) const {
  const kxGameActor* actor = IsKindOf<kxGameActor>(manager_.Find(static_cast<uint32_t>(linkedObjectId_)));
  if (actor == nullptr) return false;
  if (out != nullptr) *out = actor->GetPositionRef();
  return true;
}

// ---- Random generator.

uint32_t kxCharacterBase::Rand() {
  randomState_ = randomState_ * 214013u + 2531011u;
  return static_cast<uint32_t>(randomState_ >> 16);
}

uint32_t kxCharacterBase::RandMod(uint32_t n) {
  // The draw is taken either way, so a bound of 0 (which would divide by
  // zero) keeps the sequence in step and answers 0.
  const uint32_t r = Rand();
  return n != 0 ? r % n : 0u;
}

float kxCharacterBase::RandUnit() {
  const uint32_t bits = (Rand() >> 9) | 0x3F800000u;
  float f = 0.0f;
  std::memcpy(&f, &bits, sizeof f);
  return f - 1.0f;
}

float kxCharacterBase::RandSigned(float range) { return RandUnit() * 2.0f * range - range; }

void kxCharacterBase::SeedAllCharacters(int32_t seed) {
  const kxCharacterManager* manager = kxGame::Get().owned.characterManager;
  if (manager == nullptr) return;
  // The map runs in id order, so both peers seed the same characters alike.
  for (const auto& entry : manager->GetObjects()) {
    kxCharacterBase* character = IsKindOf<kxCharacterBase>(entry.second);
    if (character == nullptr) continue;
    character->randomState_ = static_cast<uint64_t>(static_cast<int64_t>(seed));
    character->seededWord_ = 1;
  }
}

// ---- Collision dispatch.

const kxCollisionGroupSet* kxCharacterBase::GetCollisionGroupMasks() {
  // Built on first use; the language makes that safe when two control
  // threads get here at once.
  static const CollisionMasks masks;
  return masks.masks;
}

void kxCharacterBase::OnCollision(kxCollisionContact* contact) {
  if (contact == nullptr) return;
  const kxCollisionGroupSet* masks = GetCollisionGroupMasks();
  const kxCollisionGroupSet& groups = contact->otherGroups;
  if (groups.Intersects(masks[2])) OnCollisionReaction3(contact);
  if (groups.Intersects(masks[1])) OnCollisionReaction1(contact);
  if (groups.Intersects(masks[0])) OnCollisionReaction0(contact);
  if (groups.Intersects(masks[4])) OnCollisionReaction2(contact);
}

float kxCharacterBase::GetTimeScale() const { return GetSpeedRate() * kxDuelSpeedRate; }

// ---- Directions and the model matrix.

void kxCharacterBase::SetDirection(const zokxVector3& v, bool alsoShown) {
  if (active_ == 0) return;
  const float length = v.Length();
  if (!(length > 0.0f)) return;
  facingTarget_.Set(v.x / length, v.y / length, v.z / length);
  if (alsoShown) facingShown_ = facingTarget_;
}

void kxCharacterBase::SetSubDirection(const zokxVector3& v) {
  if (active_ != 0) moveDirection_ = v;
}

void kxCharacterBase::TurnAround() {
  if (active_ == 0) return;
  SetDirection(facingTarget_.Negate(), true);
}

void kxCharacterBase::UpdateTurn() {
  const float d = zokxVector3::Dot(facingShown_, facingTarget_);
  if (d > 0.9998f) {
    facingShown_ = facingTarget_;
    return;
  }
  float factor = 2.0f;
  if (d > 0.999f) {
    factor = 0.25f;
  } else if (d > 0.99f) {
    factor = 1.0f / 3.0f;
  } else if (d > 0.9f) {
    factor = 0.5f;
  } else if (d >= -0.9f) {
    factor = 1.0f;
  }
  const int32_t units = RoundHalfAway(turnRate_ * factor * kUnitsPerDegree);
  // Facings that are opposite, or so nearly opposite that their cross
  // product vanishes, turn about the fallback axis: a zero axis would leave
  // the facing where it is, a tiny one out of the horizontal plane.
  zokxVector3 axis = Cross(facingShown_, facingTarget_);
  if (axis.LengthSquared() <= 1e-6f) axis = turnFallbackAxis_;
  if (!NormalizeIfLong(axis)) return;
  zokxMatrix44 rotation;
  zokxMatrix44::RotationAxis(rotation, axis, static_cast<float>(units) * kRadiansPerUnit);
  zokxVector3 turned;
  zokxMatrix44::TransformVector(rotation, turned, facingShown_);
  NormalizeIfLong(turned);
  facingShown_ = turned;
}

int32_t kxCharacterBase::GetYaw(const zokxVector3& direction) const {
  zokxVector3 v;
  zokxMatrix44::TransformVector(yawReference_, v, direction);
  return RoundHalfAway(std::atan2(v.y, v.x) * kUnitsPerRadian);
}

void kxCharacterBase::AlignToUp(zokxMatrix44* out, const zokxVector3& up) {
  if (out != nullptr) RotationFromZ(*out, up);
}

void kxCharacterBase::BuildUpRotation(zokxMatrix44* out, const zokxVector3& up, const zokxMatrix44& rotation) {
  if (out == nullptr) return;
  zokxMatrix44 align;
  AlignToUp(&align, up);
  zokxMatrix44::Multiply(align, *out, rotation);
}

void kxCharacterBase::ComputeModelMatrixAt(const zokxVector3& position, const zokxVector3& direction,
                                           const zokxVector3& up, zokxMatrix44* out) const {
  if (out == nullptr) return;
  // The model faces its own y axis: a quarter turn more than the yaw.
  const uint32_t units = static_cast<uint32_t>(GetYaw(direction) + 0x4000) & 0xFFFFu;
  zokxMatrix44 yaw;
  zokxMatrix44::RotationZ(yaw, static_cast<float>(units) * kRadiansPerUnit);
  zokxMatrix44 m;
  BuildUpRotation(&m, up, yaw);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m.m[r][c] *= modelScale_;
  m.m[0][3] = position.x;
  m.m[1][3] = position.y;
  m.m[2][3] = position.z;
  *out = m;
}

void kxCharacterBase::ComputeModelMatrix(zokxMatrix44* out) const {
  ComputeModelMatrixAt(GetPositionRef(), facingShown_, up_, out);
}

void kxCharacterBase::GetDownAxis(zokxVector3* out) const {
  if (out == nullptr) return;
  out->Set(-modelMatrix_.m[0][1], -modelMatrix_.m[1][1], -modelMatrix_.m[2][1]);
  NormalizeIfLong(*out);
}

void kxCharacterBase::GetForwardAxis(zokxVector3* out) const {
  if (out == nullptr) return;
  out->Set(modelMatrix_.m[0][2], modelMatrix_.m[1][2], modelMatrix_.m[2][2]);
  NormalizeIfLong(*out);
}

void kxCharacterBase::SetGroundNormal(const zokxVector3& n) {
  groundNormal_ = n;
  turnFallbackAxis_ = n;
}

void kxCharacterBase::ResetGroundNormal() { SetGroundNormal(zokxVector3(0.0f, 0.0f, 1.0f)); }

// ---- Shake.

bool kxCharacterBase::StartShake(int32_t kind, int32_t frames, float exponent) {
  if (frames <= 0) return false;
  static const float kHalfRanges[4] = {5.0f, 8.0f, 12.0f, 1.5f};
  const float h = kind >= 0 && kind < 4 ? kHalfRanges[kind] : 0.0f;
  // The frames count at 30 per second.
  const int32_t displayFrames =
      static_cast<int32_t>(static_cast<float>(FrameRate()) * static_cast<float>(frames) * (1.0f / 30.0f));
  shake_.totalFrames = displayFrames;
  shake_.remainingFrames = displayFrames;
  shake_.exponent = exponent;
  shake_.highOffset.Set(h, h, 0.0f);
  shake_.lowOffset.Set(-h, -h, 0.0f);
  return true;
}

bool kxCharacterBase::StopShake() {
  shake_.totalFrames = 0;
  shake_.remainingFrames = 0;
  shake_.exponent = 1.2f;
  shake_.lowOffset.Set(0.0f, 0.0f, 0.0f);
  shake_.highOffset.Set(0.0f, 0.0f, 0.0f);
  return true;
}

zokxVector3* kxCharacterBase::ComputeShakeOffset(zokxVector3* out) {
  if (out == nullptr) return out;
  out->Set(0.0f, 0.0f, 0.0f);
  if (shake_.remainingFrames < 0 || shake_.totalFrames <= 0) return out;
  const float ratio = static_cast<float>(shake_.remainingFrames) / static_cast<float>(shake_.totalFrames);
  const float c = std::pow(ratio, std::exp(shake_.exponent));
  const zokxVector3 low(shake_.lowOffset.x * c, shake_.lowOffset.y * c, shake_.lowOffset.z * c);
  const zokxVector3 high(shake_.highOffset.x * c, shake_.highOffset.y * c, shake_.highOffset.z * c);
  // Three draws in the order x, y, z.
  const float x = low.x + RandSigned(0.5f) * (high.x - low.x);
  const float y = low.y + RandSigned(0.5f) * (high.y - low.y);
  const float z = low.z + RandSigned(0.5f) * (high.z - low.z);
  out->Set(x, y, z);
  if (!IsModelFlipped()) out->x = -out->x;
  return out;
}

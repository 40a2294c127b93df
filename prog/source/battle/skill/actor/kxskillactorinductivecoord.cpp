#include "battle/skill/actor/kxskillactorinductivecoord.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "battle/player/kxplayer.h"
#include "battle/skill/actor/kxskillactorfactory.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillactorservices.h"
#include "battle/skill/kxskilldefinition.h"
#include "battle/skill/kxskilldraw.h"
#include "cmn/kxgame.h"
#include "kxkernelmemory.h"
#include "model/zokxtransformnode.h"

namespace {

constexpr float kLengthThreshold = 1.1920929e-7f;
constexpr double kTwoPi = 6.283185307179586;
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;
constexpr int32_t kParamReturnFrameCount = 31;
constexpr int32_t kEventFrameElapsed = 0;
constexpr int32_t kTargetOwner = 2;

zokxVector3 Sub(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x - b.x, a.y - b.y, a.z - b.z); }
zokxVector3 Scale(const zokxVector3& a, float s) { return zokxVector3(a.x * s, a.y * s, a.z * s); }
zokxVector3 Add(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x + b.x, a.y + b.y, a.z + b.z); }
zokxVector3 Unit(zokxVector3 v) {
  v.Normalize();
  return v;
}

// Degrees rounded to 1/65536 of a turn.
float QuantisedDegrees(float degrees) {
  return static_cast<float>(std::round(static_cast<double>(degrees) * (65536.0 / 360.0)) * (360.0 / 65536.0));
}

// Radians rounded to 1/65536 of a turn.
float QuantisedRadians(double radians) {
  return static_cast<float>(std::round(radians * (65536.0 / kTwoPi)) * (kTwoPi / 65536.0));
}

// The angle in degrees between a unit vector and a unit axis, signed by
// which side of `sideAxis` the turn lies; 0 when the vector has no part
// across `along` or the turn has no axis.
float SignedAngle(const zokxVector3& d, const zokxVector3& removed, const zokxVector3& from,
                  const zokxVector3& sideAxis, bool strict) {
  zokxVector3 v = Sub(d, Scale(removed, zokxVector3::Dot(d, removed)));
  const bool longEnough = strict ? v.LengthSquared() > kLengthThreshold : v.LengthSquared() >= kLengthThreshold;
  if (!longEnough) return 0.0f;
  v = Unit(v);
  zokxVector3 c;
  zokxVector3::Cross(from, c, v);
  const bool turns = strict ? c.LengthSquared() > kLengthThreshold : c.LengthSquared() >= kLengthThreshold;
  if (!turns) return 0.0f;
  c = Unit(c);
  float angle = QuantisedDegrees(std::acos(std::clamp(zokxVector3::Dot(v, from), -1.0f, 1.0f)) * kRadiansToDegrees);
  if (zokxVector3::Dot(c, sideAxis) < 0.0f) angle = -angle;
  return angle;
}

kxSkillActor* CreateInductiveCoord() { return kxNew<kxSkillActorInductiveCoord>(); }

}  // namespace

void kxRegisterInductiveCoordActor(kxSkillActorFactory& factory) { factory.Register(17, &CreateInductiveCoord); }

void kxRotateCoord(zokxTransformNode* node, const zokxVector3& degrees) {
  if (node == nullptr) return;
  zokxMatrix44 turn;
  zokxMatrix44::RotationYZX(turn, degrees.y * kDegreesToRadians, degrees.z * kDegreesToRadians,
                            degrees.x * kDegreesToRadians);
  zokxMatrix44 m;
  zokxMatrix44::Multiply(node->local, m, turn);
  node->SetMatrix(m);
  node->UpdateWorldChain();
}

kxSkillActorInductiveCoord::kxSkillActorInductiveCoord() {
  states_.AddState(kStateDefault, this, nullptr, nullptr);
  states_.AddState(kStateInductive, this, nullptr, nullptr);
  states_.AddState(kStateReturn, this, &kxSkillActorInductiveCoord::EnterReturn, nullptr);
  states_.AddStateEvent(kStateInductive, "Update", this, &kxSkillActorInductiveCoord::UpdateInductive);
  states_.AddStateEvent(kStateReturn, "Update", this, &kxSkillActorInductiveCoord::UpdateReturn);
}

zokxTransformNode* kxSkillActorInductiveCoord::FindModelCoord(const char* name) const {
  if (services_ == nullptr) return nullptr;
  return services_->GetSkill()->visuals.FindCoord(name);
}

void kxSkillActorInductiveCoord::Begin(kxSkillActorServices* services) {
  kxSkillActor::Begin(services);
  services_ = services;
  if (services == nullptr) return;
  kxGameObjectSkill* skill = services->GetSkill();
  const kxSkillActionDef* action = services->GetActionDef();
  if (action != nullptr) skill->targetCoordName = action->targetCoordName.text;
  tip_ = action != nullptr ? FindModelCoord(action->inductiveCoordName.text) : nullptr;
  if (tip_ != nullptr) tip_->GetPosition(trackedPoint_);
  targetPoint_ = angles_ = zokxVector3();
  states_.ChangeState(kStateInductive);
}

void kxSkillActorInductiveCoord::End(kxSkillActorServices* services) {
  kxSkillActor::End(services);
  states_.ChangeState(kStateDefault);
  services_ = nullptr;
}

void kxSkillActorInductiveCoord::Update(kxSkillActorServices* services, float /*timeStep*/) {
  if (services == nullptr) return;
  kxGameObjectSkill* skill = services->GetSkill();
  kxCharacterBase* owner = skill->GetOwner();
  kxCharacterBase* target = owner;
  if (targetKind != kTargetOwner) {
    const kxPlayer* player = dynamic_cast<const kxPlayer*>(owner);
    target = player != nullptr ? player->GetEnemy() : nullptr;
  }
  if (target == nullptr) return;
  zokxVector3 p;
  if (target->GetCoordPosition(&p, skill->targetCoordName.c_str())) targetPoint_ = p;
}

void kxSkillActorInductiveCoord::PostCtrl(kxSkillActorServices* services) {
  services_ = services;
  states_.Update();
  states_.SendEvent("Update", 0);
}

float kxSkillActorInductiveCoord::GetReturnFrames() const {
  if (services_ == nullptr) return 0.0f;
  return services_->GetActorParam(kParamReturnFrameCount) / (30.0f / kxSkillFrameRate());
}

float kxSkillActorInductiveCoord::GetSteeringTime() const {
  const kxSkillActionDef* action = services_ != nullptr ? services_->GetActionDef() : nullptr;
  float elapsed = -1.0f;
  if (action != nullptr) {
    const size_t n = std::min<size_t>(action->eventCount, action->events.size());
    for (size_t i = 0; i < n; ++i) {
      if (action->events[i].type != kEventFrameElapsed) continue;
      const float frames =
          kxSkillFrameRate() * static_cast<float>(std::atoi(action->events[i].arg.text)) * 0.033333335f;
      elapsed = std::trunc(frames);
      break;
    }
  }
  return elapsed - GetReturnFrames();
}

zokxVector3 kxSkillActorInductiveCoord::SteeringAngles(zokxTransformNode* root) {
  root->UpdateWorldChain();
  const zokxMatrix44 m = root->GetWorldMatrix();
  const zokxVector3 p = m.GetTranslation();
  const zokxVector3 d = Sub(targetPoint_, p);
  const zokxVector3 g = Sub(targetPoint_, trackedPoint_);
  const zokxVector3 rates(services_->GetActorParam(kSkillParamInductivity),
                          services_->GetActorParam(kSkillParamInductivity),
                          services_->GetActorParam(kSkillParamInductivityZ));
  zokxVector3 direction = g;
  if (direction.LengthSquared() > 0.0f) direction.Normalize();
  const float s = services_->GetFrameFactor();
  const zokxVector3 step(direction.x * rates.x * s, direction.y * rates.y * s, direction.z * rates.z * s);
  if (kxGame::IsOddDuelFrame()) trackedPoint_ = Add(trackedPoint_, step);
  if (d.LengthSquared() <= kLengthThreshold) return zokxVector3();
  const float first = SignedAngle(d, m.GetAxisX(), m.GetAxisZ(), m.GetAxisX(), false);
  zokxMatrix44 turn, turned;
  zokxMatrix44::RotationX(turn, first * kDegreesToRadians);
  zokxMatrix44::Multiply(m, turned, turn);
  const float second = SignedAngle(d, turned.GetAxisY(), turned.GetAxisX(), turned.GetAxisY(), true);
  return zokxVector3(first, second, 0.0f);
}

int32_t kxSkillActorInductiveCoord::UpdateInductive(int32_t /*argument*/) {
  if (services_ == nullptr) return 0;
  const kxSkillActionDef* action = services_->GetActionDef();
  zokxTransformNode* root = action != nullptr ? FindModelCoord(action->inductiveCoordRootName.text) : nullptr;
  zokxTransformNode* tip = action != nullptr ? FindModelCoord(action->inductiveCoordName.text) : nullptr;
  if (root != nullptr && tip != nullptr) {
    const zokxVector3 angles = SteeringAngles(root);
    if (kxGame::IsOddDuelFrame()) angles_ = angles;
    kxRotateCoord(root, angles);
  }
  if (static_cast<float>(states_.GetFrameCount()) >= GetSteeringTime()) {
    services_->StopCharacterHit();
    kxSkillAnimationManager& visuals = services_->GetSkill()->visuals;
    visuals.StopAddedEffects();
    visuals.RemoveLetterings();
    states_.ChangeState(kStateReturn);
  }
  return 0;
}

void kxSkillActorInductiveCoord::OnLastContinuousHit(kxSkillActorServices* services) {
  kxSkillActor::OnLastContinuousHit(services);
  if (services == nullptr) return;
  services_ = services;
  kxGameObjectSkill* skill = services->GetSkill();
  const float frame = GetSteeringTime();
  skill->SetFrame(frame > 0.0f ? static_cast<uint64_t>(frame) : 0u, false);
  skill->visuals.SetAnimationSpeed(0.0f);
  skill->visuals.StopAddedEffects();
  skill->visuals.RemoveLetterings();
  states_.ChangeState(kStateReturn);
}

void kxSkillActorInductiveCoord::EnterReturn(zokxString /*previous*/) {
  springVelocity_ = 0.0f;
  springPosition_ = 1.0f;
  if (services_ == nullptr) return;
  kxSkillAnimationManager& visuals = services_->GetSkill()->visuals;
  const kxSkillDraw* model = visuals.GetModel();
  if (model == nullptr) return;
  // Runs the animation back to its start over the return frames (one frame
  // when the count is 0).
  float frames = GetReturnFrames();
  if (frames == 0.0f) frames = 1.0f;
  visuals.SetAnimationSpeed(-(model->frameValue / (frames * 3000.0f / kxSkillFrameRate())));
}

int32_t kxSkillActorInductiveCoord::UpdateReturn(int32_t /*argument*/) {
  if (services_ == nullptr) return 0;
  // A return count below one frame divides by 1.
  float a = std::trunc(GetReturnFrames());
  if (a == 0.0f) a = 1.0f;
  const float q = QuantisedRadians(static_cast<double>(springPosition_) / kTwoPi);
  springVelocity_ -= (std::sin(q) * kSpringStiffness + springVelocity_ * 2.0f) / a;
  springPosition_ += springVelocity_ / a;
  const zokxVector3 angles(angles_.x, springPosition_ * angles_.y, 0.0f);
  const kxSkillActionDef* action = services_->GetActionDef();
  if (action == nullptr || tip_ == nullptr) return 0;
  zokxTransformNode* root = FindModelCoord(action->inductiveCoordRootName.text);
  if (root == nullptr) return 0;
  zokxVector<zokxTransformNode*> chain;
  for (zokxTransformNode* node = tip_->parent; node != nullptr; node = node->parent) {
    chain.push_back(node);
    if (node == root) break;
  }
  float w = 1.0f;
  for (size_t i = chain.size(); i > 0; --i) {
    kxRotateCoord(chain[i - 1], Scale(angles, w));
    w *= 0.5f;
  }
  return 0;
}

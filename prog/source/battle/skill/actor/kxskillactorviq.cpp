#include "battle/skill/actor/kxskillactorviq.h"

#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxpart7_player/yek/kxplayer_7_yek.h"
#include "battle/player/kxplayer.h"
#include "battle/skill/actor/kxskillactorfactory.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillactorservices.h"
#include "battle/skill/kxskillcontact.h"
#include "battle/skill/kxskilldefinition.h"
#include "cmn/kxgame.h"
#include "cmn/kxspheresweep.h"
#include "effects/zokxeffectmanager.h"
#include "kxkernelmemory.h"
#include "math/kxcollisioncontact.h"
#include "math/kxcollisionpolygon.h"
#include "system/stage/kxstageobjectlist.h"
#include "system/stage/kxstageobjectmanager.h"

namespace {

constexpr float kLengthThreshold = 1.1920929e-7f;
constexpr int32_t kFighterAttackGroups[] = {9, 10};
constexpr int32_t kSkillGroups[] = {64, 65, 66};

const char* const kAppear = "appear";
const char* const kLand = "land";
const char* const kNut = "nut";
const char* const kMove = "move";
const char* const kAttack = "attack";
const char* const kLeave = "leave";
const char* const kBlow = "dmgBlow";
const char* const kBlowLoop = "dmgBlowLoop";

zokxVector3 Add(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x + b.x, a.y + b.y, a.z + b.z); }
zokxVector3 Scale(const zokxVector3& a, float s) { return zokxVector3(a.x * s, a.y * s, a.z * s); }

bool Meets(const kxCollisionGroupSet& set, std::initializer_list<int32_t> groups) {
  for (int32_t g : groups)
    if (set.Has(g)) return true;
  return false;
}

kxSkillActor* CreateViq() { return kxNew<kxSkillActorViq>(); }
kxSkillActor* CreateViqDamageReaction() { return kxNew<kxSkillActorViqDamageReaction>(); }

}  // namespace

void kxRegisterViqActors(kxSkillActorFactory& factory) {
  factory.Register(18, &CreateViq);
  factory.Register(19, &CreateViqDamageReaction);
}

// ---- the base

void kxSkillActorViqBase::Begin(kxSkillActorServices* services) {
  kxSkillActor::Begin(services);
  services_ = services;
  if (services == nullptr) return;
  kxGameObjectSkill* skill = services->GetSkill();
  skill->scale = Scale(skill->scale, 3.0f);
  skill->collisionOffset = zokxVector3(0.0f, 0.0f, skill->worldHitRadius);
}

void kxSkillActorViqBase::End(kxSkillActorServices* services) {
  kxSkillActor::End(services);
  services_ = nullptr;
}

void kxSkillActorViqBase::Update(kxSkillActorServices* services, float /*timeStep*/) {
  services_ = services;
  if (services == nullptr) return;
  states_.Update();
  states_.SendEvent("Update", 0);
}

void kxSkillActorViqBase::PlayAnimation(const char* name) {
  if (services_ == nullptr) return;
  const kxSkillDefinition* definition = services_->GetDefinition();
  zokxChunkAnm* chunk = definition != nullptr ? definition->FindAnm(name) : nullptr;
  if (chunk != nullptr) services_->PlayModelAnimation(chunk);
}

bool kxSkillActorViqBase::IsAnimationFinished() const {
  return services_ != nullptr && services_->GetSkill()->visuals.IsAnimationFinished();
}

float kxSkillActorViqBase::Step() const { return services_->GetFrameFactor() * GetSpeedFactor(); }

void kxSkillActorViqBase::BallisticStep() {
  kxGameObjectSkill* skill = services_->GetSkill();
  const float d = Step();
  services_->SetPosition(Add(skill->GetPositionRef(), Scale(skill->velocity, d)));
  skill->velocity = Add(skill->velocity, Scale(acceleration, d));
  services_->Bank(skill->velocity);
}

// ---- the creature

kxSkillActorViq::kxSkillActorViq() {
  using V = kxSkillActorViq;
  states_.AddState(kAppear, this, nullptr, nullptr);
  states_.AddState(kLeave, this, &V::EnterLeave, nullptr);
  states_.AddState(kMove, this, &V::EnterMove, nullptr);
  states_.AddState(kNut, this, &V::EnterNut, nullptr);
  states_.AddState(kLand, this, &V::EnterLand, nullptr);
  states_.AddState(kAttack, this, &V::EnterAttack, nullptr);
  states_.AddStateEvent(kAppear, "Update", this, &V::UpdateAppear);
  states_.AddStateEvent(kLeave, "Update", this, &V::UpdateLeave);
  states_.AddStateEvent(kMove, "Update", this, &V::UpdateMove);
  states_.AddStateEvent(kNut, "Update", this, &V::UpdateNut);
  states_.AddStateEvent(kLand, "Update", this, &V::UpdateLand);
  states_.AddStateEvent(kAttack, "Update", this, &V::UpdateAttack);
}

void kxSkillActorViq::Begin(kxSkillActorServices* services) {
  kxSkillActorViqBase::Begin(services);
  if (services == nullptr) return;
  runDelay = services->GetGeneralValue("startRun");
  attackDistance = services->GetGeneralValue("atkDistance");
  jumpSpeed = services->GetGeneralValue("spdVertical");
  services->GetSkill()->damageEnabled = 0;
  states_.ChangeState(kAppear);
}

bool kxSkillActorViq::FacingVelocity(zokxVector3* out) const {
  zokxMatrix44 r;
  services_->GetSkill()->BuildRotationMatrix(&r);
  zokxVector3 h = r.GetAxisY();
  h = zokxVector3(-h.x, -h.y, 0.0f);
  if (h.LengthSquared() <= 0.0f) return false;
  h.Normalize();
  *out = Scale(h, services_->GetActorParam(kSkillParamVelocity));
  return true;
}

int32_t kxSkillActorViq::UpdateAppear(int32_t /*argument*/) {
  kxGameObjectSkill* skill = services_->GetSkill();
  const float d = Step();
  const zokxVector3 move = Scale(skill->velocity, d);
  zokxVector3 position = skill->GetPositionRef();
  bool landed = false;
  const kxStageObjectManager* stages = kxStageObjectManager::Get();
  const kxStageObjectList* stage = stages != nullptr ? stages->GetObject(0) : nullptr;
  if (stage != nullptr) {
    kxCollisionHitList hits;
    hits.Clear();
    const kxSweepSphere sphere{move, Add(position, skill->collisionOffset), skill->worldHitRadius};
    SweepSphereThroughMeshes(&hits, sphere, stage->collisions);
    for (int32_t i = 0; i < hits.count && i < kxCollisionHitList::kEntryCount; ++i) {
      const kxCollisionHitPoint& hit = hits.entries[i];
      if (!kxCollisionHitList::Holds(hit) || hit.triangle == nullptr) continue;
      if ((hit.triangle->attribute[0] & kLandingSurface) == 0) continue;
      position = Add(Add(position, Scale(move, hit.time)), hit.triangle->normal);
      landed = true;
      break;
    }
  }
  if (!landed) position = Add(position, move);
  services_->SetPosition(position);
  skill->velocity = Add(skill->velocity, Scale(acceleration, d));
  services_->Bank(skill->velocity);
  if (landed) states_.ChangeState(kLand);
  return 0;
}

void kxSkillActorViq::EnterLand(zokxString /*previous*/) {
  PlayAnimation(kAnmLand);
  kxGameObjectSkill* skill = services_->GetSkill();
  if (kxCharacterBase* owner = skill->GetOwner())
    owner->GetEffects()->PlayAt(kFightEffect, nullptr, skill->GetPositionRef(), 0, -1);
}

int32_t kxSkillActorViq::UpdateLand(int32_t /*argument*/) {
  kxGameObjectSkill* skill = services_->GetSkill();
  skill->velocity = zokxVector3();
  services_->Bank(skill->velocity);
  if (!IsAnimationFinished()) return 0;
  const auto* yek = dynamic_cast<const kxPlayer_7_YEK*>(skill->GetOwner());
  states_.ChangeState(yek != nullptr && yek->GetModeWord() == 1 ? kMove : kNut);
  return 0;
}

void kxSkillActorViq::EnterNut(zokxString /*previous*/) { PlayAnimation(kAnmNut); }

int32_t kxSkillActorViq::UpdateNut(int32_t /*argument*/) {
  if (static_cast<float>(states_.GetFrameCount()) >= kxSkillFrameRate() * runDelay * 0.033333335f)
    states_.ChangeState(kMove);
  return 0;
}

void kxSkillActorViq::EnterMove(zokxString /*previous*/) { PlayAnimation(kAnmDash); }

int32_t kxSkillActorViq::UpdateMove(int32_t /*argument*/) {
  kxGameObjectSkill* skill = services_->GetSkill();
  if (kxGame::IsOddDuelFrame()) {
    const kxPlayer* enemy = skill->GetEnemyPlayer();
    if (enemy != nullptr) {
      zokxVector3 e;
      enemy->GetPosition(&e);
      const zokxVector3& p = skill->GetPositionRef();
      const zokxVector3 d(e.x - p.x, e.y - p.y, e.z - p.z);
      if (d.LengthSquared() < attackDistance * attackDistance) {
        states_.ChangeState(kAttack);
        return 0;
      }
    }
  }
  if (IsAnimationFinished()) PlayAnimation(kAnmDash);
  const float d = Step();
  services_->SetPosition(Add(skill->GetPositionRef(), Scale(skill->velocity, d)));
  zokxVector3 v;
  if (FacingVelocity(&v)) skill->velocity = v;
  skill->velocity.x += d * acceleration.x;
  skill->velocity.z = 0.0f;
  skill->velocity.y += d * acceleration.y;
  services_->Bank(skill->velocity);
  return 0;
}

void kxSkillActorViq::EnterAttack(zokxString /*previous*/) {
  kxGameObjectSkill* skill = services_->GetSkill();
  skill->SetupDefaultCharacterCollision();
  skill->damageEnabled = 1;
  zokxVector3 v;
  if (FacingVelocity(&v)) skill->velocity = v;
  skill->velocity.z += jumpSpeed;
  skill->velocity = Scale(skill->velocity, GetSpeedFactor());
  services_->Bank(skill->velocity);
  PlayAnimation(kAnmAttack);
}

int32_t kxSkillActorViq::UpdateAttack(int32_t /*argument*/) {
  BallisticStep();
  if (services_->GetSkill()->velocity.z <= 0.0f && IsAnimationFinished()) states_.ChangeState(kLeave);
  return 0;
}

void kxSkillActorViq::EnterLeave(zokxString /*previous*/) {
  services_->StopCharacterHit();
  PlayAnimation(kAnmDash);
}

int32_t kxSkillActorViq::UpdateLeave(int32_t /*argument*/) {
  services_->GetSkill()->RequestRemoval(0.0f);
  return 0;
}

void kxSkillActorViq::OnContact(kxSkillActorServices* services, kxSkillContact* result, kxCollisionContact* contact) {
  if (services == nullptr || result == nullptr || contact == nullptr) return;
  kxGameObjectSkill* skill = services->GetSkill();
  const kxPlayer* other = kxGame::GetDuelPlayer(skill->side ^ 1);
  if (other != nullptr && other->TestSkillContactState()) return;
  if (result->otherPriority >= result->ownPriority) return;
  if (!Meets(contact->otherGroups, {kFighterAttackGroups[0], kFighterAttackGroups[1]}) || contact->otherOwnerKind != 1)
    return;
  services->RequestAction(kActionHit);
  if (Meets(contact->otherGroups, {kSkillGroups[0], kSkillGroups[1], kSkillGroups[2]})) return;
  zokxMatrix44 r;
  skill->BuildRotationMatrix(&r);
  const zokxVector3 y = r.GetAxisY();
  zokxMatrix44 m;
  zokxMatrix44::SetColumn(m, 0, r.GetAxisX());
  zokxMatrix44::SetColumn(m, 1, zokxVector3(-y.x, -y.y, -y.z));
  zokxMatrix44::SetColumn(m, 2, r.GetAxisZ());
  m.SetTranslation(result->position);
  zokxEffectRequest request;
  request.effectId = kHitEffect;
  request.flags = zokxEffectRequest::kMatrix;
  request.matrix = &m;
  zokxEffectManager::GetInstance()->PlayRequest(request, nullptr);
}

// ---- the knocked creature

kxSkillActorViqDamageReaction::kxSkillActorViqDamageReaction() {
  using V = kxSkillActorViqDamageReaction;
  states_.AddState(kBlow, this, nullptr, nullptr);
  states_.AddState(kLeave, this, nullptr, nullptr);
  states_.AddState(kBlowLoop, this, &V::EnterBlowLoop, nullptr);
  states_.AddStateEvent(kBlow, "Update", this, &V::UpdateBlow);
  states_.AddStateEvent(kLeave, "Update", this, &V::UpdateLeave);
  states_.AddStateEvent(kBlowLoop, "Update", this, &V::UpdateBlowLoop);
}

void kxSkillActorViqDamageReaction::Begin(kxSkillActorServices* services) {
  kxSkillActorViqBase::Begin(services);
  if (services == nullptr) return;
  services->GetSkill()->velocity.z = services->GetGeneralValue("init_vel_up");
  states_.ChangeState(kBlow);
}

int32_t kxSkillActorViqDamageReaction::UpdateBlow(int32_t /*argument*/) {
  BallisticStep();
  if (IsAnimationFinished()) states_.ChangeState(kBlowLoop);
  return 0;
}

void kxSkillActorViqDamageReaction::EnterBlowLoop(zokxString /*previous*/) { PlayAnimation(kAnmLand); }

int32_t kxSkillActorViqDamageReaction::UpdateBlowLoop(int32_t /*argument*/) {
  BallisticStep();
  if (IsAnimationFinished()) PlayAnimation(kAnmLand);
  return 0;
}

int32_t kxSkillActorViqDamageReaction::UpdateLeave(int32_t /*argument*/) {
  services_->GetSkill()->RequestRemoval(0.0f);
  return 0;
}

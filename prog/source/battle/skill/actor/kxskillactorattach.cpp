#include "battle/skill/actor/kxskillactorattach.h"

#include <cmath>

#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer.h"
#include "battle/skill/actor/kxskillactorfactory.h"
#include "battle/skill/actor/kxskillactormotion.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillactioncontrol.h"
#include "battle/skill/kxskillactorservices.h"
#include "battle/skill/kxskilldefinition.h"
#include "cmn/kxgame.h"
#include "kxkernelmemory.h"
#include "model/zokxtransformnode.h"

using kxSkillMotion::Add;
using kxSkillMotion::kLengthThreshold;
using kxSkillMotion::Scale;
using kxSkillMotion::Sub;

namespace {

constexpr uint32_t kOtherSidePlayerSkills[] = {0x5A240847u, 0x940B1510u};

kxSkillActor* CreateAdhere() { return kxNew<kxSkillActorAdhereInductive>(); }
kxSkillActor* CreateAttach() { return kxNew<kxSkillActorAttach>(); }
kxSkillActor* CreateFollow() { return kxNew<kxSkillActorFollowOther>(); }

zokxMatrix44 WithoutTranslation(const zokxMatrix44& m) {
  zokxMatrix44 r = m;
  r.SetTranslation(0.0f, 0.0f, 0.0f);
  return r;
}

// The character the adhering actor sticks to, by its target kind.
kxCharacterBase* AdhereTarget(const kxSkillActor& actor, kxGameObjectSkill* skill) {
  if (actor.targetKind == 1) {
    const uint32_t hash = skill->GetSkillIdHash();
    if (hash == kOtherSidePlayerSkills[0] || hash == kOtherSidePlayerSkills[1])
      return skill->side >= 0 ? kxGame::GetDuelPlayer(skill->side ^ 1) : nullptr;
    const kxPlayer* owner = dynamic_cast<const kxPlayer*>(skill->GetOwner());
    return owner != nullptr ? owner->GetEnemy() : nullptr;
  }
  if (actor.targetKind == 2) return skill->GetOwner();
  if (skill->targetId == -1) return nullptr;
  kxCharacterManager* characters = kxGame::Get().owned.characterManager;
  if (characters == nullptr) return nullptr;
  return dynamic_cast<kxCharacterBase*>(characters->Find(static_cast<uint32_t>(skill->targetId)));
}

kxSkillFollowRecord RecordOf(const kxGameObjectSkill& followed) {
  kxSkillFollowRecord r;
  r.actionId = followed.GetCurrentActionId();
  r.time = followed.timer.position;
  r.position = followed.GetPositionRef();
  r.velocity = followed.velocity;
  return r;
}

}  // namespace

void kxRegisterAttachActors(kxSkillActorFactory& factory) {
  factory.Register(11, &CreateAdhere);
  factory.Register(16, &CreateAttach);
  factory.Register(20, &CreateFollow);
}

// ---- Adhere.

void kxSkillActorAdhereInductive::Begin(kxSkillActorServices* services) {
  kxSkillActor::Begin(services);
  if (services == nullptr) return;
  const kxSkillActionDef* action = services->GetActionDef();
  services->GetSkill()->targetCoordName = action != nullptr ? action->targetCoordName.text : "";
}

void kxSkillActorAdhereInductive::Update(kxSkillActorServices* services, float /*timeStep*/) {
  if (services == nullptr) return;
  kxGameObjectSkill* skill = services->GetSkill();
  const kxCharacterBase* character = AdhereTarget(*this, skill);
  if (character == nullptr) return;
  const zokxTransformNode* coord = character->FindCoord(skill->targetCoordName.c_str());
  if (coord == nullptr) return;
  skill->orientation = WithoutTranslation(coord->GetWorldMatrix());
  zokxVector3 p;
  services->SetPosition(coord->GetPosition(p));
}

// ---- Attach.

void kxSkillActorAttach::Begin(kxSkillActorServices* services) {
  kxSkillActor::Begin(services);
  if (services == nullptr) return;
  const kxSkillActionDef* action = services->GetActionDef();
  if (action == nullptr) return;
  coordName = action->attachCoordName;
  offset = action->attachOffset;
  positionOnly = action->attachPositionOnly;
}

bool kxSkillActorAttach::GetCoordWorldMatrix(const kxGameObjectSkill& skill, zokxMatrix44* out) const {
  kxCharacterBase* owner = skill.GetOwner();
  if (owner == nullptr) return false;
  const zokxTransformNode* coord = owner->FindCoord(coordName.c_str());
  if (coord == nullptr && owner->GetModel() != nullptr) coord = owner->GetModel()->FindCoord(coordName.c_str(), 1);
  if (coord == nullptr) return false;
  // The coordinate in model space, under the transform the model was last
  // given.
  zokxMatrix44 inverseModel;
  zokxMatrix44::Invert(owner->GetModelMatrix(), inverseModel);
  zokxMatrix44 modelSpace;
  zokxMatrix44::Multiply(inverseModel, modelSpace, coord->GetWorldMatrix());
  zokxMatrix44 model;
  if (kxGame::IsOddDuelFrame()) {
    owner->ComputeModelMatrix(&model);
  } else {
    const zokxVector3* saved = owner->GetPreviousVectors();
    owner->ComputeModelMatrixAt(saved[0], saved[3], saved[1], &model);
  }
  zokxMatrix44::Multiply(model, *out, modelSpace);
  return true;
}

void kxSkillActorAttach::Update(kxSkillActorServices* services, float /*timeStep*/) {
  if (services == nullptr || coordName.empty()) return;
  kxGameObjectSkill* skill = services->GetSkill();
  zokxMatrix44 m;
  if (!GetCoordWorldMatrix(*skill, &m)) return;
  const zokxVector3 x = kxSkillMotion::UnitOrSelf(m.GetAxisX());
  const zokxVector3 y = kxSkillMotion::UnitOrSelf(m.GetAxisY());
  const zokxVector3 z = kxSkillMotion::UnitOrSelf(m.GetAxisZ());
  const zokxVector3 p = Add(m.GetTranslation(), Add(Add(Scale(x, offset.x), Scale(y, offset.y)), Scale(z, offset.z)));
  if (positionOnly == 0) skill->orientation = zokxMatrix44::FromColumns(x, y, z, zokxVector3());
  services->SetPosition(p);
}

// ---- Follow.

void kxSkillActorFollowOther::Begin(kxSkillActorServices* services) {
  kxSkillActor::Begin(services);
  if (services == nullptr) return;
  ApplyInitialDirection(services);
  kxGameObjectSkill* skill = services->GetSkill();
  followedId = -1;
  if (const kxPlayer* owner = dynamic_cast<const kxPlayer*>(skill->GetOwner()))
    followedId = owner->GetSkillFollowTarget(skill->objectId);
  if (skill->followQueue.empty()) {
    if (const kxGameObjectSkill* followed = FindSkillObject(followedId))
      skill->followQueue.push_back(RecordOf(*followed));
  }
  if (skill->followQueue.empty()) {
    skill->followTime = 0.0f;
    return;
  }
  // The follow time at which the object reaches the oldest record.
  const kxSkillFollowRecord& front = skill->followQueue.front();
  const float distance = Sub(front.position, skill->GetPositionRef()).Length();
  const float perStep = skill->velocity.Length() * 30.0f / kxSkillFrameRate();
  // Without speed nothing is covered: the records are replayed without lead.
  skill->followTime = perStep > kLengthThreshold ? front.time - distance / perStep : front.time;
}

void kxSkillActorFollowOther::PreCtrl(kxSkillActorServices* services, int32_t actionId) {
  if (services == nullptr) return;
  const kxGameObjectSkill* skill = services->GetSkill();
  if (skill->followQueue.empty()) return;
  const kxSkillFollowRecord& front = skill->followQueue.front();
  const int32_t passed = skill->followTime > front.time ? front.actionId : -1;
  if (passed != -1 && passed != actionId) services->RequestAction(passed);
}

void kxSkillActorFollowOther::Update(kxSkillActorServices* services, float timeStep) {
  if (services == nullptr) return;
  kxGameObjectSkill* skill = services->GetSkill();
  const float f = GetSpeedFactor();
  skill->followTime += f;
  const kxSkillActionDef* action = services->GetActionDef();
  if (action != nullptr && action->notUpdateFirst != 0 &&
      services->GetFrameCounter().position < kxSkillFrameRate() / 30.0f)
    return;
  zokxDeque<kxSkillFollowRecord>& queue = skill->followQueue;
  if (!queue.empty()) {
    const zokxVector3 old = skill->GetPositionRef();
    zokxVector3 p = old;
    if (skill->followTime > queue.front().time) {
      const kxSkillFollowRecord passed = queue.front();
      queue.pop_front();
      if (!queue.empty()) {
        const kxSkillFollowRecord& next = queue.front();
        const float t0 = skill->followTime;
        const float c = passed.time;
        float g = next.time;
        // A new action's times start again from 0.
        if (next.actionId != passed.actionId) {
          g += c;
          skill->followTime = t0 - c;
        }
        const float l = g == c ? (t0 - c) / g : (t0 - c) / (g - c);
        if (std::fabs(l) <= 1.0f) p = Add(passed.position, Scale(Sub(next.position, passed.position), l));
      } else {
        p = passed.position;
      }
    } else {
      const zokxVector3 d = Sub(queue.front().position, p);
      const float distance = d.Length();
      if (distance > kLengthThreshold) {
        const float reach = std::fmin(distance, skill->velocity.Length() * timeStep * f);
        p = Add(p, Scale(d, reach / distance));
      }
    }
    services->SetPosition(p);
    skill->velocity = Sub(p, old);
    services->Bank(skill->velocity);
    services->OrientToVelocity(IsFlatOrientation(services));
  }
  Record(skill);
}

void kxSkillActorFollowOther::Record(kxGameObjectSkill* skill) const {
  const kxGameObjectSkill* followed = FindSkillObject(followedId);
  if (followed == nullptr) return;
  zokxDeque<kxSkillFollowRecord>& queue = skill->followQueue;
  if (!queue.empty() && queue.back().actionId == followed->GetCurrentActionId() &&
      std::fabs(queue.back().time - followed->timer.position) <= kLengthThreshold)
    return;
  queue.push_back(RecordOf(*followed));
}

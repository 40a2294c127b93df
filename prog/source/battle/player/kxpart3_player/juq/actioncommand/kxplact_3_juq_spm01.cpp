#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_spm01.h"

#include "battle/player/kxpart3_player/juq/kxplayer_3_juq.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/skill/actor/kxskillactorarrow.h"
#include "battle/skill/kxgameobjectskill.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_JUQ_SPM01, "kxPlAct_3_JUQ_SPM01", kxPlAct_SPM_simpleSLE);

namespace {
constexpr int32_t kFiredEvent = 18, kEndEvent = 17;

bool IsShotHash(uint32_t hash) {
  for (uint32_t h : kxPlAct_3_JUQ_SPM01::kHashes)
    if (h == hash) return true;
  return false;
}
}  // namespace

kxPlAct_3_JUQ_SPM01::kxPlAct_3_JUQ_SPM01(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SPM_simpleSLE(owner, manager, name, priority), juq(IsKindOf<kxPlayer_3_JUQ>(owner)) {}

void kxPlAct_3_JUQ_SPM01::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SPM_simpleSLE::Begin(previousId, previous);
  projectileId = -1;
}

void kxPlAct_3_JUQ_SPM01::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SPM_simpleSLE::End(nextId, next);
  if (juq != nullptr) juq->powerUp = 0;
}

bool kxPlAct_3_JUQ_SPM01::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (owner != nullptr && kind == kFiredEvent) {
    const int32_t last = owner->GetLastSkillObjectId();
    if (const kxGameObjectSkill* shot = FindSkillObject(last))
      if (IsShotHash(shot->GetSkillIdHash())) projectileId = last;
  }
  if (owner != nullptr && kind == kEndEvent && GetCurrentStateName() == kStateLoop) {
    ChangeState(kStateEnd);
    if (kxGameObjectSkill* last = FindSkillObject(owner->GetLastSkillObjectId())) last->RequestEnd();
  }
  return kxPlAct_SPM_simpleSLE::OnMotionEvent(kind, parameter);
}

void kxPlAct_3_JUQ_SPM01::SteerProjectile() {
  if (owner == nullptr) return;
  kxGameObjectSkill* shot = projectileId >= 0 ? FindSkillObject(projectileId) : nullptr;
  if (shot == nullptr) {
    projectileId = -1;
    if (GetCurrentStateName() == kStateLoop) RequestState(kStateEnd);
    return;
  }
  if (shot->GetCurrentActorType() != kAfterHomingActor) return;
  auto* arrow = dynamic_cast<kxSkillActorArrowAfterHoming*>(shot->GetActor());
  if (arrow == nullptr) return;
  int32_t button = GetButton();
  if (const kxCpuSequencer* cpu = owner->GetCpu()) {
    int32_t strength[6] = {};
    cpu->GetStrengthFlags(strength);
    button = strength[2] != 0 ? kButtonHeavy : strength[1] != 0 ? kButtonMedium : kButtonLight;
  }
  const bool ground = owner->IsOnGround() != 0;
  zokxVector3 bone;
  const bool hasBone = juq != nullptr && owner->GetCoordPosition(&bone, juq->GetPositionedBone());
  if (arrow->mode == kxSkillActorArrowAfterHoming::kModeUndecided) {
    if (ground)
      arrow->mode = button == kButtonMedium ? kxSkillActorArrowAfterHoming::kModeStopRising
                                            : kxSkillActorArrowAfterHoming::kModePlain;
    else if (button == kButtonHeavy)
      arrow->mode = kxSkillActorArrowAfterHoming::kModeSteer;
    else
      arrow->mode = kxSkillActorArrowAfterHoming::kModePlain;
  }
  if (arrow->mode == kxSkillActorArrowAfterHoming::kModeSteer && hasBone) arrow->SetSteeringPoint(bone);
  if (arrow->mode == kxSkillActorArrowAfterHoming::kModePlain && !ground && button == kButtonLight &&
      GetCurrentStateName() == kStateLoop)
    RequestState(kStateEnd);
}

bool kxPlAct_3_JUQ_SPM01::Ctrl() {
  SteerProjectile();
  return kxPlAct_SPM_simpleSLE::Ctrl();
}

// Its start animation over: on the ground the move ends at once (through
// its end animation when it has one), in the air the loop follows while the
// projectile flies. A phase without its animation ends the move: an end
// phase waiting for an end animation that never plays would hold the
// fighter in the move for good.
int32_t kxPlAct_3_JUQ_SPM01::UpdateSt(int32_t argument) {
  (void)argument;
  if (owner == nullptr || !owner->IsAnmEnd()) return 0;
  if (owner->IsOnGround() != 0) {
    if (endAnimationId != 0)
      ChangeState(kStateEnd);
    else
      RequestNeutral();
  } else if (loopAnimationId != 0) {
    RequestState(kStateLoop);
  } else {
    RequestNeutral();
  }
  return 0;
}

#include "battle/player/kxcharacter_member/kxplact_stepdash_member.h"

#include "battle/player/kxcharacter_member/kxcharacter_member.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_StepDash_Member, "kxPlAct_StepDash_Member", kxPlAct_StepDash);
KX_IMPLEMENT_TYPEINFO(kxPlAct_FrontStepDash_Member, "kxPlAct_FrontStepDash_Member", kxPlAct_StepDash_Member);
KX_IMPLEMENT_TYPEINFO(kxPlAct_BackStepDash_Member, "kxPlAct_BackStepDash_Member", kxPlAct_StepDash_Member);

namespace {

constexpr int32_t kAnmBasNut = 41;  // "PL_ANM_BAS_NUT"

}  // namespace

kxPlAct_StepDash_Member::kxPlAct_StepDash_Member(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_StepDash(owner, manager, name, priority), member(IsKindOf<kxCharacter_Member>(owner)) {}

kxPlAct_FrontStepDash_Member::kxPlAct_FrontStepDash_Member(kxPlayer* owner, kxPlayerActionManager* manager,
                                                           const char* name, int32_t priority)
    : kxPlAct_StepDash_Member(owner, manager, name, priority) {
  back = 0;
  stepAnm = 84;     // "PL_ANM_BAS_STEP_FRONT"
  dashAnm = 88;     // "PL_ANM_BAS_DASH_FRONT"
  stepEndAnm = 86;  // "PL_ANM_BAS_STEP_FRONT_END"
}

kxPlAct_BackStepDash_Member::kxPlAct_BackStepDash_Member(kxPlayer* owner, kxPlayerActionManager* manager,
                                                         const char* name, int32_t priority)
    : kxPlAct_StepDash_Member(owner, manager, name, priority) {
  back = 1;
  stepAnm = 85;     // "PL_ANM_BAS_STEP_BACK"
  dashAnm = 89;     // "PL_ANM_BAS_DASH_BACK"
  stepEndAnm = 87;  // "PL_ANM_BAS_STEP_BACK_END"
}

bool kxPlAct_StepDash_Member::HasMapped(int32_t anmId) const {
  return member != nullptr && member->HasAnm(member->MapAnimationId(anmId));
}

bool kxPlAct_StepDash_Member::CanStart(int32_t) {
  return HasMapped(stepAnm) && member->GetGroundState() != kxCharacterBase::kInAir;
}

bool kxPlAct_StepDash_Member::HasDashAnm() const { return HasMapped(dashAnm); }

float kxPlAct_StepDash_Member::DashSpeed() const { return back != 0 ? member->GetParamF400() : member->GetParamFlag(); }

bool kxPlAct_StepDash_Member::KeepDashing() const {
  if (member == nullptr) return false;
  if (maxDashFrames > 0 && dashFrames >= maxDashFrames) return false;
  zokxVector3 target;
  member->GetFollowPosition(&target);
  const zokxVector3& p = member->GetPositionRef();
  return DashSpeed() < zokxVector3(target.x - p.x, target.y - p.y, target.z - p.z).Length();
}

void kxPlAct_StepDash_Member::SetStartSpeed() {
  member->RestartFriction();
  member->GetMovement().forwardSpeed = member->GetScaledMoveSpeed(2.0f);
}

void kxPlAct_StepDash_Member::FallBack() {
  manager->RequestFallOrFallback();
  if (member != nullptr) member->SetAnmInternal(kAnmBasNut, 1.0f, -1, 0, 0, 0);
}

void kxPlAct_StepDash_Member::OnEnterStart(zokxString) {
  if (!HasMapped(stepAnm)) {
    FallBack();
    return;
  }
  startFacing = member->GetFacing();
  member->FaceAxisTowardFollow(startFacing);
  member->UpdateFacing(0);
  const int32_t anm = member->MapAnimationId(stepAnm);
  member->SetAnm(anm, 1.0f, -1, 0, 0, 0, 0);
  manager->ResetCommandList(anm);
  SetStartSpeed();
}

int32_t kxPlAct_StepDash_Member::UpdateStart(int32_t) {
  if (member == nullptr) return 1;
  member->FaceAxisTowardFollow(startFacing);
  if (member->IsAnmEnd()) ChangeState(HasDashAnm() && KeepDashing() ? kxActStateLoop : kxActStateEnd);
  return 1;
}

void kxPlAct_StepDash_Member::OnEnterLoop(zokxString) {
  if (!HasDashAnm()) {
    FallBack();
    return;
  }
  const int32_t anm = member->MapAnimationId(dashAnm);
  member->SetAnm(anm, 1.0f, -1, 0, 0, 0, 0);
  manager->ResetCommandList(anm);
  member->FaceAxisTowardFollow(startFacing);
  member->ResetMove();
  dashFrames = 0;
}

void kxPlAct_StepDash_Member::OnLeaveLoop(zokxString) { dashFrames = 0; }

int32_t kxPlAct_StepDash_Member::UpdateLoop(int32_t) {
  if (member == nullptr) return 1;
  member->FaceAxisTowardFollow(startFacing);
  member->RestartFriction();
  member->GetMovement().forwardSpeed = DashSpeed();
  if (KeepDashing())
    ++dashFrames;
  else
    ChangeState(kxActStateEnd);
  return 1;
}

void kxPlAct_StepDash_Member::OnEnterEnd(zokxString) {
  if (!HasMapped(stepEndAnm)) {
    FallBack();
    return;
  }
  const int32_t anm = member->MapAnimationId(stepEndAnm);
  member->SetAnm(anm, 1.0f, -1, 0, 0, 0, 0);
  manager->ResetCommandList(anm);
  member->FaceAxisTowardFollow(startFacing);
  member->UpdateFacing(0);
}

int32_t kxPlAct_StepDash_Member::UpdateEnd(int32_t) {
  if (member != nullptr && member->IsAnmEnd()) FallBack();
  return 1;
}

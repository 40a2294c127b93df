#include "battle/player/kxcharacter_member/kxplact_run_member.h"

#include "battle/player/kxcharacter_member/kxcharacter_member.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Run_Member, "kxPlAct_Run_Member", kxPlAct_Run);

namespace {

const char* const kRun = "run";
constexpr int32_t kAnmWalkFront = 72;    // "PL_ANM_BAS_WALK_FRONT"
constexpr int32_t kAnmWalkBack = 73;     // "PL_ANM_BAS_WALK_BACK"
constexpr int32_t kAnmBasNut = 41;       // "PL_ANM_BAS_NUT"
constexpr int32_t kAnmBasSNutTurn = 57;  // "PL_ANM_BAS_S_NUT_TURN"
constexpr int32_t kActNut = 1;           // "PL_ACT_NUT"
constexpr float kWalkRate = 0.71f;
constexpr int32_t kSampleCount = 3;

}  // namespace

kxPlAct_Run_Member::kxPlAct_Run_Member(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_Run(owner, manager, name, priority), member(IsKindOf<kxCharacter_Member>(owner)) {
  directionSamples.resize(kSampleCount, 0);
  using R = kxPlAct_Run_Member;
  stateManager.AddState(kRun, this, &R::OnEnterRun, &R::OnLeaveState);
  stateManager.AddStateEvent(kRun, "Update", this, &R::UpdateRun);
  stateManager.AddState(kxActStateTurn, this, &R::OnEnterTurn, &R::OnLeaveState);
  stateManager.AddStateEvent(kxActStateTurn, "Update", this, &R::UpdateTurn);
}

void kxPlAct_Run_Member::ClearSamples() {
  for (int32_t& s : directionSamples) s = 0;
}

bool kxPlAct_Run_Member::AllSamples(int32_t value) const {
  for (int32_t s : directionSamples)
    if (s != value) return false;
  return true;
}

bool kxPlAct_Run_Member::IsFrontWalkAnm(int32_t anm) const {
  return (member != nullptr && anm == member->MapAnimationId(kAnmWalkFront)) || kxPlAct_Run::IsFrontWalkAnm(anm);
}

bool kxPlAct_Run_Member::IsBackWalkAnm(int32_t anm) const {
  return (member != nullptr && anm == member->MapAnimationId(kAnmWalkBack)) || kxPlAct_Run::IsBackWalkAnm(anm);
}

bool kxPlAct_Run_Member::IsFollowAhead() const {
  zokxVector3 target;
  member->GetFollowPosition(&target);
  const zokxVector3& p = member->GetPositionRef();
  const zokxVector3 d(target.x - p.x, target.y - p.y, target.z - p.z);
  return zokxVector3::Dot(d, member->GetFacingShown()) >= 0.0f;
}

float kxPlAct_Run_Member::MemberWalkSpeed() const {
  if (IsBackWalkAnm(member->GetCurrentAnmId())) return member->GetParamF392Scaled(kWalkRate);
  return member->GetScaledMoveSpeed(kWalkRate);
}

void kxPlAct_Run_Member::StartWalk(int32_t anmId) {
  member->SetAnm(member->MapAnimationId(anmId), 1.0f, -1, 0, 0, 0, 0);
}

void kxPlAct_Run_Member::UpdateWalkDirection() {
  if (member == nullptr) return;
  member->FaceAxisTowardFollow(member->GetFacing());
  const bool ahead = IsFollowAhead();
  const int32_t current = member->GetCurrentAnmId();
  const bool front = IsFrontWalkAnm(current), back = IsBackWalkAnm(current);
  if (AllSamples(0)) {
    if ((front && ahead) || (back && !ahead)) return;
    StartWalk(ahead ? kAnmWalkFront : kAnmWalkBack);
  } else if (back) {
    if (AllSamples(1)) StartWalk(kAnmWalkFront);
  } else if (!front) {
    StartWalk(ahead ? kAnmWalkFront : kAnmWalkBack);
  } else if (AllSamples(2)) {
    StartWalk(kAnmWalkBack);
  }
}

void kxPlAct_Run_Member::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  ClearSamples();
  if (member == nullptr) return;
  UpdateWalkDirection();
  member->RestartFriction();
  member->GetMovement().forwardSpeed = MemberWalkSpeed();
  ChangeState(kRun);
  previousPosition = member->GetPositionRef();
}

void kxPlAct_Run_Member::End(int32_t, kxPlayerActionCommand*) {}

void kxPlAct_Run_Member::PostBegin(int32_t, kxPlayerActionCommand*) {}

bool kxPlAct_Run_Member::Ctrl() {
  if (member == nullptr) return true;
  member->ResetMove();
  CtrlStateManager();
  previousPosition = member->GetPositionRef();
  return true;
}

int32_t kxPlAct_Run_Member::UpdateRun(int32_t) {
  if (member == nullptr) return 1;
  const kxPlayer* o = member->GetOwner();
  if (o != nullptr && member->GetModel() != nullptr && o->GetGroundState() != kxCharacterBase::kInAir) {
    const int32_t mirrored = member->GetModelFlip();
    if ((o->GetFacing() == 1 && mirrored != 0) || (o->GetFacing() == 0 && mirrored == 0)) {
      turnFacingSide = member->GetFacing();
      ChangeState(kxActStateTurn);
      return 1;
    }
  }
  sampleIndex = (sampleIndex + 1) % kSampleCount;
  directionSamples[static_cast<size_t>(sampleIndex)] = IsFollowAhead() ? 1 : 2;
  UpdateWalkDirection();
  const float speed = MemberWalkSpeed();
  zokxVector3 target;
  member->GetFollowPosition(&target);
  const zokxVector3& p = member->GetPositionRef();
  const float distance = zokxVector3(target.x - p.x, target.y - p.y, target.z - p.z).Length();
  if (o != nullptr && speed >= distance) {
    // Still moving: the owner walks the same way, or the member moved a
    // unit or more since the last step.
    const int32_t ownWalk = IsFrontWalkAnm(member->GetCurrentAnmId()) ? kAnmWalkFront : kAnmWalkBack;
    const zokxVector3 moved(p.x - previousPosition.x, p.y - previousPosition.y, p.z - previousPosition.z);
    const bool moving = o->GetCurrentAnmId() == o->MapAnmRow(ownWalk) || moved.Length() >= 1.0f;
    if (!moving) {
      member->ReturnToOwnerIfDone(0);
      member->ResetMove();
      manager->RequestAction(kActNut, 0);
      member->SetAnmInternal(kAnmBasNut, 1.0f, -1, 0, 0, 0);
      ChangeState(kxActStateDefault);
      return 1;
    }
  }
  member->RestartFriction();
  member->GetMovement().forwardSpeed = distance < speed ? distance : speed;
  return 1;
}

void kxPlAct_Run_Member::OnEnterTurn(zokxString) {
  if (member == nullptr) return;
  turnFacingSide = member->GetFacing();
  member->SetAnmInternal(kAnmBasSNutTurn, 1.0f, -1, 0, 0, 0);
}

int32_t kxPlAct_Run_Member::UpdateTurn(int32_t) {
  if (member == nullptr) return 1;
  member->AlignToAxis(1);
  if (member->IsAnmEnd()) ChangeState(kRun);
  return 1;
}

void kxPlAct_Run_Member::OnEnterRun(zokxString previousState) {
  if (member == nullptr || previousState != kxActStateTurn) return;
  ClearSamples();
  member->SetAnmInternal(kAnmBasNut, 1.0f, -1, 0, 0, 0);
  member->FaceAxisTowardFollow(member->GetFacing());
  member->UpdateFacing(0);
}

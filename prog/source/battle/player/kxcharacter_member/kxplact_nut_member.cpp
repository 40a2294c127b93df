#include "battle/player/kxcharacter_member/kxplact_nut_member.h"

#include <cmath>

#include "battle/player/kxcharacter_member/kxcharacter_member.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Nut_Member, "kxPlAct_Nut_Member", kxPlayerActionCommand);

namespace {

constexpr int32_t kActGhhaStart = 124;   // "PL_ACT_GHHA_START"
constexpr int32_t kActGhhaLeader = 125;  // "PL_ACT_GHHA_LDR"
constexpr int32_t kActDmgNut = 39;       // "PL_ACT_DMG_NUT"
constexpr int32_t kAnmDmgStan = 247;     // "PL_ANM_DMG_STAN"
// Coming out of the neutral damage reaction the stance blends in over this
// long (3000 units a second).
constexpr int32_t kDamageNeutralBlend = 10000;
constexpr float kTiny = 1.1920929e-7f;
// The turn slides the member over at this share of its forward speed.
constexpr float kTurnSlide = 0.65f;

bool IsStandingAnm(int32_t anm) { return anm == 1 || anm == 41 || anm == 51 || anm == 61; }

}  // namespace

kxPlAct_Nut_Member::kxPlAct_Nut_Member(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_Nut(owner, manager, name, priority), member(IsKindOf<kxCharacter_Member>(owner)) {}

void kxPlAct_Nut_Member::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  fromGuardHold = previousId == kActGhhaStart || previousId == kActGhhaLeader ? 1 : 0;
  const bool turn = member != nullptr && (member->CanTurn() != 0 || member->fallGuard != 0);
  ChangeState(turn ? kxActStateTurn : kxActStateNut);
}

void kxPlAct_Nut_Member::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (member != nullptr && stateManager.IsState(kxActStateTurn)) {
    member->SetDirectionOnDuelAxis(member->GetFacing(), 0, 1);
    member->UpdateFacing(0);
  }
  kxPlayerActionCommand::End(nextId, next);
}

void kxPlAct_Nut_Member::PostBegin(int32_t, kxPlayerActionCommand*) {}

bool kxPlAct_Nut_Member::Ctrl() {
  // The stance freezes while the member attacks, flinches or walks back.
  if (member == nullptr || !member->IsStandState("Nut")) return true;
  const zokxString& requested = member->GetRequestedStandState();
  if (requested == "Atk" || requested == "SpecialMove") return true;
  CtrlStateManager();
  return true;
}

void kxPlAct_Nut_Member::OnEnterNut(zokxString previousState) {
  if (member == nullptr) return;
  const int32_t current = member->GetCurrentAnmId();
  if (!IsStandingAnm(current) && current != nutAnm && !member->IsStandState("DmgOwner")) {
    const int32_t blend = manager->GetPrevious().id == kActDmgNut ? kDamageNeutralBlend : -1;
    member->SetAnmInternal(member->MapAnimationId(nutAnm), 1.0f, blend, 0, 0, 0);
  }
  if (fromGuardHold != 0) member->SnapModelToCoord();
  if (previousState == kxActStateTurn) {
    member->SetDirectionOnDuelAxis(member->GetFacing(), 0, 1);
    member->UpdateFacing(0);
  }
}

int32_t kxPlAct_Nut_Member::UpdateNut(int32_t) {
  if (member == nullptr) return 1;
  if (member->isSupport != 0) {
    member->SetMirrorMode(member->supportFacingSide == 0 ? 1 : 0);
    return 1;
  }
  const kxPlayer* o = member->GetOwner();
  if (o == nullptr) return 1;
  if (member->IsAnmEnd()) {
    const int32_t loop = member->MapAnimationId(loopAnm);
    if (member->HasAnm(loop)) member->SetAnmInternal(loop, 1.0f, -1, 0, 0, 0);
    if (fromGuardHold != 0) member->SnapModelToCoord();
  }
  bool turnNeeded = o->GetFacing() != o->GetFacingPrev() && o->CanTurn() != 0 && o->GetCurrentAnmId() != kAnmDmgStan;
  if (!turnNeeded) member->AlignToAxis(0);
  if (!member->IsStandState("MoveToOwner") && member->GetModel() != nullptr) {
    const int32_t mirrored = member->GetModelFlip();
    if (o->GetFacing() == 1 && mirrored != 0) {
      ChangeState(kxActStateTurn);
      return 1;
    }
    if (o->GetFacing() == 0 && mirrored == 0) turnNeeded = true;
  }
  if (turnNeeded) RequestState(kxActStateTurn);
  return 1;
}

void kxPlAct_Nut_Member::OnLeaveNut(zokxString) {
  if (member != nullptr && member->isSupport != 0 && member->GetFacing() == 1) member->SetMirrorMode(0);
}

void kxPlAct_Nut_Member::OnEnterTurn(zokxString) {
  if (member == nullptr) return;
  member->SetAutoTurnEnabled(0);
  turnFacingSide = member->GetFacing();
  member->SetAnm(member->MapAnimationId(turnAnm), 1.0f, -1, 0, 0, 0, 0);
  if (fromGuardHold != 0) member->SnapModelToCoord();
}

int32_t kxPlAct_Nut_Member::UpdateTurn(int32_t) {
  if (member == nullptr) return 1;
  member->AlignToAxis(1);
  const float speed = member->GetMovement().forwardSpeed;
  if (std::fabs(speed) >= kTiny) {
    // Slide toward the spot on the owner's other side.
    const float step = kTurnSlide * speed;
    const zokxVector3& p = member->GetPositionRef();
    const zokxVector3& d = member->GetMoveDirection();
    const zokxVector3 start(p.x - d.x * step, p.y - d.y * step, p.z - d.z * step);
    zokxVector3 target;
    member->GetFollowPositionForSide(&target, turnFacingSide == 0 ? 1 : 0);
    zokxVector3 delta(target.x - start.x, target.y - start.y, target.z - start.z);
    const float length = delta.Length();
    const float move = length < step ? length : step;
    const float k = length > 0.0f ? move / length : 0.0f;
    member->SetPosition(zokxVector3(start.x + delta.x * k, start.y + delta.y * k, start.z + delta.z * k));
  }
  if (member->IsAnmEnd()) RequestState(kxActStateNut);
  return 1;
}

void kxPlAct_Nut_Member::OnLeaveTurn(zokxString) {
  if (member == nullptr) return;
  member->SetAutoTurnEnabled(1);
  member->FlipFacingSide();
  member->SetDirectionOnDuelAxis(member->GetFacing(), 0, 1);
  member->FollowOwnerMirror(0);
}

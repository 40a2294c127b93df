#include "battle/player/kxcharacter_member/kxplact_axismove_member.h"

#include "battle/player/kxcharacter_member/kxcharacter_member.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_AxisMove_Member, "kxPlAct_AxisMove_Member", kxPlAct_AxisMove);

namespace {

constexpr int32_t kAnmAxisFront = 90;  // "PL_ANM_BAS_AXIS_FRONT"
constexpr int32_t kAnmAxisBack = 91;   // "PL_ANM_BAS_AXIS_BACK"
constexpr int32_t kAnmBasNut = 41;     // "PL_ANM_BAS_NUT"

}  // namespace

kxPlAct_AxisMove_Member::kxPlAct_AxisMove_Member(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_AxisMove(owner, manager, name, priority), member(IsKindOf<kxCharacter_Member>(owner)) {}

void kxPlAct_AxisMove_Member::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  stepVector.Set(0.0f, 0.0f, 0.0f);
  if (member == nullptr) return;
  zokxVector3 axis;
  const kxPlayer* o = member->GetOwner();
  if (kxPlayer::GetDuelAxis(axis) && o != nullptr) {
    const int32_t ownerAnm = o->GetCurrentAnmId();
    int32_t anm;
    if (ownerAnm == kAnmAxisBack) {
      axisBack = 1;
      anm = member->MapAnimationId(kAnmAxisBack);
    } else if (ownerAnm == kAnmAxisFront) {
      axisBack = 0;
      anm = member->MapAnimationId(kAnmAxisFront);
    } else {
      axisBack = 1;
      anm = member->MapAnimationId(kAnmAxisBack);
      // Started here once and again below, as the owner's own step does not
      // tell the side.
      member->SetAnm(anm, 1.0f, -1, 0, 0, 0, 0);
    }
    if (!member->SetAnm(anm, 1.0f, -1, 0, 0, 0, 0)) manager->RequestFallOrFallback();
  }
  member->SetDirectionOnDuelAxis(member->GetFacing(), 0, 1);
  member->UpdateFacing(0);
  member->ResetMove();
}

void kxPlAct_AxisMove_Member::End(int32_t, kxPlayerActionCommand*) {
  if (member != nullptr) member->SetDirectionOnDuelAxis(member->GetFacing(), 0, 1);
}

void kxPlAct_AxisMove_Member::PostBegin(int32_t, kxPlayerActionCommand*) {}

bool kxPlAct_AxisMove_Member::Ctrl() {
  if (member == nullptr) return true;
  if (member->IsAnmEnd()) {
    manager->RequestFallOrFallback();
    member->SetAnmInternal(kAnmBasNut, 1.0f, -1, 0, 0, 0);
  }
  member->UpdateFacing(0);
  return true;
}

#include "battle/player/kxcharacter_member/kxplact_style_memberinout.h"

#include "battle/player/kxcharacter_member/kxcharacter_member.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Style_MemberInOut, "kxPlAct_Style_MemberInOut", kxPlAct_Style);

namespace {

constexpr int32_t kAnmStyleStandIn = 535;   // "PL_ANM_STY_S_IN"
constexpr int32_t kAnmStyleStandOut = 536;  // "PL_ANM_STY_S_OUT"

}  // namespace

kxPlAct_Style_MemberInOut::kxPlAct_Style_MemberInOut(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                     int32_t priority)
    : kxPlAct_Style(owner, manager, name, priority), member(IsKindOf<kxCharacter_Member>(owner)) {}

void kxPlAct_Style_MemberInOut::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (member == nullptr) return;
  if (const kxPlayer* o = member->GetOwner()) {
    member->ReturnToOwnerIfDone(1);
    member->SetDirectionOnDuelAxis(o->GetFacing(), 0, 1);
    member->UpdateFacing(0);
  }
  member->SetAnm(member->IsSwitchingOut() != 0 ? kAnmStyleStandOut : kAnmStyleStandIn, 1.0f, -1, 0, 0, 0, 0);
}

void kxPlAct_Style_MemberInOut::End(int32_t, kxPlayerActionCommand*) {}

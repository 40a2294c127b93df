#include "battle/player/kxcharacter_member/kxplact_provoke_member.h"

#include "battle/player/kxcharacter_member/kxcharacter_member.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Provoke_Member, "kxPlAct_Provoke_Member", kxPlAct_Provoke);

namespace {

const char* const kSt = "st";
const char* const kLp = "lp";
const char* const kEd = "ed";
// "PL_ANM_DEM_APPEAL_01_ST"; each appeal set is three animations on.
constexpr int32_t kFirstAppeal = 546;

}  // namespace

kxPlAct_Provoke_Member::kxPlAct_Provoke_Member(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                               int32_t priority)
    : kxPlAct_Provoke(owner, manager, name, priority), member(IsKindOf<kxCharacter_Member>(owner)) {
  using P = kxPlAct_Provoke_Member;
  stateManager.AddState(kSt, this, &P::OnEnterSt, &P::OnLeaveState);
  stateManager.AddStateEvent(kSt, "Update", this, &P::UpdateSt);
  stateManager.AddState(kLp, this, &P::OnEnterLp, &P::OnLeaveState);
  stateManager.AddStateEvent(kLp, "Update", this, &P::UpdateLp);
  stateManager.AddState(kEd, this, &P::OnEnterEd, &P::OnLeaveState);
  stateManager.AddStateEvent(kEd, "Update", this, &P::UpdateEd);
}

bool kxPlAct_Provoke_Member::GetAnimationIds(int32_t* start, int32_t* loop, int32_t* end) const {
  const kxPlayer* o = member != nullptr ? member->GetOwner() : nullptr;
  const int32_t base = o != nullptr ? (o->GetCurrentAnmId() - kFirstAppeal) / 3 * 3 : 0;
  const bool has = member != nullptr && member->HasAnm(kFirstAppeal + base);
  const int32_t b = has ? base : 0;
  *start = kFirstAppeal + b;
  *loop = kFirstAppeal + 1 + b;
  *end = kFirstAppeal + 2 + b;
  return has;
}

void kxPlAct_Provoke_Member::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  GetAnimationIds(&startAnim, &loopAnim, &endAnim);
  if (member != nullptr && startAnim != 0 && member->SetAnm(startAnim, 1.0f, -1, 0, 0, 0, 0)) {
    member->SetDirectionOnDuelAxis(member->GetFacing(), 0, 1);
    member->UpdateFacing(0);
    ChangeState(kSt);
    return;
  }
  manager->RequestFallOrFallback();
}

void kxPlAct_Provoke_Member::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (member != nullptr) member->SetDirectionOnDuelAxis(member->GetFacing(), 0, 1);
  kxPlayerActionCommand::End(nextId, next);
}

int32_t kxPlAct_Provoke_Member::UpdateSt(int32_t) {
  if (member != nullptr && member->IsAnmEnd()) RequestState(kLp);
  return 1;
}

void kxPlAct_Provoke_Member::OnEnterLp(zokxString) {
  if (member != nullptr) member->SetAnm(loopAnim, 1.0f, -1, 0, 0, 0, 0);
}

int32_t kxPlAct_Provoke_Member::UpdateLp(int32_t) {
  const kxPlayer* o = member != nullptr ? member->GetOwner() : nullptr;
  if (o != nullptr && o->GetCurrentAnmId() != loopAnim) RequestState(kEd);
  return 1;
}

void kxPlAct_Provoke_Member::OnEnterEd(zokxString) {
  if (member != nullptr) member->SetAnm(endAnim, 1.0f, -1, 0, 0, 0, 0);
}

int32_t kxPlAct_Provoke_Member::UpdateEd(int32_t) {
  if (member != nullptr && member->IsAnmEnd()) manager->RequestFallOrFallback();
  return 1;
}

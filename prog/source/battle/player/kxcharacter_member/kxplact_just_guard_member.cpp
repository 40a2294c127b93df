#include "battle/player/kxcharacter_member/kxplact_just_guard_member.h"

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxcharacter_member/kxcharacter_member.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Just_Guard_Member, "kxPlAct_Just_Guard_Member", kxPlayerActionCommand);

namespace {

constexpr int32_t kAnmBasAxisFront = 90;   // "PL_ANM_BAS_AXIS_FRONT"
constexpr int32_t kAnmBasNut = 41;         // "PL_ANM_BAS_NUT"
constexpr int32_t kActJustGuard = 136;     // "PL_ACT_JUST_GUARD"
constexpr int32_t kActStylishGuard = 138;  // "PL_ACT_STYLISH_GUARD"

}  // namespace

kxPlAct_Just_Guard_Member::kxPlAct_Just_Guard_Member(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                     int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority), member(IsKindOf<kxCharacter_Member>(owner)) {}

void kxPlAct_Just_Guard_Member::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  refused = 0;
  if (kxBattleDirectionManager::IsDirectionKind(3, -1) || kxBattleDirectionManager::IsDirectionKind(1, -1) ||
      kxBattleDirectionManager::IsDirectionKind(2, -1)) {
    manager->RequestFallOrFallback();
    refused = 1;
    return;
  }
  if (member == nullptr) return;
  member->SetAnm(kAnmBasAxisFront, 1.0f, -1, 0, 0, 0, 0);
  member->SetDirectionOnDuelAxis(member->GetFacing(), 0, 1);
  member->UpdateFacing(0);
}

void kxPlAct_Just_Guard_Member::End(int32_t, kxPlayerActionCommand*) {}

bool kxPlAct_Just_Guard_Member::CanStart(int32_t currentId) {
  return IsKindOf<kxPlAct_Damage>(manager->GetAction(currentId)) == nullptr;
}

bool kxPlAct_Just_Guard_Member::Ctrl() {
  // Nothing on the action's first frame: its clock starts one step below
  // zero and first advances after this step.
  if (manager->GetClock() < 0) return true;
  if (refused != 0) {
    manager->RequestFallOrFallback();
    return true;
  }
  if (member == nullptr) return true;
  if (member->IsAnmEnd()) member->SetAnmInternal(member->MapAnimationId(kAnmBasNut), 1.0f, -1, 0, 0, 0);
  const kxPlayer* o = member->GetOwner();
  if (o != nullptr) {
    const int32_t ownerAction = o->GetActionManager().GetCurrentId();
    if (ownerAction != kActJustGuard && ownerAction != kActStylishGuard) manager->RequestFallOrFallback();
  }
  return true;
}

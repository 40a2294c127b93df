#include "battle/player/kxpart5_player/jjj/actioncommand/kxplact_k_kkk_replay.h"

#include "battle/player/kxpart5_player/jjj/kxplayer_j_jjj.h"
#include "battle/player/kxpart5_player/jjj/kxstand_k_kkk.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_K_KKK_Replay, "kxPlAct_K_KKK_Replay", kxPlAct_SpecialMove);

namespace {
constexpr int32_t kReplayBlockGaugeCancel = 141;
constexpr int32_t kReplayBlockHha01 = 114;
}  // namespace

kxPlAct_K_KKK_Replay::kxPlAct_K_KKK_Replay(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}

void kxPlAct_K_KKK_Replay::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (auto* stand = IsKindOf<kxStand_K_KKK>(owner)) stand->BeginReplayMode();
  kxPlAct_SpecialMove::Begin(previousId, previous);
}

void kxPlAct_K_KKK_Replay::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SpecialMove::End(nextId, next);
  auto* stand = IsKindOf<kxStand_K_KKK>(owner);
  if (stand == nullptr) return;
  stand->PlayDisappearEffect(nullptr);
  stand->EndReplayMode();
  // The Stand goes back to its fighter (or away when its fighter has it
  // in).
  if (stand->IsStandState("SpecialMove")) stand->LeaveSpecialMove(0);
}

bool kxPlAct_K_KKK_Replay::IsExecutable(int32_t buttonKind) {
  const auto* stand = IsKindOf<kxStand_K_KKK>(owner);
  const auto* fighter = stand != nullptr ? IsKindOf<kxPlayer_J_JJJ>(stand->GetOwner()) : nullptr;
  if (fighter != nullptr) {
    const kxPlayerActionManager& actions = fighter->GetActionManager();
    const int32_t current = actions.GetCurrentId();
    if (IsKindOf<kxPlAct_Damage>(actions.GetCurrentAction()) != nullptr || current == kReplayBlockGaugeCancel ||
        current == kReplayBlockHha01)
      return false;
  }
  return kxPlAct_SpecialMove::IsExecutable(buttonKind);
}

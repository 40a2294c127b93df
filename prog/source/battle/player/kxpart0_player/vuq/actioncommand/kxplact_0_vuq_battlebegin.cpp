#include "battle/player/kxpart0_player/vuq/actioncommand/kxplact_0_vuq_battlebegin.h"

#include "battle/player/kxpart0_player/vuq/kxplayer_0_vuq.h"

// Registered as a round-start pose: the battle scene waits for the pose of
// the actions of that class.
KX_IMPLEMENT_TYPEINFO(kxPlAct_0_VUQ_BattleBegin, "kxPlAct_0_VUQ_BattleBegin", kxPlAct_BattleBegin);

kxPlAct_0_VUQ_BattleBegin::kxPlAct_0_VUQ_BattleBegin(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                     int32_t priority)
    : kxPlAct_BattleBegin(owner, manager, name, priority) {}

void kxPlAct_0_VUQ_BattleBegin::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (kxPlayer_0_VUQ* vuq = IsKindOf<kxPlayer_0_VUQ>(owner)) vuq->AttachCompanion();
  kxPlAct_BattleBegin::Begin(previousId, previous);
}

void kxPlAct_0_VUQ_BattleBegin::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_BattleBegin::End(nextId, next);
  if (owner != nullptr) owner->ClearPartModels();
}

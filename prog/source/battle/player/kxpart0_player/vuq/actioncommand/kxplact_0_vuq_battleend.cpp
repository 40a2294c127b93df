#include "battle/player/kxpart0_player/vuq/actioncommand/kxplact_0_vuq_battleend.h"

#include "battle/player/kxpart0_player/vuq/kxplayer_0_vuq.h"

kxPlAct_0_VUQ_BattleEnd::kxPlAct_0_VUQ_BattleEnd(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_BattleEnd(owner, manager, name, priority) {}

void kxPlAct_0_VUQ_BattleEnd::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (kxPlayer_0_VUQ* vuq = IsKindOf<kxPlayer_0_VUQ>(owner)) vuq->AttachCompanion();
  kxPlAct_BattleEnd::Begin(previousId, previous);
}

void kxPlAct_0_VUQ_BattleEnd::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlayerActionCommand::End(nextId, next);
  if (owner != nullptr) owner->ClearPartModels();
}

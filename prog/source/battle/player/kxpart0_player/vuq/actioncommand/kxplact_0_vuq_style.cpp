#include "battle/player/kxpart0_player/vuq/actioncommand/kxplact_0_vuq_style.h"

#include "battle/player/kxpart0_player/vuq/kxplayer_0_vuq.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_0_VUQ_Style, "kxPlAct_0_VUQ_Style", kxPlAct_SpecialMove);

kxPlAct_0_VUQ_Style::kxPlAct_0_VUQ_Style(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}

void kxPlAct_0_VUQ_Style::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (kxPlayer_0_VUQ* vuq = IsKindOf<kxPlayer_0_VUQ>(owner)) vuq->SpawnAura();
  kxPlAct_SpecialMove::Begin(previousId, previous);
}

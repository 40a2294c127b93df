#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_spm03.h"

#include "battle/player/kxpart3_player/juq/kxplayer_3_juq.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_JUQ_SPM03, "kxPlAct_3_JUQ_SPM03", kxPlAct_SpecialMove);

kxPlAct_3_JUQ_SPM03::kxPlAct_3_JUQ_SPM03(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}

bool kxPlAct_3_JUQ_SPM03::IsExecutable(int32_t buttonKind) {
  if (!kxPlAct_SpecialMove::IsExecutable(buttonKind)) return false;
  const auto* juq = IsKindOf<kxPlayer_3_JUQ>(owner);
  return juq == nullptr || !juq->HasPartnerOrReflectorOut();
}

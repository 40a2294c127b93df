#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_goldenroll.h"

#include "battle/player/kxpart7_player/qek/kxplayer_7_qek.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_QEK_GoldenRoll, "kxPlAct_7_QEK_GoldenRoll", kxPlAct_SpecialMove);

kxPlAct_7_QEK_GoldenRoll::kxPlAct_7_QEK_GoldenRoll(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                   int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), qek(IsKindOf<kxPlayer_7_QEK>(owner)) {}

void kxPlAct_7_QEK_GoldenRoll::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  UpdateAirState(previousId, previous);
  PlayAnm(GetStartAnimationId(), -1, GetButtonStrength());
  if (qek != nullptr) qek->BeginGolden();
}

void kxPlAct_7_QEK_GoldenRoll::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlayerActionCommand::End(nextId, next);
}

bool kxPlAct_7_QEK_GoldenRoll::Ctrl() {
  if (owner != nullptr && manager != nullptr && owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return true;
}

#include "battle/player/kxpart2_player/xeq/actioncommand/kxplact_2_xeq_spm03.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_2_XEQ_SPM03, "kxPlAct_2_XEQ_SPM03", kxPlAct_SpecialMove);

namespace {
constexpr int32_t kXeqSpm03LandingEvent = 9;
}  // namespace

kxPlAct_2_XEQ_SPM03::kxPlAct_2_XEQ_SPM03(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}

void kxPlAct_2_XEQ_SPM03::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (owner != nullptr && owner->GetGroundState() != kxCharacterBase::kInAir) AddAttackFlags(kGroundStartFlag);
  kxPlAct_SpecialMove::Begin(previousId, previous);
}

void kxPlAct_2_XEQ_SPM03::End(int32_t nextId, kxPlayerActionCommand* next) {
  (void)nextId, (void)next;
  RemoveAttackFlags(kGroundStartFlag);
}

bool kxPlAct_2_XEQ_SPM03::OnMotionEvent(int32_t kind, int32_t parameter) {
  (void)parameter;
  if (kind == kXeqSpm03LandingEvent) manager->RequestAction(kPlActLand, 0);
  return true;
}

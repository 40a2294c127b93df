#include "battle/player/kxpart6_player/qaw/actioncommand/kxplact_6_qaw_spm04.h"

#include "battle/player/kxpart6_player/qaw/kxplayer_6_qaw.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_6_QAW_SPM04, "kxPlAct_6_QAW_SPM04", kxPlAct_SPM_simpleSLE);

namespace {
constexpr int32_t kQawSpm04Landed = 9;
}  // namespace

kxPlAct_6_QAW_SPM04::kxPlAct_6_QAW_SPM04(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SPM_simpleSLE(owner, manager, name, priority), qaw(IsKindOf<kxPlayer_6_QAW>(owner)) {}

kxPlAct_6_QAW_SPM04::~kxPlAct_6_QAW_SPM04() = default;

// No event reaches the family's handlers: the landing is the move's own.
bool kxPlAct_6_QAW_SPM04::OnMotionEvent(int32_t kind, int32_t) {
  if (kind != kQawSpm04Landed || qaw == nullptr || qaw->landingAllowed == 0) return true;
  if (endAnimationId != 0)
    RequestState(kStateEnd);
  else if (manager != nullptr)
    manager->RequestFallOrFallback();
  return true;
}

#include "battle/player/kxpart3_player/wez/actioncommand/kxplact_3_wez_nmm3.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_WEZ_NMM3, "kxPlAct_3_WEZ_NMM3", kxPlAct_SpecialMove);

namespace {
constexpr int32_t kWezTopOfJumpEvent = 11;
}  // namespace

kxPlAct_3_WEZ_NMM3::kxPlAct_3_WEZ_NMM3(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}

void kxPlAct_3_WEZ_NMM3::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove::Begin(previousId, previous);
  airFlag = 0;
}

bool kxPlAct_3_WEZ_NMM3::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind == kWezTopOfJumpEvent) airFlag = 1;
  return kxPlAct_SpecialMove::OnMotionEvent(kind, parameter);
}

bool kxPlAct_3_WEZ_NMM3::IsAirMove() { return airFlag != 0 || kxPlAct_SpecialMove::IsAirMove(); }

bool kxPlAct_3_WEZ_NMM3::IsExecutable(int32_t buttonKind) {
  if (owner == nullptr || owner->IsOnGround() != 0 || owner->GetVerticalSpeed() != 0.0f) return false;
  return kxPlAct_SpecialMove::IsExecutable(buttonKind);
}

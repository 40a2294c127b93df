#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_spmd_timestopped.h"

#include "battle/player/kxpart7_player/yek/actioncommand/kxpppactionsupport.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_P_PPP_SPMD_TimeStopped, "kxPlAct_P_PPP_SPMD_TimeStopped", kxPlAct_SPMD_TimeStopped);

namespace {
constexpr int32_t kPppEventTimeStopped = 22, kPppEventTimeSkipped = 23;
}  // namespace

kxPlAct_P_PPP_SPMD_TimeStopped::kxPlAct_P_PPP_SPMD_TimeStopped(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                               kxPlayerActionManager* manager, const char* name,
                                                               int32_t priority)
    : kxPlAct_SPMD_TimeStopped(inner, owner, manager, name, priority), player(kxPppOf(owner)) {}

bool kxPlAct_P_PPP_SPMD_TimeStopped::OnMotionEvent(int32_t kind, int32_t parameter) {
  const bool answer = kxPlAct_SPMD_TimeStopped::OnMotionEvent(kind, parameter);
  const bool stopped =
      (kind == kPppEventTimeStopped && timeEventType == 0) || (kind == kPppEventTimeSkipped && timeEventType == 1);
  if (setNeutral != 0 && stopped) StopHorse();
  return answer;
}

void kxPlAct_P_PPP_SPMD_TimeStopped::StopHorse() {
  if (player != nullptr) player->FreezeHorseForTimeStop();
}

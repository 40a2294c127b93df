#include "battle/player/kxpart2_player/kiz/actioncommand/kxplact_2_kiz_spmd_timestopped.h"

#include "battle/player/kxpart2_player/kiz/kxplayer_2_kiz.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_2_KIZ_SPMD_TimeStopped, "kxPlAct_2_KIZ_SPMD_TimeStopped", kxPlAct_SPMD_TimeStopped);

kxPlAct_2_KIZ_SPMD_TimeStopped::kxPlAct_2_KIZ_SPMD_TimeStopped(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                               kxPlayerActionManager* manager, const char* name,
                                                               int32_t priority)
    : kxPlAct_SPMD_TimeStopped(inner, owner, manager, name, priority), kiz(IsKindOf<kxPlayer_2_KIZ>(owner)) {}

void kxPlAct_2_KIZ_SPMD_TimeStopped::OnTimeStopped() {
  if (kiz != nullptr && kiz->GetModeState() > 1) kxPlAct_SPMD_TimeStopped::OnTimeStopped();
}

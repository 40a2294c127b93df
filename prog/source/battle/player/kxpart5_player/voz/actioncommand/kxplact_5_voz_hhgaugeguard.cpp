#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_hhgaugeguard.h"

#include "battle/player/kxpart5_player/voz/kxplayer_5_voz.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_VOZ_HHGaugeGuard, "kxPlAct_5_VOZ_HHGaugeGuard", kxPlAct_SPM_simpleSLE);

kxPlAct_5_VOZ_HHGaugeGuard::kxPlAct_5_VOZ_HHGaugeGuard(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_SPM_simpleSLE(owner, manager, name, priority), voz(IsKindOf<kxPlayer_5_VOZ>(owner)) {}

void kxPlAct_5_VOZ_HHGaugeGuard::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SPM_simpleSLE::End(nextId, next);
  if (voz != nullptr) voz->m_gaugeGuardHit = 0;
}

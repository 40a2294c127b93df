#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_zuj_zovidadrush.h"

#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_zuj_spmd_zovidad.h"
#include "battle/player/kxpart5_player/zuj/kxplayer_5_zuj.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_ZUJ_ZovidadRush, "kxPlAct_5_ZUJ_ZovidadRush", kxPlAct_SPM_Owner_Stand);

kxPlAct_5_ZUJ_ZovidadRush::kxPlAct_5_ZUJ_ZovidadRush(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                     int32_t priority)
    : kxPlAct_SPM_Owner_Stand(owner, manager, name, priority), zuj(IsKindOf<kxPlayer_5_ZUJ>(owner)) {}

bool kxPlAct_5_ZUJ_ZovidadRush::LoadParameters(const cmnXmlElement* element, kxSpmData* data) {
  const bool read = kxPlAct_SPM_Owner_Stand::ReadParameters(element);
  kxReadZovidadCommandLists(zuj, element, data);
  return read;
}

#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_zuj_provoke.h"

#include "battle/player/kxpart5_player/zuj/kxplayer_5_zuj.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_ZUJ_Provoke, "kxPlAct_5_ZUJ_Provoke", kxPlAct_Provoke_Stand);

kxPlAct_5_ZUJ_Provoke::kxPlAct_5_ZUJ_Provoke(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                             int32_t priority)
    : kxPlAct_Provoke_Stand(owner, manager, name, priority), zuj(IsKindOf<kxPlayer_5_ZUJ>(owner)) {}

bool kxPlAct_5_ZUJ_Provoke::CanCancelInto(int32_t requestedId) {
  if (zuj != nullptr && zuj->IsZovidad()) return false;
  return kxPlAct_Provoke_Stand::CanCancelInto(requestedId);
}

bool kxPlAct_5_ZUJ_Provoke::CanStart(int32_t currentId) {
  if (zuj != nullptr && (zuj->IsZovidad() || zuj->standDisabled != 0)) return false;
  return kxPlAct_Provoke_Stand::CanStart(currentId);
}

#include "battle/player/kxpart2_player/quj/actioncommand/kxplact_a_aaa_ghha_s.h"

#include "battle/player/kxpart2_player/quj/kxplayer_a_aaa.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_A_AAA_GHHA_S, "kxPlAct_A_AAA_GHHA_S", kxPlAct_GHHA_Start);

kxPlAct_A_AAA_GHHA_S::kxPlAct_A_AAA_GHHA_S(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_GHHA_Start(owner, manager, name, priority), quj(IsKindOf<kxPlayer_A_AAA>(owner)) {}

void kxPlAct_A_AAA_GHHA_S::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  startedInUvMode = quj != nullptr && quj->weaponMode == 1 ? 1 : 0;
  kxPlAct_GHHA_Start::Begin(previousId, previous);
  if (quj != nullptr) quj->SetWeaponMode(1);
}

void kxPlAct_A_AAA_GHHA_S::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_GHHA_Start::End(nextId, next);
  // The base keeps the cinematic flag only into the leader (the move
  // connected).
  if (quj != nullptr && quj->cinematicFlag != 0) quj->SetWeaponMode(0);
  startedInUvMode = 0;
}

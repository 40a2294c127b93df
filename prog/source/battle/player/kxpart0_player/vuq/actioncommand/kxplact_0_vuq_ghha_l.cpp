#include "battle/player/kxpart0_player/vuq/actioncommand/kxplact_0_vuq_ghha_l.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_0_VUQ_GHHA_L, "kxPlAct_0_VUQ_GHHA_L", kxPlAct_GHHA_Leader);

kxPlAct_0_VUQ_GHHA_L::kxPlAct_0_VUQ_GHHA_L(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_GHHA_Leader(owner, manager, name, priority) {}

void kxPlAct_0_VUQ_GHHA_L::ReleaseOpponent() {
  kxPlAct_GHHA_Leader::ReleaseOpponent();
  kxPlayer* opponent = GetEnemy();
  if (owner == nullptr || opponent == nullptr) return;
  kxPlayer& p = *owner;
  // The fighter takes the other end of the duel axis; the opponent the one
  // the fighter held.
  const int32_t former = p.GetFacing();
  const int32_t facing = former != 0 ? 0 : 1;
  p.SetFacingWords(facing, former);
  opponent->SetFacingWords(former, opponent->GetFacing());
  for (kxPlayer* fighter : {&p, opponent}) {
    fighter->UpdateFacing(0);
    fighter->SyncModelTransform();
  }
  // The axis is laid from the fighter's new end: facing 1 puts it at the
  // axis's first point, so side 0 there runs it from side 0 to side 1.
  if (kxDuelManager* duel = kxGame::Get().owned.duelManager) duel->ResetSidePoints((p.GetSide() == 0) != (facing == 1));
}

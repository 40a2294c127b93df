#include "battle/player/kxpart3_player/waj/actioncommand/kxplact_3_waj_lastresort.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_WAJ_LastResort, "kxPlAct_3_WAJ_LastResort", kxPlAct_SpecialMove_Decorator);

kxPlAct_3_WAJ_LastResort::kxPlAct_3_WAJ_LastResort(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                   kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

bool kxPlAct_3_WAJ_LastResort::IsDecidingRound() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr) return false;
  const kxDuelJudge& judge = duel->GetJudge();
  const int32_t rounds = duel->GetDuelParam().GetRule().roundCount;
  if (judge.GetCurrentRound() + 1 >= rounds) return true;
  int32_t wins[2] = {0, 0};
  judge.GetRoundWins(&wins[0], &wins[1], -1);
  return wins[0] == rounds / 2 || wins[1] == rounds / 2;
}

bool kxPlAct_3_WAJ_LastResort::IsExecutable(int32_t button) {
  if (!IsDecidingRound()) return false;
  return CallInnerIsExecutable(button);
}

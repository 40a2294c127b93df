// What the save record's achievement reports read of the battle in progress.

#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "savedata/kxsaveachievement.h"

kxSaveBattleView GetSaveBattleView() {
  kxSaveBattleView view;
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr) return view;
  const kxDuelParam& param = duel->GetDuelParam();
  view.exists = true;
  view.mode = param.GetMode();
  view.stageId = param.GetStageId();
  view.panelGroup = param.GetBoardRow();
  view.panelIndex = param.GetBoardColumn();
  view.matchWinner = duel->GetJudge().GetWinnerSide(true, -1);
  for (int32_t side = 0; side < 2; ++side) view.humanSide[side] = param.IsHumanSide(side);
  return view;
}

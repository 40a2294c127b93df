// The main-mode panel of the duel's current board and panel.
#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "mode/mainmode/kxmainmodeparam.h"

const MainModePanelParam* FindMainModePanel(int32_t board, int32_t panel) {
  const kxMainModeParam* table = kxMainModeParam::Get();
  if (table == nullptr) return nullptr;
  if (board == -1 || board == 0 || panel < 0) {
    const kxDuelManager* duel = kxGame::Get().owned.duelManager;
    if (board == -1 || board == 0) board = duel != nullptr ? duel->GetDuelParam().GetBoardRow() : board;
    if (panel < 0) panel = duel != nullptr ? duel->GetDuelParam().GetBoardColumn() : panel;
  }
  return table->FindPanel(board, panel);
}

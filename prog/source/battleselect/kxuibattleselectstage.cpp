#include "battleselect/kxuibattleselectstage.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelparam.h"
#include "cmn/kxgame.h"

void kxUiBattleSelectStage::OnOpen() {
  if (kxDuelManager* manager = kxGame::Get().owned.duelManager) {
    kxDuelParam& duel = manager->GetDuelParam();
    duel.SetStage(0, duel.GetStageId(), duel.GetStageVariant());
  }
  SetResult(kDecidedResult);
  SetState(kCmnClosing);
}

#include "battleselect/kxbattleselectexchange.h"

namespace {

kxCharExchangeMaker g_charExchangeMaker = nullptr;
kxStageExchangeMaker g_stageExchangeMaker = nullptr;

}  // namespace

void kxSetBattleSelectExchangeMakers(kxCharExchangeMaker charMaker, kxStageExchangeMaker stageMaker) {
  g_charExchangeMaker = charMaker;
  g_stageExchangeMaker = stageMaker;
}

kxCharExchangeMaker kxGetCharExchangeMaker() { return g_charExchangeMaker; }
kxStageExchangeMaker kxGetStageExchangeMaker() { return g_stageExchangeMaker; }

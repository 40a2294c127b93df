#include "battleselect/kxbattleselectexchange.h"

#include "kxstatetablescene.h"
#include "system/ui/kxuicmnbase.h"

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

bool kxStepSelectHostState(kxUiCmnBase* screen, kxBattleSelectExchange* exchange, int32_t phase, int32_t* decision) {
  if (phase == kxStateTableScene::kEnter) {
    if (screen != nullptr) screen->RequestOpenClose(kxUiCmnBase::kRequestOpen);
    return false;
  }
  if (phase != kxStateTableScene::kFrame) return false;
  if (exchange != nullptr && exchange->Step()) return false;
  if (screen == nullptr) {
    *decision = 0;
    return true;
  }
  if (!screen->IsClosed()) return false;
  *decision = screen->GetResult();
  return true;
}

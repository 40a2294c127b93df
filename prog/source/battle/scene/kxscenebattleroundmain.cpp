#include "battle/scene/kxscenebattleroundmain.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/scene/kxscenebattle.h"
#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "network/kxnetbattlescenectrl.h"
#include "zokxrandom.h"

void kxSceneBattleRoundMain::Begin(const char* /*previousName*/) {
  BeginBase();
  kxSceneBattle::AssignPads();
  // One draw per round keeps the engine's generator in step on both peers.
  (void)zokxRandomLcg();
}

void kxSceneBattleRoundMain::Update() {
  if (kxNetBattleSceneCtrl::IsHolding()) return;
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr) return;
  const kxDuelJudge& judge = duel->GetJudge();
  if (judge.GetRecord(-1).result == 0) return;
  for (int32_t side = 0; side < 2; ++side)
    if (const kxPlayer* p = duel->GetPlayer(side))
      if (p->GetActionManager().GetCurrentId() == kActionRevive) return;
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePushNow(kRoundEndScene);
}

void kxSceneBattleRoundMain::End() {
  DeleteTasks();
  EndBase();
}

void kxSceneBattleRoundMain::OnSceneChanged(kxSceneChangeParamBase* /*param*/) { kxNetBattleSceneCtrl::PermitStep(); }

#include "sys/kxbattlescenehooks.h"

#include "battle/camera/duel/kxcamerajudgeduel.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxrushspeedcompare.h"
#include "battle/kxsituationfinish.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/scene/kxscenebattle.h"
#include "battle/ui/player/kxuibattlehud.h"
#include "cmn/kxgame.h"
#include "gameobject/kxgameobjectworld.h"
#include "network/kxnetworkwrapper.h"
#include "sys/kxcebankmanager.h"
#include "sys/kxspeakingline.h"

namespace {

// The stage's world object, registered in the second world like a
// character; its stage shape collides with the battle's stage.
BVStage* CreateStageWorld() {
  kxGameObjectWorld* world = kxGame::Get().owned.world2;
  if (world == nullptr) return nullptr;
  kxWorldStageObject* object = world->CreateStageObject();
  return object != nullptr ? object->GetShape() : nullptr;
}

// The game mode of the running duel (0 without one).
int32_t DuelMode() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? duel->GetDuelParam().GetMode() : 0;
}

// The finished battle for the telemetry: the mode, the rounds' winners and
// the human side's characters and settings.
void ReportBattle() {
  kxCEBankManager* bank = kxGame::Get().owned.ceBank;
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (bank == nullptr || duel == nullptr) return;
  const kxDuelParam& param = duel->GetDuelParam();
  const kxDuelJudge& judge = duel->GetJudge();
  kxCEBankBattleResult result;
  result.duelMode = param.GetMode();
  const kxDuelInput* side0 = param.GetPlayerParam(0);
  const kxDuelInput* side1 = param.GetPlayerParam(1);
  result.humanSide = side0 != nullptr && side0->IsCpu() && side1 != nullptr && !side1->IsCpu() ? 1 : 0;
  const int32_t played = judge.GetCurrentRound() + 1;
  result.roundCount = played < 0 ? 0 : played > kxDuelJudge::kRecords ? kxDuelJudge::kRecords : played;
  for (int32_t i = 0; i < result.roundCount; ++i) {
    const int32_t r = judge.GetRecord(i).result;
    result.roundWinners[i] = r == kxDuelJudge::kSide0Won ? 0 : r == kxDuelJudge::kSide1Won ? 1 : -1;
  }
  if (const kxDuelInput* human = param.GetPlayerParam(result.humanSide)) {
    result.mainCharacterId = human->GetCharaId();
    result.supportCharacterId = human->GetSupportId();
    result.costume = human->GetCostume();
    result.color = human->GetColour();
  }
  bank->RecordBattleResult(result);
}

}  // namespace

void kxInstallBattleSceneHooks() {
  kxBattleSceneHooks hooks;
  hooks.createStageWorld = &CreateStageWorld;
  hooks.stopSpeakingLines = &StopSpeakingLines;
  hooks.reportBattle = &ReportBattle;
  kxSceneBattle::SetHooks(hooks);
  kxNetworkWrapper::SetDuelModeQuery(&DuelMode);
  // Listed commands a fighter performs reach its side's practice overlay.
  kxPlayerActionManager::SetHudNotify(&kxUiBattleHud::NotifyActionDone);
  // The presentation cameras ask for control through their objects' queries
  // (the stage gimmicks' query is their manager's to install).
  kxCameraJudgeDuel::Requests requests = kxCameraJudgeDuel::GetRequests();
  requests.situationFinishCamera = &kxSituationFinish::IsCameraRequested;
  requests.rushCamera = &kxRushSpeedCompare::IsCameraRequested;
  kxCameraJudgeDuel::SetRequests(requests);
}

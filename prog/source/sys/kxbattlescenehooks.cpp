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

}  // namespace

void kxInstallBattleSceneHooks() {
  kxBattleSceneHooks hooks;
  hooks.createStageWorld = &CreateStageWorld;
  hooks.stopSpeakingLines = &StopSpeakingLines;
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

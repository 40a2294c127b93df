#include "app/kxbattlescenehooks.h"

#include "battle/camera/duel/kxcamerajudgeduel.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxrushspeedcompare.h"
#include "battle/kxsituationfinish.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/scene/kxscenebattle.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/player/kxuibattlehud.h"
#include "battle/ui/player/kxuibattlematchnotice.h"
#include "battleselect/kxbattleselectexchange.h"
#include "battleselect/kxnetbattleselectchar.h"
#include "battleselect/kxnetbattleselectstage.h"
#include "cmn/kxgame.h"
#include "gameobject/kxgameobjectworld.h"
#include "battle/player/kxplayer.h"
#include "network/kxnetbattleloadsync.h"
#include "network/kxnetbattlestatehash.h"
#include "network/kxnettrainingwatch.h"
#include "network/kxnetworkwrapper.h"
#include "app/kxcebankmanager.h"
#include "sys/kxspeakingline.h"
#include "boot/kxscenenetmatchingleave.h"
#include "zokxrandom.h"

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

// The online battle's seed reaches the engine's generator and every
// character's, as the offline duel set-up seeds them.
void SeedOnlineBattle(uint32_t seed) {
  zokxRandomSeed(seed);
  kxCharacterBase::SeedAllCharacters(static_cast<int32_t>(seed));
}

// What the online check word digests: the round-time setting and both
// fighters' positions.
bool OnlineBattleHashState(kxNetBattleHashState* out) {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr) return false;
  out->roundTime = duel->GetDuelParam().GetRule().timeLimit;
  for (int32_t side = 0; side < 2; ++side) {
    const kxPlayer* fighter = duel->GetPlayer(side);
    out->hasFighter[side] = fighter != nullptr;
    if (fighter == nullptr) continue;
    zokxVector3 p;
    fighter->GetPosition(&p);
    out->position[side][0] = p.x;
    out->position[side][1] = p.y;
    out->position[side][2] = p.z;
  }
  return true;
}

// The training watcher's practice overlay: side 1's match notice.
bool PracticeOverlayExists() {
  return kxUiBattleManager::Get() != nullptr && kxUiBattleManager::GetMatchNotice() != nullptr;
}
void PracticeOverlayShowWaiting(const char* textId) {
  if (kxUiBattleMatchNotice* notice = kxUiBattleManager::GetMatchNotice()) notice->ShowSearching(textId);
}
void PracticeOverlayShowOpponent(const char* name, int32_t points) {
  if (kxUiBattleMatchNotice* notice = kxUiBattleManager::GetMatchNotice()) notice->ShowMatchFound(name, points);
}
int32_t PracticeOverlayState() {
  const kxUiBattleMatchNotice* notice = kxUiBattleManager::GetMatchNotice();
  return notice != nullptr ? notice->GetState() : 0;
}
int32_t PracticeOverlayAnswer() {
  const kxUiBattleMatchNotice* notice = kxUiBattleManager::GetMatchNotice();
  return notice != nullptr ? notice->GetAnswer() : 0;
}

}  // namespace

void kxInstallBattleSceneHooks() {
  kxBattleSceneHooks hooks;
  hooks.createStageWorld = &CreateStageWorld;
  hooks.stopSpeakingLines = &StopSpeakingLines;
  hooks.reportBattle = &ReportBattle;
  kxSceneBattle::SetHooks(hooks);
  kxNetworkWrapper::SetDuelModeQuery(&DuelMode);
  kxNetBattleLoadSync::SetBattleSeeder(&SeedOnlineBattle);
  kxSetBattleSelectExchangeMakers(&kxMakeNetCharaExchange, &kxMakeNetStageExchange);
  kxNetBattleStateHash::SetStateQuery(&OnlineBattleHashState);
  kxNetPracticeOverlay overlay;
  overlay.exists = &PracticeOverlayExists;
  overlay.showWaiting = &PracticeOverlayShowWaiting;
  overlay.showOpponent = &PracticeOverlayShowOpponent;
  overlay.state = &PracticeOverlayState;
  overlay.answer = &PracticeOverlayAnswer;
  kxNetTrainingWatch::SetOverlay(overlay);
  // Listed commands a fighter performs reach its side's practice overlay.
  kxPlayerActionManager::SetHudNotify(&kxUiBattleHud::NotifyActionDone);
  // The presentation cameras ask for control through their objects' queries
  // (the stage gimmicks' query is their manager's to install).
  kxCameraJudgeDuel::Requests requests = kxCameraJudgeDuel::GetRequests();
  requests.situationFinishCamera = &kxSituationFinish::IsCameraRequested;
  requests.rushCamera = &kxRushSpeedCompare::IsCameraRequested;
  kxCameraJudgeDuel::SetRequests(requests);
}

#include "versusoffline/kxscenetournamentbattle.h"

#include "battle/duelmanager/kxdueljudge.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelparam.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxrandom.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "sound/kxsndsys.h"
#include "ui/kxuifade.h"
#include "ui/kxuiloader.h"
#include "versusoffline/kxuitournamentbattletable.h"

namespace {

constexpr int32_t kTourSceneCtrlPriority = 28, kTourSceneDrawPriority = 115;
constexpr uint32_t kTourSceneMask = 0xFFFDFFF4u;

kxSceneManager* TourScenes() { return kxFramework::Get().sceneManager; }
kxDuelManager* TourSceneDuel() { return kxGame::Get().owned.duelManager; }
kxVersusTournamentState* TourSceneState() {
  kxVersusModeManager* versus = kxVersusModeManager::GetInstance();
  return versus != nullptr ? &versus->GetTournament() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- scene 106

kxSceneTournamentBattle::kxSceneTournamentBattle() {
  static const Handler table[kStateCount] = {&StartState, &RunState, &PopState};
  SetStateTable(table, kStateCount);
}

void kxSceneTournamentBattle::Begin(const char* /*previousName*/) {
  BeginOnOwnHeap();
  if (kxDuelManager* duel = TourSceneDuel()) duel->GetDuelParam().SetMode(kGameMode);
  ChangeState(kStart);
}

void kxSceneTournamentBattle::End() {
  DeleteTasks();
  EndOnOwnHeap();
}

void kxSceneTournamentBattle::StartState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kFrame) scene->ChangeState(kRun);
}

void kxSceneTournamentBattle::RunState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter) {
    if (kxSceneManager* scenes = TourScenes()) scenes->SceneChangeNow(kBattleRootScene);
  } else if (phase == kFrame) {
    // Runs again once the battle root and everything above it have gone.
    scene->ChangeState(kPop);
  }
}

void kxSceneTournamentBattle::PopState(kxStateTableScene* /*scene*/, int32_t phase) {
  if (phase == kFrame)
    if (kxSceneManager* scenes = TourScenes()) scenes->ScenePop();
}

// ---------------------------------------------------------------- scene 107

kxSceneTournamentBattleTable::kxSceneTournamentBattleTable() {
  static const Handler table[kStateCount] = {&LoadState, &ScreenState, &SaveState, &FadeOutState};
  SetStateTable(table, kStateCount);
}

kxSceneTournamentBattleTable::~kxSceneTournamentBattleTable() { DeleteScreen(); }

void kxSceneTournamentBattleTable::DeleteScreen() {
  if (screen_ == nullptr) return;
  zokxDestroy(screen_);
  screen_ = nullptr;
}

void kxSceneTournamentBattleTable::Begin(const char* /*previousName*/) {
  BeginOnOwnHeap();
  result_ = 0;
  ChangeState(kLoad);
}

void kxSceneTournamentBattleTable::End() {
  DeleteTasks();
  DeleteScreen();
  if (loading_ != 0) {
    kxUiLoader::Release(kScreenClass);
    loading_ = 0;
  }
  EndOnOwnHeap();
}

void kxSceneTournamentBattleTable::BookPlayedBattle() {
  kxVersusTournamentState* t = TourSceneState();
  if (t == nullptr) return;
  const kxDuelManager* duel = TourSceneDuel();
  const int32_t winner = duel != nullptr ? duel->GetJudge().GetMatchWinner() : kxDuelJudge::kDraw;
  if (winner == kxDuelJudge::kSide0Won)
    t->RecordResult(0);
  else if (winner == kxDuelJudge::kSide1Won)
    t->RecordResult(1);
  else
    t->RecordResult(static_cast<int32_t>(kxRandomInt(1)));
}

void kxSceneTournamentBattleTable::LoadState(kxStateTableScene* scene, int32_t phase) {
  kxSceneTournamentBattleTable* self = static_cast<kxSceneTournamentBattleTable*>(scene);
  if (phase == kEnter) {
    if (kxVersusTournamentState* t = TourSceneState()) {
      if (t->currentRound < 0 && t->currentMatch < 0)
        t->Setup();
      else
        BookPlayedBattle();
    }
    kxUiLoader::StartLoad(kScreenClass);
    self->loading_ = 1;
    return;
  }
  if (phase == kFrame && kxUiLoader::IsReady(kScreenClass) != 0 && IsSoundLoadIdle()) scene->ChangeState(kScreen);
}

void kxSceneTournamentBattleTable::ScreenState(kxStateTableScene* scene, int32_t phase) {
  kxSceneTournamentBattleTable* self = static_cast<kxSceneTournamentBattleTable*>(scene);
  if (phase == kEnter) {
    self->DeleteScreen();
    self->screen_ =
        ZOKX_NEW kxUiTournamentBattleTable("kxUiTournamentBattleTable::Ctrl", kTourSceneCtrlPriority, kTourSceneMask,
                                           "kxUiTournamentBattleTable::Draw", kTourSceneDrawPriority, kTourSceneMask);
    if (self->screen_ != nullptr) self->screen_->Reset();
    return;
  }
  if (phase == kLeave) {
    self->DeleteScreen();
    return;
  }
  // A screen that could not be made leaves the tournament.
  if (self->screen_ != nullptr && !self->screen_->IsClosed()) return;
  self->result_ = self->screen_ != nullptr ? self->screen_->GetResult() : kxUiTournamentBattleTable::kResultLeave;
  scene->ChangeState(self->result_ != 0 ? kSave : kFadeOut);
}

void kxSceneTournamentBattleTable::SaveState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter)
    RequestAutoSave();
  else if (phase == kFrame)
    scene->ChangeState(kFadeOut);
}

void kxSceneTournamentBattleTable::FadeOutState(kxStateTableScene* scene, int32_t phase) {
  kxSceneTournamentBattleTable* self = static_cast<kxSceneTournamentBattleTable*>(scene);
  kxUiFade* fade = kxFramework::Get().fade;
  if (phase == kEnter) {
    if (fade != nullptr) {
      fade->SetColor(zokxColor(0.0f, 0.0f, 0.0f, 0.0f));
      fade->FadeOut(kFadeTime);
    }
    return;
  }
  if (phase != kFrame || (fade != nullptr && !fade->IsDone())) return;
  kxSceneManager* scenes = TourScenes();
  if (scenes == nullptr) return;
  if (self->result_ == 0)
    scenes->ScenePop();
  else
    scenes->ScenePopTo(self->result_);
}

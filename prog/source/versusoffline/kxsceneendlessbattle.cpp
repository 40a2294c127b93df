#include "versusoffline/kxsceneendlessbattle.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelparam.h"
#include "battle/kxbattleloadingctrl.h"
#include "battle/player/kxplayer.h"
#include "battle/scene/kxscenebattleend.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "memory/zokxmemory.h"
#include "mode/kxbattleresultparam.h"
#include "savedata/kxsavedata.h"
#include "system/ui/cmn/kxuipointreward.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxuifade.h"
#include "ui/kxuiloader.h"
#include "versusoffline/kxuiendlessbattleresult.h"

namespace {

constexpr int32_t kEndlessCtrlPriority = 28, kEndlessDrawPriority = 115;
constexpr uint32_t kEndlessScreenMask = 0xFFFDFFF4u;

kxDuelParam* EndlessDuelParam() {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? &duel->GetDuelParam() : nullptr;
}
kxSceneManager* EndlessScenes() { return kxFramework::Get().sceneManager; }
kxVersusEndlessState* EndlessState() {
  kxVersusModeManager* versus = kxVersusModeManager::GetInstance();
  return versus != nullptr ? &versus->GetEndless() : nullptr;
}

void EndlessPay(int32_t kind, int32_t amount) {
  kxSaveData* save = GetSaveData();
  if (save == nullptr) return;
  kxUiPointRewardContent content;
  content.kind = kind;
  content.before = static_cast<int32_t>(save->collection.gold);
  content.gained = amount;
  content.maximum = kxSaveCollection::kMaxGold;
  const float rate = kxSceneEndlessBattleResult::GetRewardRate();
  content.bonus = rate >= 0.0f ? rate : 0.0f;
  save->collection.gold = static_cast<uint32_t>(kxSceneBattleEnd::AddGold(content.before, amount));
  kxScenePointReward::Request(content, 1);
}

}  // namespace

// ---------------------------------------------------------------- scene 103

kxSceneEndlessBattle::kxSceneEndlessBattle() {
  static const Handler table[kStateCount] = {&LoadState, &RunState, &PopState};
  SetStateTable(table, kStateCount);
}

kxSceneEndlessBattle::~kxSceneEndlessBattle() {
  kxDelete(files_);
  files_ = nullptr;
}

void kxSceneEndlessBattle::Begin(const char* /*previousName*/) {
  BeginOnOwnHeap();
  PushHeap();
  if (files_ == nullptr) files_ = kxNew<kxFileLoadListForUi>();
  PopHeap();
  if (kxDuelParam* param = EndlessDuelParam()) {
    param->Reset();
    param->SetMode(5);
    if (kxDuelInput* side1 = param->GetPlayerParam(1)) {
      side1->SetSlot(1);
      side1->SetCpuFlag(1);
    }
  }
  ChangeState(kLoad);
}

void kxSceneEndlessBattle::End() {
  if (files_ != nullptr) files_->ReleaseAll();
  DeleteTasks();
  EndOnOwnHeap();
}

void kxSceneEndlessBattle::LoadState(kxStateTableScene* scene, int32_t phase) {
  kxSceneEndlessBattle* self = static_cast<kxSceneEndlessBattle*>(scene);
  if (phase == kEnter) {
    if (self->files_ != nullptr && self->files_->Contains(kIconFile) == 0) {
      self->PushHeap();
      self->files_->AddFile(kIconFile);
      self->PopHeap();
    }
    kxGame::ShowLoadingIcon();
    return;
  }
  if (phase == kLeave) {
    kxGame::HideLoadingIcon();
    return;
  }
  if (self->files_ == nullptr || self->files_->IsLoaded() != 0) scene->ChangeState(kRun);
}

void kxSceneEndlessBattle::RunState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter) {
    if (kxSceneManager* scenes = EndlessScenes()) scenes->SceneChangeNow(kBattleRootScene);
  } else if (phase == kFrame) {
    scene->ChangeState(kPop);
  } else if (phase == kLeave) {
    if (kxDuelParam* param = EndlessDuelParam()) param->rewardBonus = 0;
  }
}

void kxSceneEndlessBattle::PopState(kxStateTableScene* /*scene*/, int32_t phase) {
  if (phase == kFrame)
    if (kxSceneManager* scenes = EndlessScenes()) scenes->ScenePop();
}

// ---------------------------------------------------------------- scene 104

kxSceneEndlessBattleSetup::kxSceneEndlessBattleSetup() {
  static const Handler table[3] = {&StepState, &SetUpState, &PopState};
  SetStateTable(table, 3);
}

void kxSceneEndlessBattleSetup::Begin(const char* /*previousName*/) {
  BeginOnOwnHeap();
  ChangeState(0);
}

void kxSceneEndlessBattleSetup::End() {
  DeleteTasks();
  EndOnOwnHeap();
}

void kxSceneEndlessBattleSetup::StepState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kFrame) scene->ChangeState(1);
}

void kxSceneEndlessBattleSetup::SetUpState(kxStateTableScene* scene, int32_t phase) {
  if (phase != kFrame) return;
  if (kxVersusEndlessState* run = EndlessState()) {
    if (run->wins < 1) run->Start();
    run->SetUpNextBattle();
  }
  scene->ChangeState(2);
}

void kxSceneEndlessBattleSetup::PopState(kxStateTableScene* /*scene*/, int32_t phase) {
  if (phase == kFrame)
    if (kxSceneManager* scenes = EndlessScenes()) scenes->ScenePop();
}

// ---------------------------------------------------------------- scene 105

kxSceneEndlessBattleResult::kxSceneEndlessBattleResult() {
  static const Handler table[kStateCount] = {&LoadState,  &CountState, &ScreenState, &PayoutState,
                                             &BonusState, &SaveState,  &FadeOutState};
  SetStateTable(table, kStateCount);
}

kxSceneEndlessBattleResult::~kxSceneEndlessBattleResult() { DeleteScreen(); }

void kxSceneEndlessBattleResult::DeleteScreen() {
  if (screen_ == nullptr) return;
  PushHeap();
  kxDelete(screen_);
  screen_ = nullptr;
  PopHeap();
}

void kxSceneEndlessBattleResult::Begin(const char* /*previousName*/) {
  BeginOnOwnHeap();
  ChangeState(kLoad);
}

void kxSceneEndlessBattleResult::End() {
  DeleteScreen();
  EndOnOwnHeap();
}

float kxSceneEndlessBattleResult::GetRewardRate() {
  const kxDuelParam* param = EndlessDuelParam();
  return param != nullptr && static_cast<int8_t>(param->rewardBonus) == 1 ? 2.0f : -1.0f;
}

namespace {
int32_t EndlessApplyRate(int64_t amount) {
  const float rate = kxSceneEndlessBattleResult::GetRewardRate();
  const double scaled = rate >= 0.0f ? static_cast<double>(amount) * rate : static_cast<double>(amount);
  return scaled > 2147483647.0 ? 2147483647 : (scaled < -2147483647.0 ? -2147483647 : static_cast<int32_t>(scaled));
}
}  // namespace

int32_t kxSceneEndlessBattleResult::CalcPayout(int32_t collected) { return EndlessApplyRate(collected); }

int32_t kxSceneEndlessBattleResult::CalcBonus(int32_t wins) {
  if (wins < 10) return 0;
  const kxBattleResultParam* param = kxBattleResultParam::Get();
  const int32_t step = param != nullptr && !param->IsEmpty() ? param->GetEndlessGp(1, 1) : 0;
  return EndlessApplyRate(static_cast<int64_t>(step) * (wins / 10));
}

void kxSceneEndlessBattleResult::LoadState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter) {
    kxUiLoader::StartLoad(kScreenClass);
    return;
  }
  if (phase == kFrame && kxUiLoader::IsReady(kScreenClass) != 0) scene->ChangeState(kCount);
}

void kxSceneEndlessBattleResult::CountState(kxStateTableScene* scene, int32_t phase) {
  if (phase != kFrame) return;
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  kxVersusEndlessState* run = EndlessState();
  const bool won = duel != nullptr && duel->GetJudge().GetMatchWinner() == kxDuelJudge::kSide0Won;
  if (won) {
    if (run != nullptr) {
      const kxPlayer* fighter = duel->GetPlayer(0);
      const float maxLife = fighter != nullptr ? fighter->GetMaxLife() : 0.0f;
      const float life = fighter != nullptr ? fighter->GetLife() : 0.0f;
      run->OnWin(maxLife, life, static_cast<float>(duel->GetJudge().GetRecord(-1).roundTime));
      if (run->wins < kxVersusEndlessState::kMaxWins) {
        SetDuelReturnType(kContinueReturnType);
        scene->ChangeState(kFadeOut);
        return;
      }
    }
    scene->ChangeState(kScreen);
    return;
  }
  // A loss or a draw ends the run with the loss gold.
  if (const kxBattleResultParam* param = kxBattleResultParam::Get(); param != nullptr && !param->IsEmpty())
    if (run != nullptr) run->score += param->GetEndlessGp(0, 0);
  scene->ChangeState(kScreen);
}

void kxSceneEndlessBattleResult::ScreenState(kxStateTableScene* scene, int32_t phase) {
  kxSceneEndlessBattleResult* self = static_cast<kxSceneEndlessBattleResult*>(scene);
  if (phase == kEnter) {
    self->PushHeap();
    self->screen_ =
        kxNew<kxUiEndlessBattleResult>("kxUiEndlessBattleResult::Ctrl", kEndlessCtrlPriority, kEndlessScreenMask,
                                       "kxUiEndlessBattleResult::Draw", kEndlessDrawPriority, kEndlessScreenMask);
    self->PopHeap();
    if (self->screen_ != nullptr) self->screen_->Open();
    return;
  }
  if (phase == kFrame && (self->screen_ == nullptr || self->screen_->IsClosed())) scene->ChangeState(kPayout);
}

void kxSceneEndlessBattleResult::PayoutState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter) {
    const kxVersusEndlessState* run = EndlessState();
    EndlessPay(kPayoutKind, CalcPayout(run != nullptr ? run->score : 0));
  } else if (phase == kFrame) {
    scene->ChangeState(kBonus);
  }
}

void kxSceneEndlessBattleResult::BonusState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter) {
    const kxVersusEndlessState* run = EndlessState();
    const int32_t wins = run != nullptr ? run->wins : 0;
    if (wins >= 10) EndlessPay(kBonusKind, CalcBonus(wins));
  } else if (phase == kFrame) {
    scene->ChangeState(kSave);
  }
}

void kxSceneEndlessBattleResult::SaveState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter)
    RequestAutoSave();
  else if (phase == kFrame)
    scene->ChangeState(kFadeOut);
}

void kxSceneEndlessBattleResult::FadeOutState(kxStateTableScene* /*scene*/, int32_t phase) {
  kxUiFade* fade = kxFramework::Get().fade;
  if (phase == kEnter) {
    if (fade != nullptr && !fade->IsCovered()) {
      fade->SetColor(zokxColor(0.0f, 0.0f, 0.0f, 0.0f));
      fade->FadeOut(kFadeTime);
    }
    return;
  }
  if (phase != kFrame || (fade != nullptr && !fade->IsDone())) return;
  if (kxSceneManager* scenes = EndlessScenes())
    scenes->ScenePopTo(GetDuelReturnType() == kContinueReturnType ? kBattleScene : kxSceneEndlessBattle::kSceneId);
}

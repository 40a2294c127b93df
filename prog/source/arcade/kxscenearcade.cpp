#include "arcade/kxscenearcade.h"

#include <cstdio>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelparam.h"
#include "battle/kxbattlerecord.h"
#include "battle/kxbattleresultrecord.h"
#include "battle/scene/kxscenebattleend.h"
#include "battle/scene/kxscenebattleroot.h"
#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "arcade/kxarcademanager.h"
#include "mode/arcade/kxarcadeparam.h"
#include "arcade/kxuiarcaderesult.h"
#include "mode/kxbattleresultparam.h"
#include "savedata/kxsaveachievement.h"
#include "savedata/kxsavearcade.h"
#include "savedata/kxsavedata.h"
#include "system/ui/cmn/kxuidialogapp.h"
#include "system/ui/cmn/kxuipointreward.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuifade.h"
#include "ui/kxuitransition.h"

namespace {

kxSceneArcade* g_arcadeScene = nullptr;

constexpr int32_t kArcadeSceneCtrlPriority = 28, kArcadeSceneDrawPriority = 115;
constexpr uint32_t kArcadeSceneMask = 0xFFFDFFF4u;

kxDuelManager* ArcadeSceneDuel() { return kxGame::Get().owned.duelManager; }
kxDuelParam* ArcadeSceneParam() {
  kxDuelManager* duel = ArcadeSceneDuel();
  return duel != nullptr ? &duel->GetDuelParam() : nullptr;
}
kxSceneManager* ArcadeScenes() { return kxFramework::Get().sceneManager; }
kxSharedObjectRegistry* ArcadeShared() { return kxFramework::Get().sharedObjects; }

// The point reward window with the gold paid: the amount is added first. A
// battle's payment (grade 0 or more: the overall grade it came from) is
// reported as the battle end reports the other modes'.
void ArcadePayGold(int32_t kind, int32_t amount, float rate, int32_t grade = -1) {
  kxSaveData* save = GetSaveData();
  if (save == nullptr) return;
  kxUiPointRewardContent content;
  content.kind = kind;
  content.before = static_cast<int32_t>(save->collection.gold);
  content.gained = amount;
  content.maximum = kxSaveCollection::kMaxGold;
  content.bonus = rate;
  save->collection.gold = static_cast<uint32_t>(AddArcadeGold(content.before, amount));
  kxScenePointReward::Request(content, 1);
  if (grade < 0) return;
  kxSceneBattleEnd::GoldPaid paid;
  paid.grade = grade;
  paid.before = static_cast<uint32_t>(content.before);
  paid.after = save->collection.gold;
  kxSceneBattleEnd::ReportGoldPaid(paid);
}

float ArcadeAppliedRate() {
  const float rate = kxSceneArcadeResult::GetRewardRate();
  return rate >= 0.0f ? rate : 0.0f;
}

bool ArcadeDialogClosed(const kxUiDialogApp* dialog) {
  return dialog == nullptr || dialog->GetPhase() == kxUiTransition::kClosed;
}

}  // namespace

// ---------------------------------------------------------------- scene 4

kxSceneArcade::kxSceneArcade() {
  static const Handler table[kStateCount] = {&PreloadState, &NextState, &NextState, &RunState, &LeaveState};
  SetStateTable(table, kStateCount);
}

kxSceneArcade::~kxSceneArcade() {
  if (g_arcadeScene == this) g_arcadeScene = nullptr;
  if (manager_ != nullptr) {
    if (kxArcadeManager::GetInstance() == manager_) kxArcadeManager::SetInstance(nullptr);
    kxDelete(manager_);
    manager_ = nullptr;
  }
  kxDelete(files_);
  files_ = nullptr;
}

kxSceneArcade* kxSceneArcade::GetInstance() { return g_arcadeScene; }

void kxSceneArcade::Begin(const char* /*previousName*/) {
  PushHeap();
  BeginBase();
  if (kxSharedObjectRegistry* shared = ArcadeShared()) shared->Set(GetOwnerRecord(), kPropName, this);
  if (manager_ != nullptr) kxDelete(manager_);
  manager_ = kxNew<kxArcadeManager>();
  if (files_ == nullptr) files_ = kxNew<kxFileLoadListForUi>();
  PopHeap();
  kxArcadeManager::SetInstance(manager_);
  g_arcadeScene = this;
  tutorialBits_ = 0;
  begun_ = 1;
  if (kxDuelParam* param = ArcadeSceneParam()) param->SetMode(4);
  ChangeState(kPreload);
}

void kxSceneArcade::End() {
  if (begun_ == 0) return;
  begun_ = 0;
  PushHeap();
  if (manager_ != nullptr) {
    if (kxArcadeManager::GetInstance() == manager_) kxArcadeManager::SetInstance(nullptr);
    kxDelete(manager_);
    manager_ = nullptr;
  }
  if (files_ != nullptr) files_->ReleaseAll();
  PopHeap();
  if (kxSharedObjectRegistry* shared = ArcadeShared()) {
    shared->Remove(GetOwnerRecord(), kPropName);
    shared->Remove(GetOwnerRecord(), kTutorialName);
  }
  if (g_arcadeScene == this) g_arcadeScene = nullptr;
  PushHeap();
  EndBase();
  PopHeap();
  kxGame::HideLoadingIcon();
}

void kxSceneArcade::RegisterTutorial() {
  if (kxSharedObjectRegistry* shared = ArcadeShared()) shared->Set(GetOwnerRecord(), kTutorialName, &tutorialBits_);
}

void kxSceneArcade::RemoveTutorial() {
  if (kxSharedObjectRegistry* shared = ArcadeShared()) shared->Remove(GetOwnerRecord(), kTutorialName);
}

void kxSceneArcade::PreloadState(kxStateTableScene* scene, int32_t phase) {
  kxSceneArcade* self = static_cast<kxSceneArcade*>(scene);
  if (phase == kEnter) {
    if (self->files_ != nullptr) {
      self->PushHeap();
      kxUiArcadeResult::AddFiles(self->files_);
      if (self->files_->Contains(kIconFile) == 0) self->files_->AddFile(kIconFile);
      self->PopHeap();
    }
    kxGame::ShowLoadingIcon();
    return;
  }
  if (phase == kLeave) {
    kxGame::HideLoadingIcon();
    return;
  }
  if (self->files_ == nullptr || self->files_->IsLoaded() != 0) scene->ChangeState(kWait1);
}

void kxSceneArcade::NextState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kFrame) scene->ChangeState(scene->GetState() + 1);
}

void kxSceneArcade::RunState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter) {
    if (kxSceneManager* scenes = ArcadeScenes()) scenes->SceneChangeNow(kxSceneArcadeBattle::kSceneId);
  } else if (phase == kFrame) {
    scene->ChangeState(kPopArcade);
  }
}

void kxSceneArcade::LeaveState(kxStateTableScene* /*scene*/, int32_t phase) {
  if (phase == kFrame)
    if (kxSceneManager* scenes = ArcadeScenes()) scenes->ScenePop();
}

// ---------------------------------------------------------------- scene 5

kxSceneArcadeBattle::kxSceneArcadeBattle() {
  static const Handler table[kStateCount] = {&StartState, &CharSelectState, &BattlesState, &EndState, &PopState};
  SetStateTable(table, kStateCount);
}

void kxSceneArcadeBattle::Begin(const char* /*previousName*/) {
  result_ = -1;
  PushHeap();
  BeginBase();
  if (kxSharedObjectRegistry* shared = ArcadeShared()) {
    shared->Set(GetOwnerRecord(), kResultName, &result_);
    shared->Set(GetOwnerRecord(), kVisitName, &visit_);
  }
  PopHeap();
  begun_ = 1;
  if (kxDuelParam* param = ArcadeSceneParam()) {
    param->Reset();
    param->SetMode(4);
    if (kxDuelInput* side1 = param->GetPlayerParam(1)) {
      side1->SetSlot(1);
      side1->SetCpuFlag(1);
    }
  }
  ChangeState(kStart);
}

void kxSceneArcadeBattle::End() {
  if (begun_ == 0) return;
  begun_ = 0;
  DeleteTasks();
  if (kxSharedObjectRegistry* shared = ArcadeShared()) {
    shared->Remove(GetOwnerRecord(), kResultName);
    shared->Remove(GetOwnerRecord(), kVisitName);
  }
  PushHeap();
  EndBase();
  PopHeap();
  if (kxArcadeManager* arcade = kxArcadeManager::GetInstance()) arcade->ReleaseBattleFiles();
}

void kxSceneArcadeBattle::StartBattle() {
  result_ = -1;
  if (kxArcadeManager* arcade = kxArcadeManager::GetInstance()) arcade->SetUpBattle(arcade->GetBattleIndex());
  if (kxSceneManager* scenes = ArcadeScenes()) scenes->SceneChangeNow(kBattleRootScene);
}

void kxSceneArcadeBattle::StartState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kFrame) scene->ChangeState(kCharSelect);
}

void kxSceneArcadeBattle::CharSelectState(kxStateTableScene* scene, int32_t phase) {
  kxSceneArcadeBattle* self = static_cast<kxSceneArcadeBattle*>(scene);
  if (phase == kEnter) {
    if (kxSceneArcade* arcade = kxSceneArcade::GetInstance()) arcade->RegisterTutorial();
    self->result_ = -1;
    if (kxSceneManager* scenes = ArcadeScenes()) scenes->SceneChangeNow(kBattleSelectScene);
    return;
  }
  if (phase == kLeave) {
    if (kxSceneArcade* arcade = kxSceneArcade::GetInstance()) arcade->RemoveTutorial();
    return;
  }
  if (self->result_ != 0) {
    scene->ChangeState(kPop);
    return;
  }
  // Without any roster fighter there is no ladder to fight.
  bool anyFighter = false;
  for (int32_t id = 0; id <= kxArcadeManager::kLastCharaId && !anyFighter; ++id) anyFighter = IsRosterFighter(id);
  scene->ChangeState(anyFighter ? kBattles : kPop);
}

void kxSceneArcadeBattle::BattlesState(kxStateTableScene* scene, int32_t phase) {
  kxSceneArcadeBattle* self = static_cast<kxSceneArcadeBattle*>(scene);
  kxArcadeManager* arcade = kxArcadeManager::GetInstance();
  if (phase == kEnter) {
    if (arcade != nullptr) arcade->BuildLadder();
    self->StartBattle();
    return;
  }
  if (phase == kLeave) {
    if (kxDuelParam* param = ArcadeSceneParam()) param->rewardBonus = 0;
    if (arcade != nullptr) arcade->ReleaseBattleFiles();
    return;
  }
  const int32_t result = self->result_;
  if (result == 1 || result == 6) {
    scene->ChangeState(kEnd);
  } else if (result == 5) {
    scene->ChangeState(kCharSelect);
  } else if (arcade == nullptr || arcade->AdvanceBattle()) {
    scene->ChangeState(kCharSelect);
  } else {
    self->StartBattle();
  }
}

void kxSceneArcadeBattle::EndState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kFrame) scene->ChangeState(kPop);
}

void kxSceneArcadeBattle::PopState(kxStateTableScene* /*scene*/, int32_t phase) {
  if (phase == kFrame)
    if (kxSceneManager* scenes = ArcadeScenes()) scenes->ScenePop();
}

// ---------------------------------------------------------------- scene 6

kxSceneArcadeResult::kxSceneArcadeResult() {
  static const Handler table[kStateCount] = {&StartState,   &GoldState,    &ResultScreenState, &RewardsState,
                                             &SaveWonState, &FadeOutState, &SaveLostState,     &EndMenuState};
  SetStateTable(table, kStateCount);
}

kxSceneArcadeResult::~kxSceneArcadeResult() {
  DeleteScreen();
  DeleteDialog();
}

void kxSceneArcadeResult::Begin(const char* /*previousName*/) {
  PushHeap();
  BeginBase();
  PopHeap();
  begun_ = 1;
  rewardRow_ = -1;
  ChangeState(kStart);
}

void kxSceneArcadeResult::End() {
  DeleteScreen();
  DeleteDialog();
  if (begun_ == 0) return;
  begun_ = 0;
  PushHeap();
  EndBase();
  PopHeap();
}

void kxSceneArcadeResult::DeleteScreen() {
  if (screen_ == nullptr) return;
  PushHeap();
  kxDelete(screen_);
  screen_ = nullptr;
  PopHeap();
}

void kxSceneArcadeResult::DeleteDialog() {
  if (dialog_ == nullptr) return;
  PushHeap();
  kxDelete(dialog_);
  dialog_ = nullptr;
  PopHeap();
}

float kxSceneArcadeResult::GetRewardRate() {
  const kxDuelParam* param = ArcadeSceneParam();
  return param != nullptr && static_cast<int8_t>(param->rewardBonus) == 1 ? 2.0f : -1.0f;
}

int32_t kxSceneArcadeResult::ApplyRewardRate(int32_t amount) {
  const float rate = GetRewardRate();
  if (rate < 0.0f) return amount;
  const double scaled = static_cast<double>(amount) * static_cast<double>(rate);
  return scaled > 2147483647.0 ? 2147483647 : static_cast<int32_t>(scaled);
}

const char* kxSceneArcadeResult::GetDifficultyTextId(int32_t difficulty) {
  static constexpr const char* kIds[kxArcadeManager::kDifficulties] = {"arcade_difficult_005", "arcade_difficult_004",
                                                                       "arcade_difficult_001", "arcade_difficult_002",
                                                                       "arcade_difficult_003"};
  return difficulty >= 0 && difficulty < kxArcadeManager::kDifficulties ? kIds[difficulty] : "";
}

void kxSceneArcadeResult::FormatRewardText(int32_t requiredTopGrade, int32_t difficulty, char* out, int32_t size) {
  if (out == nullptr || size <= 0) return;
  const zokxString name = kxGetText(GetDifficultyTextId(difficulty));
  zokxString text;
  if (requiredTopGrade > 40) {
    const char* strings[1] = {name.c_str()};
    kxTextReplaceStrings(text, kxGetText("arcade_result_012"), strings, 1);
  } else {
    const zokxString rank = kxGetText("arcade_rank_S");
    const char* strings[2] = {name.c_str(), rank.c_str()};
    kxTextReplaceStrings(text, kxGetText("arcade_result_011"), strings, 2);
  }
  std::snprintf(out, static_cast<size_t>(size), "%s", text.c_str());
}

void kxSceneArcadeResult::StartState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kFrame) scene->ChangeState(kGold);
}

void kxSceneArcadeResult::GoldState(kxStateTableScene* scene, int32_t phase) {
  kxArcadeManager* arcade = kxArcadeManager::GetInstance();
  if (phase == kEnter) {
    const kxBattleResultRecord* record = kxBattleResultRecord::Get();
    const int32_t grade = record != nullptr ? record->GetGrade(kxBattleResultRecord::kOverallGrade) : 0;
    const kxBattleResultParam* param = kxBattleResultParam::Get();
    const int32_t amount = ApplyRewardRate(param != nullptr ? param->GetGp(grade) : 0);
    if (arcade != nullptr) {
      const int32_t battle = arcade->GetBattleIndex();
      arcade->SetBattleScore(battle, record != nullptr ? record->evaluation.totalPoints : 0);
      const kxBattleRecord* battles = kxSceneBattleRoot::GetBattleRecord();
      arcade->SetBattleContinues(battle, battles != nullptr ? battles->current[0].retries : 0);
      arcade->KeepBattleFiles();
    }
    ArcadePayGold(kRewardKindBattle, amount, ArcadeAppliedRate(), grade);
    return;
  }
  if (phase != kFrame) return;
  const kxDuelManager* duel = ArcadeSceneDuel();
  const bool won = duel != nullptr && duel->GetJudge().GetMatchWinner() == kxDuelJudge::kSide0Won;
  if (!won) {
    scene->ChangeState(kSaveLost);
    return;
  }
  const bool last = arcade != nullptr && arcade->GetBattleIndex() >= arcade->GetBattleCount() - 1;
  scene->ChangeState(last ? kResultScreen : kSaveWon);
}

void kxSceneArcadeResult::ResultScreenState(kxStateTableScene* scene, int32_t phase) {
  kxSceneArcadeResult* self = static_cast<kxSceneArcadeResult*>(scene);
  kxArcadeManager* arcade = kxArcadeManager::GetInstance();
  if (phase == kEnter) {
    const int32_t before = arcade != nullptr ? GetArcadeRecordGrade(arcade->GetPlayerRecord()) : -1;
    const bool newRecord = arcade != nullptr && arcade->StoreRecord();
    const int32_t after = arcade != nullptr ? GetArcadeRecordGrade(arcade->GetPlayerRecord()) : -1;
    const bool improved = after < before || before == -1;
    self->PushHeap();
    self->screen_ = kxNew<kxUiArcadeResult>("kxUiArcadeResult::Ctrl", kArcadeSceneCtrlPriority, kArcadeSceneMask,
                                            "kxUiArcadeResult::Draw", kArcadeSceneDrawPriority, kArcadeSceneMask);
    self->PopHeap();
    if (self->screen_ != nullptr) {
      self->screen_->Build();
      self->screen_->StartRun(newRecord ? 1 : 0, improved ? 1 : 0, before);
      self->screen_->Start();
    }
    return;
  }
  if (phase == kLeave) {
    self->DeleteScreen();
    return;
  }
  if (self->screen_ != nullptr && !self->screen_->IsFinished()) return;
  scene->ChangeState(kRewards);
  ReportModeEvent(0);
}

void kxSceneArcadeResult::RewardsState(kxStateTableScene* scene, int32_t phase) {
  kxSceneArcadeResult* self = static_cast<kxSceneArcadeResult*>(scene);
  kxArcadeManager* arcade = kxArcadeManager::GetInstance();
  if (phase == kEnter) {
    self->rewardRow_ = -1;
    return;
  }
  if (phase != kFrame) return;
  if (self->rewardRow_ >= 0) {
    if (!ArcadeDialogClosed(self->dialog_)) return;
    const kxArcadeParam* tables = kxArcadeParam::Get();
    const kxArcadeParam::RewardRow* row = tables != nullptr ? tables->FindRewardRow(self->rewardRow_) : nullptr;
    const int32_t granted = self->rewardRow_;
    self->rewardRow_ = -1;
    self->DeleteDialog();
    if (row == nullptr) {
      scene->ChangeState(kSaveWon);
      return;
    }
    SetRewardGiven(granted, 1);
    // Without a place to keep the received flag the same row would be
    // granted again and again: the rewards end here.
    if (!IsRewardGiven(granted)) {
      scene->ChangeState(kSaveWon);
      return;
    }
    ArcadePayGold(kRewardKindReward, ApplyRewardRate(row->gold), ArcadeAppliedRate());
    return;
  }
  const int32_t next = arcade != nullptr && GetSaveData() != nullptr ? arcade->FindEarnedReward() : -1;
  const kxArcadeParam* tables = kxArcadeParam::Get();
  const kxArcadeParam::RewardRow* row = tables != nullptr && next >= 0 ? tables->FindRewardRow(next) : nullptr;
  if (row == nullptr) {
    scene->ChangeState(kSaveWon);
    return;
  }
  self->PushHeap();
  self->dialog_ = kxNew<kxUiDialogApp>("kxUiDialogApp::Ctrl", kArcadeSceneCtrlPriority, kArcadeSceneMask,
                                       "kxUiDialogApp::Draw", kArcadeSceneDrawPriority, kArcadeSceneMask);
  self->PopHeap();
  if (self->dialog_ == nullptr) {
    scene->ChangeState(kSaveWon);
    return;
  }
  char text[512];
  FormatRewardText(row->required[0], arcade->GetDifficulty(), text, static_cast<int32_t>(sizeof text));
  self->dialog_->CreateDefault();
  self->dialog_->SetupKeyHelp(0);
  self->dialog_->SetOkButton();
  self->dialog_->Open(text, 0);
  self->rewardRow_ = next;
}

void kxSceneArcadeResult::SaveWonState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter)
    RequestAutoSave();
  else if (phase == kFrame)
    scene->ChangeState(kFadeOut);
}

void kxSceneArcadeResult::FadeOutState(kxStateTableScene* /*scene*/, int32_t phase) {
  kxUiFade* fade = kxFramework::Get().fade;
  if (phase == kEnter) {
    if (fade != nullptr) {
      fade->SetColor(zokxColor(0.0f, 0.0f, 0.0f, 0.0f));
      fade->FadeOut(kFadeTime);
    }
    return;
  }
  if (phase != kFrame || (fade != nullptr && !fade->IsDone())) return;
  if (kxSceneManager* scenes = ArcadeScenes()) scenes->ScenePopTo(kxSceneArcadeBattle::kSceneId);
}

void kxSceneArcadeResult::SaveLostState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter)
    RequestAutoSave();
  else if (phase == kFrame)
    scene->ChangeState(kEndMenu);
}

void kxSceneArcadeResult::EndMenuState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter) {
    if (kxSceneManager* scenes = ArcadeScenes()) scenes->SceneChangeNow(kEndMenuScene);
  } else if (phase == kFrame) {
    scene->ChangeState(kFadeOut);
  }
}

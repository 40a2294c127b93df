#include "versusoffline/kxsceneteambattle.h"

#include <cstring>
#include <string>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelparam.h"
#include "battle/kxbattleloadingctrl.h"
#include "battle/player/kxplayer.h"
#include "battle/scene/kxscenebattleend.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "battleselect/kxuibattleloading.h"
#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "mode/kxbattleresultparam.h"
#include "network/kxnetworkwrapper.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuipointreward.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "ui/kxuifade.h"
#include "ui/kxuiloader.h"
#include "ui/kxuitransition.h"
#include "versusoffline/kxuiteambattleresult.h"

namespace {

constexpr int32_t kTeamCtrlPriority = 28, kTeamDrawPriority = 115;
constexpr uint32_t kTeamScreenMask = 0xFFFDFFF4u;
// Documents read again for every bout instead of being kept over the
// tear-down of the finished one.
constexpr const char* kTeamReloadSkips[] = {"5zaj01eff1", "5zaj01mot1", "5zaj01ghh1", "5yaj01mot1"};

kxDuelManager* TeamDuel() { return kxGame::Get().owned.duelManager; }
kxDuelParam* TeamDuelParam() {
  kxDuelManager* duel = TeamDuel();
  return duel != nullptr ? &duel->GetDuelParam() : nullptr;
}
kxSceneManager* TeamScenes() { return kxFramework::Get().sceneManager; }
kxVersusTeamState* TeamState() {
  kxVersusModeManager* versus = kxVersusModeManager::GetInstance();
  return versus != nullptr ? &versus->GetTeam() : nullptr;
}

// The character pairs that look alike at the same costume and colour.
bool TeamLookAlikePair(int32_t a, int32_t b) {
  return (a == 43 && b == 82) || (a == 82 && b == 43) || (a == 88 && b == 102) || (a == 102 && b == 88);
}

// Costume and colour tests of a look-alike pair: costume 0 only clashes at
// colour 0 against colour 0; another costume clashes at the same costume
// and colour.
bool TeamPairLooksClash(int32_t costume, int32_t colour, int32_t stayingCostume, int32_t stayingColour) {
  if (costume == 0) return stayingCostume == 0 && colour == 0 && stayingColour == 0;
  return costume == stayingCostume && colour == stayingColour;
}

int16_t TeamWiden(int32_t value) { return static_cast<int16_t>(static_cast<int8_t>(value)); }

}  // namespace

// ---------------------------------------------------------------- scene 99

kxSceneTeamBattle::kxSceneTeamBattle() {
  static const Handler table[kStateCount] = {&StartState, &RunState, nullptr, nullptr, &PopState};
  SetStateTable(table, kStateCount);
}

void kxSceneTeamBattle::Begin(const char* /*previousName*/) {
  BeginOnOwnHeap();
  if (kxDuelParam* param = TeamDuelParam()) param->SetMode(13);
  ChangeState(kStart);
}

void kxSceneTeamBattle::End() {
  DeleteTasks();
  EndOnOwnHeap();
}

void kxSceneTeamBattle::StartState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kFrame) scene->ChangeState(kRun);
}

void kxSceneTeamBattle::RunState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter) {
    if (kxSceneManager* scenes = TeamScenes()) scenes->SceneChangeNow(kBattleRootScene);
  } else if (phase == kFrame) {
    scene->ChangeState(kPop);
  } else if (phase == kLeave) {
    if (kxDuelParam* param = TeamDuelParam()) param->rewardBonus = 0;
  }
}

void kxSceneTeamBattle::PopState(kxStateTableScene* /*scene*/, int32_t phase) {
  if (phase == kFrame)
    if (kxSceneManager* scenes = TeamScenes()) scenes->ScenePop();
}

// ---------------------------------------------------------------- scene 100

kxSceneTeamBattleSetup::kxSceneTeamBattleSetup() {
  static const Handler table[kStateCount] = {&StartState, &PrepareState, &LoadState, &PopState};
  SetStateTable(table, kStateCount);
}

kxSceneTeamBattleSetup::~kxSceneTeamBattleSetup() { Release(); }

void kxSceneTeamBattleSetup::Release() {
  if (loading_ != nullptr) {
    loading_->StopSync();
    delete loading_;
    loading_ = nullptr;
  }
  if (progress_ != nullptr) {
    zokxDestroy(progress_);
    progress_ = nullptr;
  }
}

void kxSceneTeamBattleSetup::Begin(const char* /*previousName*/) {
  BeginOnOwnHeap();
  ChangeState(kStart);
}

void kxSceneTeamBattleSetup::End() {
  Release();
  DeleteTasks();
  EndOnOwnHeap();
}

int32_t kxSceneTeamBattleSetup::FixColour(const kxDuelInput& incoming, const kxDuelInput& staying, int32_t which) {
  const bool support = which == kSupport;
  const int16_t c = TeamWiden(support ? incoming.GetSupportId() : incoming.GetCharaId());
  const int16_t k = TeamWiden(support ? incoming.GetSupportVariant() : incoming.GetCostume());
  const int16_t x = TeamWiden(support ? incoming.GetSupportColour() : incoming.GetColour());
  const bool sameAsSupport =
      c == staying.GetSupportId() && k == staying.GetSupportVariant() && x == staying.GetSupportColour();
  const bool sameAsFighter = c == staying.GetCharaId() && k == staying.GetCostume() && x == staying.GetColour();
  const bool pairFighter =
      TeamLookAlikePair(c, staying.GetCharaId()) && TeamPairLooksClash(k, x, staying.GetCostume(), staying.GetColour());
  const bool pairSupport = TeamLookAlikePair(c, staying.GetSupportId()) &&
                           TeamPairLooksClash(k, x, staying.GetSupportVariant(), staying.GetSupportColour());
  if (!sameAsSupport && !sameAsFighter && !pairFighter && !pairSupport) return x;
  return x == 0 ? 1 : 0;
}

void kxSceneTeamBattleSetup::CarryOverAndFixColours() {
  kxVersusTeamState* team = TeamState();
  kxDuelManager* duel = TeamDuel();
  if (team == nullptr || duel == nullptr || team->rule != 0) return;
  kxDuelParam& param = duel->GetDuelParam();
  const int32_t winner = team->results.empty() ? -1 : team->results.back().winner;
  if (winner == 0 || winner == 1) {
    // A side without a fighter has nothing to carry: its member starts full.
    const kxPlayer* fighter = duel->GetSideSlot(winner).GetPlayer();
    kxDuelInput* record = param.GetPlayerParam(winner);
    if (fighter != nullptr && record != nullptr) {
      if (team->keepLife != 0) record->SetStartLife(fighter->GetLife());
      if (team->keepGauge != 0) {
        record->SetItemValue(1, fighter->GetGauge());
        record->ApplySupportItems();
      }
    }
  }
  const int32_t stayingSide = winner == 1 ? 1 : 0;
  const kxDuelInput* staying = param.GetPlayerParam(stayingSide);
  kxDuelInput* incoming = param.GetPlayerParam(1 - stayingSide);
  if (staying == nullptr || incoming == nullptr) return;
  incoming->SetColour(FixColour(*incoming, *staying, kFighter));
  if (incoming->GetSupportId() != 0)
    incoming->SetSupport(incoming->GetSupportId(), incoming->GetSupportVariant(),
                         FixColour(*incoming, *staying, kSupport));
}

void kxSceneTeamBattleSetup::StartState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kFrame) scene->ChangeState(kPrepare);
}

void kxSceneTeamBattleSetup::PrepareState(kxStateTableScene* scene, int32_t phase) {
  kxSceneTeamBattleSetup* self = static_cast<kxSceneTeamBattleSetup*>(scene);
  if (phase == kFrame) {
    scene->ChangeState(kLoad);
    return;
  }
  if (phase != kEnter) return;
  CarryOverAndFixColours();
  LoadSoundBanks(1);
  const kxVersusTeamState* team = TeamState();
  if (kxDuelManager* duel = TeamDuel()) duel->PrepareNextBout(team == nullptr || team->rule == 0);
  // This load only brings the next member's files in; the sides are built
  // by the load scene once the battle scene has ended.
  self->Release();
  self->loading_ = new kxBattleLoadingCtrl();
  self->loading_->Start();
  self->loading_->skipDuelSetup = 1;
  self->progress_ = ZOKX_NEW kxUiBattleLoadingProgress("kxUiBattleLoadingProgress::Ctrl", kTeamCtrlPriority, 0,
                                                       "kxUiBattleLoadingProgress::Draw", kTeamDrawPriority, 0);
  if (self->progress_ != nullptr) {
    self->progress_->SetLoadingCtrl(self->loading_);
    self->progress_->RequestOpenClose(kxUiCmnBase::kRequestOpen);
  }
}

void kxSceneTeamBattleSetup::LoadState(kxStateTableScene* scene, int32_t phase) {
  kxSceneTeamBattleSetup* self = static_cast<kxSceneTeamBattleSetup*>(scene);
  if (self->loading_ != nullptr) self->loading_->Update();
  if (phase != kFrame) return;
  const kxUiFade* fade = kxFramework::Get().fade;
  if (fade != nullptr && !fade->IsDone()) return;
  if (self->loading_ != nullptr && self->loading_->finished == 0) return;
  if (zokxFileLoadList* reloader = FindBattleReloader()) {
    zokxTgbinDocManager& docs = zokxTgbinDocManager::Get();
    const uint32_t count = docs.GetRecordCount();
    for (uint32_t i = 0; i < count; ++i) {
      const char* path = docs.GetPathAt(i);
      if (path == nullptr) continue;
      bool skipped = false;
      for (const char* skip : kTeamReloadSkips) skipped = skipped || std::strstr(path, skip) != nullptr;
      if (skipped) continue;
      const std::string withSuffix = std::string(path) + ".tgbin";
      reloader->AddInCurrentHeap(withSuffix.c_str());
    }
  }
  SetDuelReturnType(kNextBoutReturnType);
  scene->ChangeState(kPop);
}

void kxSceneTeamBattleSetup::PopState(kxStateTableScene* /*scene*/, int32_t phase) {
  if (phase == kFrame)
    if (kxSceneManager* scenes = TeamScenes()) scenes->ScenePopTo(kBattleScene);
}

// ---------------------------------------------------------------- scene 101

kxSceneTeamBattleLoad::~kxSceneTeamBattleLoad() { Release(); }

void kxSceneTeamBattleLoad::Release() {
  if (loading_ == nullptr) return;
  loading_->StopSync();
  delete loading_;
  loading_ = nullptr;
}

void kxSceneTeamBattleLoad::Begin(const char* /*previousName*/) {
  BeginOnOwnHeap();
  pushed_ = iconHiding_ = 0;
  Release();
  loading_ = new kxBattleLoadingCtrl();
  loading_->Start();
  const kxDuelParam* param = TeamDuelParam();
  online_ = param != nullptr && param->IsMode6or7() ? 1 : 0;
  if (online_ == 0) kxGame::ShowLoadingIcon();
}

void kxSceneTeamBattleLoad::Update() {
  if (loading_ != nullptr) loading_->Update();
  if (pushed_ != 0 || (loading_ != nullptr && loading_->finished == 0)) return;
  kxSceneManager* scenes = TeamScenes();
  if (scenes == nullptr) return;
  if (online_ == 0) {
    if (iconHiding_ == 0) {
      kxGame::HideLoadingIcon();
      iconHiding_ = 1;
    }
    if (!kxGame::IsLoadingIconIdle()) return;
  }
  pushed_ = 1;
  scenes->ScenePushNow(kBattleScene);
}

void kxSceneTeamBattleLoad::End() {
  Release();
  DeleteTasks();
  EndOnOwnHeap();
}

// ---------------------------------------------------------------- scene 102

kxSceneTeamBattleResult::kxSceneTeamBattleResult() {
  static const Handler table[kStateCount] = {&LoadState, &ScreenState, &GoldState,
                                             &SaveState, &ChoiceState, &FadeOutState};
  SetStateTable(table, kStateCount);
}

kxSceneTeamBattleResult::~kxSceneTeamBattleResult() {
  DeleteScreen();
  DeleteWindow();
}

void kxSceneTeamBattleResult::DeleteScreen() {
  if (screen_ == nullptr) return;
  zokxDestroy(screen_);
  screen_ = nullptr;
}

void kxSceneTeamBattleResult::DeleteWindow() {
  if (window_ == nullptr) return;
  zokxDestroy(window_);
  window_ = nullptr;
}

void kxSceneTeamBattleResult::Begin(const char* /*previousName*/) {
  BeginOnOwnHeap();
  ChangeState(kLoad);
}

void kxSceneTeamBattleResult::End() {
  DeleteScreen();
  DeleteWindow();
  DeleteTasks();
  EndOnOwnHeap();
}

int32_t kxSceneTeamBattleResult::CalcReward(bool* paid) {
  const kxDuelParam* param = TeamDuelParam();
  const kxDuelInput* side0 = param != nullptr ? param->GetPlayerParam(0) : nullptr;
  const kxDuelInput* side1 = param != nullptr ? param->GetPlayerParam(1) : nullptr;
  const bool againstCpu = side0 != nullptr && side1 != nullptr && !side0->IsCpu() && side1->IsCpu();
  if (paid != nullptr) *paid = againstCpu;
  if (!againstCpu) return 0;
  const kxVersusTeamState* team = TeamState();
  const bool won = team != nullptr && team->CountWins(0) > team->CountWins(1);
  const kxBattleResultParam* gp = kxBattleResultParam::Get();
  return gp != nullptr && !gp->IsEmpty() ? gp->GetTeamGp(won ? 1 : 0) : 0;
}

void kxSceneTeamBattleResult::LoadState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter) {
    kxUiLoader::StartLoad(kScreenClass);
    return;
  }
  if (phase == kFrame && kxUiLoader::IsReady(kScreenClass) != 0) scene->ChangeState(kScreen);
}

void kxSceneTeamBattleResult::ScreenState(kxStateTableScene* scene, int32_t phase) {
  kxSceneTeamBattleResult* self = static_cast<kxSceneTeamBattleResult*>(scene);
  if (phase == kEnter) {
    self->DeleteScreen();
    self->screen_ = ZOKX_NEW kxUiTeamBattleResult("kxUiTeamBattleResult::Ctrl", kTeamCtrlPriority, kTeamScreenMask,
                                                  "kxUiTeamBattleResult::Draw", kTeamDrawPriority, kTeamScreenMask);
    if (self->screen_ != nullptr) self->screen_->Open();
    return;
  }
  // A screen that could not be made counts as closed.
  if (phase == kFrame && (self->screen_ == nullptr || self->screen_->IsClosed())) scene->ChangeState(kGold);
}

void kxSceneTeamBattleResult::GoldState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kFrame) {
    scene->ChangeState(kSave);
    return;
  }
  if (phase != kEnter) return;
  bool paid = false;
  const int32_t amount = CalcReward(&paid);
  kxSaveData* save = GetSaveData();
  if (!paid || save == nullptr) return;
  kxUiPointRewardContent content;
  content.kind = kRewardKind;
  content.before = static_cast<int32_t>(save->collection.gold);
  content.gained = amount;
  content.maximum = kxSaveCollection::kMaxGold;
  content.bonus = 0.0f;
  save->collection.gold = static_cast<uint32_t>(kxSceneBattleEnd::AddGold(content.before, amount));
  kxScenePointReward::Request(content, 1);
}

void kxSceneTeamBattleResult::SaveState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter)
    RequestAutoSave();
  else if (phase == kFrame)
    scene->ChangeState(kChoice);
}

void kxSceneTeamBattleResult::ChoiceState(kxStateTableScene* scene, int32_t phase) {
  kxSceneTeamBattleResult* self = static_cast<kxSceneTeamBattleResult*>(scene);
  if (phase == kEnter) {
    self->DeleteWindow();
    self->window_ = ZOKX_NEW kxUiSelectWindowApp("kxUiSelectWindowApp::Ctrl", kTeamCtrlPriority, kTeamScreenMask,
                                                 "kxUiSelectWindowApp::Draw", kTeamDrawPriority, kTeamScreenMask);
    self->windowSeenOpen_ = 0;
    if (self->window_ != nullptr) {
      self->window_->CreateDefault();
      static const kxUiSelectListAppRowSource kRows[2] = {{"versus_tournament_010", nullptr, 0},
                                                          {"versus_tournament_011", nullptr, 1}};
      self->window_->SetRows(kRows, 2, 1, 1);
      if (kxUiKeyHelpApp* help = self->window_->GetKeyHelp()) help->AddPreset(0);
      self->window_->Open();
    }
    return;
  }
  if (phase != kFrame) return;
  int32_t decided = -1;
  if (self->window_ != nullptr) {
    const int32_t windowPhase = self->window_->GetPhase();
    if (windowPhase == kxUiTransition::kOpening || windowPhase == kxUiTransition::kOpened) self->windowSeenOpen_ = 1;
    if (windowPhase != kxUiTransition::kClosed || self->windowSeenOpen_ == 0) return;
    decided = self->window_->list != nullptr ? self->window_->list->decided : -1;
  }
  SetDuelReturnType(decided == 0 ? kAgainReturnType : 0);
  self->DeleteWindow();
  scene->ChangeState(kFadeOut);
}

void kxSceneTeamBattleResult::FadeOutState(kxStateTableScene* /*scene*/, int32_t phase) {
  kxUiFade* fade = kxFramework::Get().fade;
  if (phase == kEnter) {
    if (fade != nullptr) {
      fade->SetColor(zokxColor(0.0f, 0.0f, 0.0f, 0.0f));
      fade->FadeOut(kFadeTime);
    }
    return;
  }
  if (phase != kFrame || (fade != nullptr && !fade->IsDone())) return;
  kxSceneManager* scenes = TeamScenes();
  if (scenes == nullptr) return;
  if (GetDuelReturnType() != kAgainReturnType) {
    scenes->ScenePopTo(kxSceneTeamBattle::kSceneId);
    return;
  }
  if (kxVersusTeamState* team = TeamState()) team->ClearResults();
  // Without the selection below there is nothing to play again from: the
  // series is left instead of waiting here for good.
  if (!scenes->ScenePopTo(kSelectScene)) scenes->ScenePopTo(kxSceneTeamBattle::kSceneId);
}

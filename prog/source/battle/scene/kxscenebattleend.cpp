#include "battle/scene/kxscenebattleend.h"

#include "mode/mainmode/kxscenemainmoderoot.h"

#include <algorithm>

#include "animation/zokxanm.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/kxbattleframes.h"
#include "battle/kxbattleloadingctrl.h"
#include "battle/kxbattlerecord.h"
#include "battle/kxbattleresultrecord.h"
#include "battle/kxduelenddemo.h"
#include "battle/player/kxplayer.h"
#include "battle/scene/kxscenebattle.h"
#include "battle/scene/kxscenebattleroot.h"
#include "battle/ui/kxuibattleresult.h"
#include "battle/ui/kxuibattleroundend.h"
#include "cmn/cmnanmutil.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"
#include "mode/versusonline/onlinemission/kxuionlinemissionrewardwindow.h"
#include "network/kxbuttonsetting.h"
#include "network/kxnetchoicesync.h"
#include "network/kxnetmanager.h"
#include "network/kxnettcpreceivectrl.h"
#include "network/scene/kxscenenetwork.h"
#include "network/kxnetworkwrapper.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "system/stage/kxstageobjectlist.h"
#include "system/stage/kxstageobjectmanager.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuipointreward.h"
#include "system/ui/cmn/kxuiwindowapp.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxuifade.h"
#include "ui/kxuiloader.h"
#include "ui/kxuimanager.h"
#include "savedata/kxsaveachievement.h"

namespace {

constexpr int32_t kDirectionBattleEnd = 3;
constexpr int32_t kDirectionEntrance = 6;
constexpr uint32_t kWhiteFadeTime = 1000;
constexpr uint32_t kLeaveFadeTime = 6000;
constexpr int32_t kSignalDraw = 5;
constexpr int32_t kKeyHelpOk = 5;
constexpr int32_t kSoundDecide = 1;
constexpr int32_t kResultSoundSet = 6;

template <class T>
void Destroy(T*& object) {
  if (object == nullptr) return;
  zokxDestroy(object);
  object = nullptr;
}

kxSceneBattleEnd* Self(kxStateTableScene* scene) { return static_cast<kxSceneBattleEnd*>(scene); }
kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }
int32_t Mode() {
  const kxDuelManager* duel = Duel();
  return duel != nullptr ? duel->GetDuelParam().GetMode() : 0;
}
bool IsOnline() { return Mode() == 6 || Mode() == 7; }
int32_t PlayKind() { return kxGame::Get().playKind; }
int32_t MatchWinnerSide() {
  const kxDuelManager* duel = Duel();
  return duel != nullptr ? duel->GetJudge().GetWinnerSide(true, -1) : -1;
}
kxSceneManager* Scenes() { return kxFramework::Get().sceneManager; }
kxUiFade* Fade() { return kxFramework::Get().fade; }
bool FadeDone() {
  const kxUiFade* fade = Fade();
  return fade == nullptr || fade->IsDone();
}
void Plate(const zokxColor& colour) {
  if (kxUiFade* fade = Fade()) fade->SetColor(colour);
}
const zokxColor kBlack(0.0f, 0.0f, 0.0f, 0.0f);
const zokxColor kWhite(1.0f, 1.0f, 1.0f, 0.0f);
void RequestAbove(int32_t scene) {
  if (kxSceneManager* scenes = Scenes()) scenes->SceneChange(scene);
}
void PopSelf() {
  if (kxSceneManager* scenes = Scenes()) scenes->ScenePop();
}
kxPadInput* Pads() {
  kxUiManager* ui = kxUiManager::Get();
  return ui != nullptr ? ui->padInput : nullptr;
}
const kxDuelInput* Setting(int32_t side) {
  const kxDuelManager* duel = Duel();
  return duel != nullptr ? duel->GetDuelParam().GetPlayerParam(side) : nullptr;
}
bool IsHuman(int32_t side) {
  const kxDuelInput* s = Setting(side);
  return s != nullptr && !s->IsCpu();
}
// The player-index byte of a side's setting: the side itself outside the
// tournament, the registered player's index inside it.
int32_t PlayerIndex(const kxDuelInput& s) { return s.GetSide(); }

bool UiFilesLoaded() {
  const kxFileLoadListForUi* ui = FindUiLoader();
  return ui == nullptr || ui->IsLoaded() != 0;
}
// The result screen's files are there, or their load has ended (a missing
// file shows the screen without its parts rather than holding the battle
// end for good); a class without files has nothing to wait for.
bool ResultFilesReady() {
  return kxUiLoader::Find(kxSceneBattleEnd::kResultUiClass) == nullptr ||
         kxUiLoader::IsLoadFinished(kxSceneBattleEnd::kResultUiClass) != 0;
}

kxSceneBattleEnd::GoldObserver g_goldObserver = nullptr;
kxSceneBattleEnd::MissionsObserver g_missionsObserver = nullptr;

void ShowReward(int32_t kind, int32_t amount) {
  kxSaveData* save = GetSaveData();
  if (save == nullptr) return;
  kxUiPointRewardContent content;
  content.kind = kind;
  content.before = static_cast<int32_t>(save->collection.gold);
  content.gained = amount;
  content.maximum = kxSaveCollection::kMaxGold;
  save->collection.gold = static_cast<uint32_t>(kxSceneBattleEnd::AddGold(content.before, amount));
  kxScenePointReward::Request(content, 1);
}

}  // namespace

kxSceneBattleEnd::kxSceneBattleEnd() {
  static const Handler table[kStateCount] = {&StateOnlineSettle,
                                             &StateLoadResult,
                                             &StateEndDemo,
                                             &StateDrawAnnouncement,
                                             &StateResultScreen,
                                             &StateGold,
                                             &StateByMode,
                                             &StateAutoSave,
                                             &StateLeave,
                                             &StateEndMenu,
                                             &StateOnlineEnd,
                                             &StateMainMode,
                                             &StateIdle,
                                             &StateArcade,
                                             &StateTeam,
                                             &StateEndless,
                                             &StateTournament,
                                             &StateClearedMissions,
                                             &StateMissionRewards,
                                             &StateRewardPaid,
                                             &StateTournamentPrize,
                                             &StateTutorialEnd};
  SetStateTable(table, kStateCount);
}

kxSceneBattleEnd::~kxSceneBattleEnd() { DeleteObjects(); }

// A message window by text id with the key help's OK, in place of any
// mission window still open.
void kxSceneBattleEnd::OpenMissionMessage(const char* textId) {
  DeleteMissionWindow();
  missionKeyHelp =
      ZOKX_NEW kxUiKeyHelpApp("kxUiKeyHelpApp::Ctrl", 29, kWindowMask, "kxUiKeyHelpApp::Draw", 115, kWindowMask);
  if (missionKeyHelp != nullptr) {
    missionKeyHelp->Setup();
    missionKeyHelp->AddPreset(kKeyHelpOk);
    missionKeyHelp->Layout();
    missionKeyHelp->kxUiTransition::Open();
  }
  missionWindow =
      ZOKX_NEW kxUiWindowApp("kxUiWindowApp::Ctrl", 28, kWindowMask, "kxUiWindowApp::Draw", 115, kWindowMask);
  if (missionWindow != nullptr) {
    missionWindow->CreateDefault();
    missionWindow->SetMessageById(textId, 1);
    missionWindow->kxUiTransition::Open();
  }
}

// Steps the message window: decide (pad or the key help's button) closes
// it; true once it is closed or there is none.
bool kxSceneBattleEnd::MissionMessageClosed() {
  kxUiWindowApp* window = missionWindow;
  if (window != nullptr && window->GetPhase() == kxUiTransition::kOpened) {
    kxUiManager* ui = kxUiManager::Get();
    const uint32_t pressed = ui != nullptr && ui->padInput != nullptr ? ui->padInput->GetTriggered() : 0;
    const uint32_t clicked = missionKeyHelp != nullptr ? missionKeyHelp->HitTest() : 0;
    if (((pressed | clicked) & kxGetDecideButton()) != 0) {
      if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kSoundDecide, -1);
      window->kxUiTransition::Close();
      if (missionKeyHelp != nullptr) missionKeyHelp->kxUiTransition::Close();
    }
    return false;
  }
  return window == nullptr || window->GetPhase() == kxUiTransition::kClosed;
}

void kxSceneBattleEnd::DeleteMissionWindow() {
  Destroy(rewardWindow);
  Destroy(missionWindow);
  Destroy(missionKeyHelp);
}

void kxSceneBattleEnd::DeleteObjects() {
  Destroy(resultUi);
  Destroy(roundEndUi);
  Destroy(endDemo);
  Destroy(resultEffect);
  DeleteMissionWindow();
}

int32_t kxSceneBattleEnd::AddGold(int32_t gold, int32_t amount) {
  if (amount > kxSaveCollection::kMaxGold) return kxSaveCollection::kMaxGold;
  const int64_t sum = static_cast<int64_t>(gold) + amount;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, kxSaveCollection::kMaxGold));
}

void kxSceneBattleEnd::AssignResultPads() {
  kxPadInput* pads = Pads();
  if (pads == nullptr) return;
  int32_t humans[2];
  int32_t count = 0;
  for (int32_t side = 0; side < 2; ++side)
    if (IsHuman(side)) humans[count++] = Setting(side)->GetSlot();
  if (count == 0) {
    pads->UseOnlySlot(0);
    pads->SetSlot(1);
    return;
  }
  pads->UseOnlySlot(humans[0]);
  if (count > 1) pads->SetSlot(humans[1]);
}

void kxSceneBattleEnd::PayBattleGold() {
  const kxDuelManager* duel = Duel();
  if (duel == nullptr) return;
  const int32_t mode = Mode();
  const kxDuelInput* s0 = Setting(0);
  const kxDuelInput* s1 = Setting(1);
  if (s0 == nullptr || s1 == nullptr) return;
  bool paid = false;
  switch (mode) {
    case 1:
    case 10: paid = PlayKind() != 4 && s0->IsCpu() != s1->IsCpu(); break;
    case 14:
      paid = !(IsHuman(0) && IsHuman(1)) &&
             ((!s0->IsCpu() && PlayerIndex(*s0) == 0) || (!s1->IsCpu() && PlayerIndex(*s1) == 0));
      break;
    // Online (mode 6) pays only when the online check allows it, which
    // comes with online play.
    default: break;
  }
  if (!paid) return;
  const kxBattleResultRecord* record = kxBattleResultRecord::Get();
  if (record == nullptr || kxVersusModeManager::GetInstance() == nullptr) return;
  int32_t kind = kRewardPlain;
  int32_t amount = 0;
  GoldPaid payment;
  if (mode == 14) {
    // The tournament's final and semi-final come with its record.
    amount = kxVersusModeManager::CalcTournamentGold(false, MatchWinnerSide() >= 0, false);
  } else {
    if (mode == 6) kind = kRewardOnline;
    payment.grade = record->GetGrade(kxBattleResultRecord::kOverallGrade);
    amount = kxVersusModeManager::CalcBattleGold(payment.grade);
  }
  const kxSaveData* save = GetSaveData();
  if (save != nullptr) payment.before = save->collection.gold;
  ShowReward(kind, amount);
  if (save == nullptr || g_goldObserver == nullptr) return;
  payment.after = save->collection.gold;
  g_goldObserver(payment);
}

void kxSceneBattleEnd::SetGoldObserver(GoldObserver observer) { g_goldObserver = observer; }

void kxSceneBattleEnd::ReportGoldPaid(const GoldPaid& paid) {
  if (g_goldObserver != nullptr) g_goldObserver(paid);
}

void kxSceneBattleEnd::SetMissionsObserver(MissionsObserver observer) { g_missionsObserver = observer; }

void kxSceneBattleEnd::RecordMatch() {
  const kxDuelManager* duel = Duel();
  if (duel == nullptr) return;
  if (kxBattleRecord* record = kxSceneBattleRoot::GetBattleRecord())
    record->ApplyMatchResult(duel->GetJudge().GetMatchWinner());
  const kxPlayer* p0 = duel->GetPlayer(0);
  kxSaveData* save = GetSaveData();
  if (p0 == nullptr || save == nullptr || Mode() == 15 || p0->IsCpuActive() != 0) return;
  const kxDuelInput* s0 = Setting(0);
  if (s0 == nullptr) return;
  // Team battles count the side's fighter and its support character; the
  // other members' records come with the team battle.
  const int32_t counter = Mode() == 1 ? 1 : Mode() == 13 ? 2 : 0;
  if (counter == 0) return;
  save->AddPlayCount(counter, s0->GetCharaId());
  if (s0->GetSupportId() > 0) save->AddPlayCount(counter, s0->GetSupportId());
}

int32_t kxSceneBattleEnd::NextStateByMode() const {
  switch (Mode()) {
    case 8: return kIdle;
    case 4: return kArcade;
    case 13: return kTeam;
    case 5: return kEndless;
    // The tournament prize needs the tournament's record (its rounds and
    // prize bytes), which comes with the tournament mode.
    case 14: return kTournament;
    // The online missions the match fulfilled, then the campaign rewards.
    case 6:
    case 7: return kClearedMissions;
    default: return kAutoSave;
  }
}

int32_t kxSceneBattleEnd::LeavingState() const {
  const int32_t kind = PlayKind();
  if (kind == 4) return kEndMenu;
  if (kind != 0) return kLeaving;
  if (Mode() == 2) return kMainMode;
  if (IsOnline()) return kOnlineEnd;
  if (Mode() == 15) return kTutorialEnd;
  return kEndMenu;
}

void kxSceneBattleEnd::Begin(const char* /*previousName*/) {
  BeginBase();
  if (kxBattleResultRecord* record = kxBattleResultRecord::Get()) record->Evaluate();
  if (const auto report = kxSceneBattle::GetHooks().reportBattle) report();
  roundEndUi = ZOKX_NEW kxUiBattleRoundEnd("kxUiBattleRoundEnd::Ctrl", 28, kWindowMask, "kxUiBattleRoundEnd::Draw", 115,
                                           kWindowMask);
  const bool winner = MatchWinnerSide() >= 0;
  if (winner) {
    resultEffect = cmnAnmUtil::CreateAnm(kEffectFile, kResultEffect);
    if (resultEffect != nullptr) AddTask("zokxAnm::Draw", 97, kTaskMask, resultEffect, &zokxAnm::Draw);
  }
  kxBattleDirectionManager::BeginDirection(-1, kDirectionBattleEnd);
  if (IsOnline()) {
    PrepareOnlineChoice();
    ChangeState(kOnlineSettle);
  } else
    ChangeState(winner ? kLoadResult : kDrawAnnouncement);
}

void kxSceneBattleEnd::PrepareOnlineChoice() {
  kxNetManager* net = kxNetManager::GetInstance();
  if (net == nullptr || net->session == nullptr || kxNetGetMatchKind(net->session) == kxSceneNetwork::kRankedMatch)
    return;
  kxNetChoiceSync* choice = kxSceneNetwork::CreateChoiceSync(net->session);
  if (kxNetTCPReceiveCtrl* receive = net->GetReceiveCtrl()) {
    if (choice != nullptr) choice->Register(receive);
    receive->RemoveHandler(kxSceneNetwork::kEndMessageType);
  }
  if (choice != nullptr) choice->forceSend = 1;
}

void kxSceneBattleEnd::Update() {
  kxStateTableScene::Update();
  if (resultEffect != nullptr) {
    zokxMatrix44 camera;
    kxSceneBattle::GetCameraMatrix(&camera);
    resultEffect->SetRootTransform(camera);
    resultEffect->Step(static_cast<int32_t>(3000 / kxBattleFrameRate()));
    resultEffect->Apply();
    resultEffect->Update();
  }
}

void kxSceneBattleEnd::End() {
  DeleteObjects();
  kxBattleDirectionManager::EndDirection(kDirectionBattleEnd);
  DeleteTasks();
  EndBase();
  kxUiLoader::Release(kResultUiClass);
}

// ---- States ----

void kxSceneBattleEnd::StateOnlineSettle(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter)
    RequestAbove(kNetSettleScene);
  else if (phase == kFrame)
    scene->ChangeState(kLoadResult);
}

void kxSceneBattleEnd::StateLoadResult(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter) {
    kxUiFade* fade = Fade();
    if (fade != nullptr && !fade->IsCovered()) {
      fade->SetColor(kWhite);
      fade->FadeOut(kWhiteFadeTime);
    }
    LoadSoundSet(kResultSoundSet, -1, -1);
    kxUiLoader::StartLoad(kResultUiClass);
    return;
  }
  if (phase != kFrame) return;
  if (!FadeDone() || !UiFilesLoaded() || !IsSoundLoadIdle() || !ResultFilesReady()) return;
  RecordMatch();
  scene->ChangeState(kEndDemo);
}

void kxSceneBattleEnd::StateEndDemo(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleEnd* self = Self(scene);
  if (phase == kEnter) {
    AssignResultPads();
    PlaySceneBgm(17, -1);
    kxBattleDirectionManager::EndDirection(kDirectionEntrance);
    kxDuelManager* duel = Duel();
    for (int32_t side = 0; side < 2; ++side)
      if (kxPlayer* p = duel != nullptr ? duel->GetPlayer(side) : nullptr) p->ResetForEndPresentation();
    if (kxCmnScreenManager* screens = kxGame::GetDrawEnv().GetScreenManager())
      if (kxCmnCameraTable* table = screens->GetCameraTable(0)) table->ClearShake();
    if (duel != nullptr) duel->GetObjectManager().Reset();
    self->endDemo = ZOKX_NEW kxDuelEndDemo();
    if (self->endDemo != nullptr) {
      self->endDemo->Start();
      self->AddTask("kxDuelEndDemo::Ctrl", kxDuelEndDemo::kCtrlPriority, kxDuelEndDemo::kTaskMask, self->endDemo,
                    &kxDuelEndDemo::Ctrl);
      self->AddTask("kxDuelEndDemo::Draw", kxDuelEndDemo::kDrawPriority, kxDuelEndDemo::kTaskMask, self->endDemo,
                    &kxDuelEndDemo::Draw);
    }
    for (int32_t side = 0; side < 2; ++side) {
      if (kxPlayer* p = duel != nullptr ? duel->GetPlayer(side) : nullptr) {
        // The battle's end closes what a fighter keeps up as a decided
        // round does.
        p->OnRevive();
        p->OnBattleEndScene();
        p->OnBattleEndSceneAfter();
      }
    }
    if (const kxStageObjectManager* stage = kxStageObjectManager::Get())
      if (kxStageObjectList* list = stage->GetObject(stage->GetCurrentSlot())) list->OnBattleEnd();
    return;
  }
  if (phase == kFrame && UiFilesLoaded()) scene->ChangeState(kResultScreen);
}

void kxSceneBattleEnd::StateDrawAnnouncement(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleEnd* self = Self(scene);
  if (phase == kEnter) {
    if (self->roundEndUi != nullptr) self->roundEndUi->ShowSignal(kSignalDraw);
  } else if (phase == kFrame) {
    if (self->roundEndUi == nullptr || self->roundEndUi->IsDone()) scene->ChangeState(kByMode);
  }
}

void kxSceneBattleEnd::StateResultScreen(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleEnd* self = Self(scene);
  if (phase == kEnter) {
    AssignResultPads();
    if (kxSceneBattle* battle = kxSceneBattle::GetRunning()) battle->DeleteUiManager();
    self->resultUi = ZOKX_NEW kxUiBattleResult();
    if (self->resultUi != nullptr) {
      self->resultUi->SetNoDetail(Mode() == 5 || Mode() == 13 ? 1 : 0);
      self->resultUi->ResetState();
    }
    if (self->roundEndUi != nullptr) self->roundEndUi->Reset();
    return;
  }
  if (phase == kLeave) {
    SwitchSoundSet(kResultSoundSet);
    return;
  }
  if (self->resultUi != nullptr && !self->resultUi->IsClosed()) return;
  if (Mode() == 15) {
    if (kxSaveData* save = GetSaveData()) save->collection.firstBattleFlag = 1;
    scene->ChangeState(kAutoSave);
    return;
  }
  scene->ChangeState(kGold);
}

void kxSceneBattleEnd::StateGold(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter)
    PayBattleGold();
  else if (phase == kFrame)
    scene->ChangeState(kByMode);
}

void kxSceneBattleEnd::StateByMode(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleEnd* self = Self(scene);
  if (phase == kEnter) {
    AssignResultPads();
    ReportMainModePanelCleared();
    if (Mode() == 2) RequestAbove(kStoryMissionResultScene);
  } else if (phase == kFrame) {
    scene->ChangeState(self->NextStateByMode());
  }
}

void kxSceneBattleEnd::StateAutoSave(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleEnd* self = Self(scene);
  if (phase == kEnter)
    RequestAutoSave();
  else if (phase == kFrame)
    scene->ChangeState(self->LeavingState());
}

void kxSceneBattleEnd::StateLeave(kxStateTableScene* /*scene*/, int32_t phase) {
  if (phase == kEnter) {
    if (kxUiFade* fade = Fade()) {
      fade->SetColor(kBlack);
      fade->FadeOut(kLeaveFadeTime);
    }
    if (PlayKind() != 4 && PlayKind() != 0) PlaySceneBgm(18, -1);
    return;
  }
  if (phase != kFrame || !FadeDone()) return;
  if (Mode() == 2)
    RequestAbove(kMainModeRootScene);
  else
    PopSelf();
}

void kxSceneBattleEnd::StateEndMenu(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter) {
    Plate(kBlack);
    RequestAbove(kEndMenuScene);
  } else if (phase == kFrame) {
    scene->ChangeState(kLeaving);
  }
}

void kxSceneBattleEnd::StateOnlineEnd(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter) {
    Plate(kBlack);
    AssignResultPads();
    RequestAbove(kNetBattleEndScene);
  } else if (phase == kFrame) {
    scene->ChangeState(kLeaving);
  }
}

void kxSceneBattleEnd::StateMainMode(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleEnd* self = Self(scene);
  if (phase == kEnter) {
    kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
    const int32_t* word = shared != nullptr ? shared->Find("MainmodeReturnBattleResult")->Get<int32_t>() : nullptr;
    self->mainModeBits_ = word != nullptr ? *word & 0x60 : 0;
    Plate(kBlack);
    if (const kxDuelManager* duel = Duel())
      kxSceneMainModeRoot::SetMainModeMatchResult(duel->GetJudge().GetMatchWinner());
    if (self->mainModeBits_ != 0) {
      if (kxUiFade* fade = Fade()) fade->FadeOutDefault();
    } else {
      RequestAbove(kEndMenuScene);
    }
    return;
  }
  if (phase != kFrame) return;
  if (self->mainModeBits_ == 0) {
    scene->ChangeState(kLeaving);
    return;
  }
  if (!FadeDone()) return;
  PlaySceneBgm(18, -1);
  if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects)
    if (int32_t* story = shared->Find("StoryReturnType")->Get<int32_t>()) *story = 3;
  if (kxSceneManager* scenes = Scenes()) scenes->ScenePopTo(kMainModeRootScene);
}

void kxSceneBattleEnd::StateIdle(kxStateTableScene* /*scene*/, int32_t /*phase*/) {}

void kxSceneBattleEnd::StateArcade(kxStateTableScene* /*scene*/, int32_t phase) {
  if (phase == kEnter)
    RequestAbove(kArcadeResultScene);
  else if (phase == kFrame)
    PopSelf();
}

void kxSceneBattleEnd::StateTeam(kxStateTableScene* /*scene*/, int32_t phase) {
  if (phase == kEnter)
    RequestAbove(kTeamResultScene);
  else if (phase == kFrame)
    PopSelf();
}

void kxSceneBattleEnd::StateEndless(kxStateTableScene* /*scene*/, int32_t phase) {
  if (phase == kEnter)
    RequestAbove(kEndlessResultScene);
  else if (phase == kFrame)
    PopSelf();
}

void kxSceneBattleEnd::StateTournament(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter)
    SetDuelReturnType(16);
  else if (phase == kFrame)
    scene->ChangeState(kLeaving);
}

namespace {

kxUiOnlineMissionRewardWindow* OpenRewardWindow(int32_t variant, const kxOnlineMission* mission) {
  kxUiOnlineMissionRewardWindow* window = ZOKX_NEW kxUiOnlineMissionRewardWindow();
  if (window == nullptr) return nullptr;
  window->Build(variant);
  window->SetMission(mission);
  window->kxUiTransition::Open();
  return window;
}

// The window has closed (or never was).
bool RewardWindowClosed(kxUiOnlineMissionRewardWindow* window) {
  return window == nullptr || window->GetCurrentPhase() == kxUiTransition::kClosed;
}

}  // namespace

void kxSceneBattleEnd::StateClearedMissions(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleEnd* self = Self(scene);
  kxOnlineMissionManager* missions = kxOnlineMissionManager::Get();
  if (phase == kEnter) {
    self->clearedMissions.clear();
    if (missions != nullptr)
      for (const kxOnlineMission* m : missions->EvaluateMatch()) self->clearedMissions.push_back(m->id);
    if (missions != nullptr && g_missionsObserver != nullptr) g_missionsObserver(self->clearedMissions);
    self->currentMissionId = 0;
    return;
  }
  if (phase != kFrame) return;
  // One gold window per fulfilled mission, each waited for.
  if (self->rewardWindow != nullptr) {
    if (!RewardWindowClosed(self->rewardWindow)) return;
    Destroy(self->rewardWindow);
    ++self->currentMissionId;
  }
  const size_t index = static_cast<size_t>(std::max(self->currentMissionId, 0));
  const kxOnlineMission* next = missions != nullptr && index < self->clearedMissions.size()
                                    ? missions->FindMission(self->clearedMissions[index])
                                    : nullptr;
  if (next == nullptr) {
    scene->ChangeState(kMissionRewards);
    return;
  }
  self->rewardWindow = OpenRewardWindow(kxUiOnlineMissionRewardWindow::kGold, next);
}

void kxSceneBattleEnd::StateMissionRewards(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleEnd* self = Self(scene);
  kxOnlineMissionManager* missions = kxOnlineMissionManager::Get();
  if (phase == kEnter) {
    self->rewardSlot = 0;
    self->rewardStep = 0;
    return;
  }
  if (phase != kFrame) return;
  switch (self->rewardStep) {
    case 0: {
      // The next campaign whose reward is due: its notice first.
      const kxOnlineMission* due = nullptr;
      while (missions != nullptr && self->rewardSlot < kxOnlineMissionManager::kCampaigns &&
             (due = missions->GetPendingCampaignReward(self->rewardSlot)) == nullptr)
        ++self->rewardSlot;
      if (due == nullptr) {
        scene->ChangeState(kAutoSave);
        return;
      }
      self->OpenMissionMessage(kCampaignRewardText);
      self->rewardStep = 1;
      return;
    }
    case 1: {
      if (!self->MissionMessageClosed()) return;
      self->DeleteMissionWindow();
      // The campaign's item into the save, then its window.
      const kxOnlineMission* due = missions != nullptr ? missions->FindMissionAt(self->rewardSlot, 0) : nullptr;
      if (kxSaveData* save = GetSaveData(); save != nullptr && due != nullptr)
        save->GrantReward(0x20, due->rewardKind, due->rewardName.c_str(), 0);
      self->rewardWindow = OpenRewardWindow(kxUiOnlineMissionRewardWindow::kItem, due);
      self->rewardStep = 2;
      return;
    }
    default:
      if (!RewardWindowClosed(self->rewardWindow)) return;
      Destroy(self->rewardWindow);
      // Each campaign once per match, even while its reward stays due.
      ++self->rewardSlot;
      self->rewardStep = 0;
      return;
  }
}

void kxSceneBattleEnd::StateRewardPaid(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter) scene->ChangeState(kAutoSave);
}

void kxSceneBattleEnd::StateTournamentPrize(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter)
    ShowReward(kRewardPrize, kxVersusModeManager::CalcTournamentPrize(0));
  else if (phase == kFrame)
    scene->ChangeState(kTournament);
}

void kxSceneBattleEnd::StateTutorialEnd(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleEnd* self = Self(scene);
  if (phase == kEnter) {
    self->OpenMissionMessage(kTutorialEndText);
    return;
  }
  if (phase != kFrame) return;
  if (self->MissionMessageClosed()) {
    self->DeleteMissionWindow();
    SetDuelReturnType(7);
    scene->ChangeState(kLeaving);
  }
}

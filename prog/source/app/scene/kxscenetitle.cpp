#include "app/scene/kxscenetitle.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelparam.h"
#include "battleselect/kxscenebattleloading.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "mode/adventure/kxsceneadvdemo.h"
#include "kxrandom.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "kxscreeninputmanager.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "mode/agreement/kxuiagreement.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/title/kxuititle.h"
#include "network/kxbuttonsetting.h"
#include "network/kxinvitedparam.h"
#include "savedata/kxsaveachievement.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveoptions.h"
#include "savedata/kxsaveutil.h"
#include "sound/kxsndsys.h"
#include "app/kxcebankmanager.h"
#include "app/kxgamerootsequence.h"
#include "system/stage/kxstageid.h"
#include "mode/guide/kxuiguide.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "ui/kxuifade.h"
#include "ui/kxuiloader.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

namespace {

kxUiFade* TitleFade() { return kxFramework::Get().fade; }

bool TitleFadeDone() {
  const kxUiFade* fade = TitleFade();
  return fade == nullptr || fade->IsDone();
}

kxSceneManager* TitleScenes() { return kxFramework::Get().sceneManager; }

kxDuelParam* TitleDuelParam() {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? &duel->GetDuelParam() : nullptr;
}

void TitleSetMenuShown(int32_t shown) {
  if (kxCmnMenuManager* menus = kxCmnMenuManager::Get())
    if (kxUiCmnMenu* menu = menus->GetMenu()) menu->shown = shown;
}

// The common menu's guide, when it shows, is closed before the title.
void TitleCloseGuide() {
  kxCmnMenuManager* menus = kxCmnMenuManager::Get();
  kxUiCmnMenu* menu = menus != nullptr ? menus->GetMenu() : nullptr;
  kxUiGuide* guide = menu != nullptr ? menu->GetGuide() : nullptr;
  if (guide == nullptr || guide->GetState() == kxUiGuide::kGone) return;
  guide->Hide();
  // Its out animation runs to its end here, before the title shows.
  for (int32_t i = 0; i < 1000 && guide->GetState() != kxUiGuide::kGone; ++i) guide->Ctrl();
}

kxUiSelectWindowApp* MakeTitleDialog() {
  kxUiSelectWindowApp* window = ZOKX_NEW kxUiSelectWindowApp("DlcDialog::Ctrl", 28, kxSceneTitle::kDialogMask,
                                                             "DlcDialog::Draw", 115, kxSceneTitle::kDialogMask);
  if (window == nullptr) return nullptr;
  window->CreateDefault();
  if (kxUiKeyHelpApp* bar = window->GetKeyHelp()) {
    bar->AddPreset(0);
    bar->AddPreset(1);
  }
  return window;
}

void DestroyTitleWindow(kxUiSelectWindowApp*& window) {
  if (window == nullptr) return;
  zokxDestroy(window);
  window = nullptr;
}

// The decided row of a closed window: -1 cancelled; -2 while it is open.
int32_t TitleWindowChoice(const kxUiSelectWindowApp* window) {
  if (window == nullptr) return -1;
  if (window->GetPhase() != kxUiTransition::kClosed) return -2;
  const kxUiSelectListApp* list = window->GetList();
  if (list == nullptr || list->decided < 0) return -1;
  return list->cursor;
}

}  // namespace

kxSceneTitle::kxSceneTitle() {
  static const Handler table[kStateCount] = {
      &StateStart,       &StateJoinStart,     &StateOpeningMovie,       &StateLoadScreen,     &StateFadeInScreen,
      &StateTitleScreen, &StateLeave,         &StateUpgradeSave,        &StateLoadSave,       &StateCheckAgreements,
      &StateEulaWindow,  &StatePrivacyWindow, &StateDataAnalysisWindow, &StateSaveAgreements, &StateGameStartChoice,
      &StateFirstBattle};
  SetStateTable(table, kStateCount);
}

kxSceneTitle::~kxSceneTitle() {
  End();
  candidates_.clear();
  callCharaFiles_.ReleaseAll();
}

bool kxSceneTitle::JoinPending() {
  const kxInvitedParam* invited = kxFramework::Get().invitedParam;
  return invited != nullptr && invited->GetPending() != 0;
}

bool kxSceneTitle::SavingOff() {
  const kxSaveUtil* util = kxSaveUtil::GetInstance();
  return util != nullptr && util->GetSaveEnabled() == 0;
}

bool kxSceneTitle::SkipPressed() {
  uint32_t buttons = 0;
  const kxUiManager* ui = kxFramework::Get().uiManager;
  if (ui != nullptr && ui->padInput != nullptr) buttons |= ui->padInput->GetTriggered();
  if (const kxScreenInputManager* pointer = kxFramework::Get().screenInput) buttons |= pointer->GetButtonTriggers();
  return (buttons & (kxGetDecideButton() | kSkipBit)) != 0;
}

void kxSceneTitle::Begin(const char* /*previousName*/) {
  BeginBase();
  if (kxDuelParam* duel = TitleDuelParam()) duel->Reset();
  kxGame::Get().returnToBoot = 0;
  LoadSoundSet(kTitleSoundSet, 0, 0);
  TitleSetMenuShown(0);
  TitleCloseGuide();
  kxGame::SetSignoutDetection(0);
  if (JoinPending()) {
    ChangeState(kJoinStart);
    return;
  }
  SetPlayTimeCounting(0);
  ChangeState(kStart);
  kxUiLoader::StartLoad(kxUiTitle::kLoaderClass);
  // A cutscene the run asks for covers the title from its first frame.
  kxAdvDemoLaunch::OnTitleEntered();
}

void kxSceneTitle::End() {
  if (ended_ != 0) return;
  ended_ = 1;
  kxSceneBattleLoading::SetIntroBattleNotifier(nullptr);
  kxSceneBattleLoading::SetIntroBattleFailedNotifier(nullptr);
  if (titleScreen_ != nullptr) {
    zokxDestroy(titleScreen_);
    titleScreen_ = nullptr;
  }
  DeleteAgreement();
  DestroyTitleWindow(choiceWindow_);
  DestroyTitleWindow(confirmWindow_);
  DeleteTasks();
  for (const char* name : {kxUiTitle::kLoaderClass, "kxUiAgreementEula", "kxUiAgreementPp", "kxUiAgreementData"})
    kxUiLoader::Release(name);
  candidates_.clear();
  callCharaFiles_.ReleaseAll();
}

void kxSceneTitle::OnSceneChanged(kxSceneChangeParamBase* param) {
  const kxSceneHelperChangeParam* helper = IsKindOf<kxSceneHelperChangeParam>(param);
  if (helper != nullptr && helper->value == kOpeningParam) playOpeningMovie_ = 1;
}

void kxSceneTitle::Restart() {
  if (kxInvitedParam* invited = kxFramework::Get().invitedParam) invited->ClearPending();
  SetPlayTimeCounting(0);
  kxUiLoader::StartLoad(kxUiTitle::kLoaderClass);
  playOpeningMovie_ = 0;
  ChangeState(kStart);
}

void kxSceneTitle::ChooseCallChara() {
  if (candidates_.empty()) {
    if (const kxPlayerParam* table = GetPlayerParam()) {
      for (int32_t i = 0; i < table->GetRowCount() && i < 128; ++i) {
        const kxPlayerParamRow* row = table->GetRowAt(i);
        const kxCharaCodeRow* code = table->GetCodeRow(i);
        if (row == nullptr || code == nullptr || !kxPlayerParam::IsRowAvailable(*row)) continue;
        const int32_t id = code->charaId;
        if (id == 18 || id == 25 || id == 92) continue;
        candidates_.push_back(id);
        if (id == 109) candidates_.push_back(110);
      }
    }
    for (int32_t id : {85, 86, 94}) candidates_.push_back(id);
  }
  const int32_t count = static_cast<int32_t>(candidates_.size());
  candidateIndex_ = static_cast<int32_t>(kxRandomInt(static_cast<uint32_t>(count - 1)));
  if (candidateIndex_ < 0 || candidateIndex_ >= count) candidateIndex_ = 0;
  callChara_ = candidates_[static_cast<size_t>(candidateIndex_)];
  callCharaFiles_.ReleaseAll();
  char file[256];
  char texture[64];
  if (kxUiTitle::FormatCallCharaNames(GetCharaCode(callChara_), file, sizeof file, texture, sizeof texture)) {
    callCharaFiles_.AddFile(file);
  } else {
    callChara_ = 0;
  }
}

void kxSceneTitle::OpenTitleScreen() {
  if (titleScreen_ == nullptr) {
    titleScreen_ = ZOKX_NEW kxUiTitle();
    if (titleScreen_ != nullptr) titleScreen_->Setup();
  }
  if (titleScreen_ != nullptr) titleScreen_->SetCallChara(callChara_);
}

void kxSceneTitle::CreateGameStartWindows() {
  DestroyTitleWindow(choiceWindow_);
  choiceWindow_ = MakeTitleDialog();
  if (choiceWindow_ != nullptr) choiceWindow_->SetTwoRows("MSG_GameStartFirstConfirm", "MSG_GameStartOptionConfirm");
  if (confirmWindow_ == nullptr) {
    confirmWindow_ = MakeTitleDialog();
    if (confirmWindow_ != nullptr) confirmWindow_->SetYesNoMessage("MSG_GameStartConfirm", 0, 1);
  }
}

void kxSceneTitle::NotifyIntroBattleFailed() { kxGame::Get().introBattleUnloadable = 1; }

void kxSceneTitle::HideTitleScreen() {
  if (titleScreen_ != nullptr) titleScreen_->SetDrawEnable(0);
}

void kxSceneTitle::NotifyIntroBattle() {
  kxSceneManager* scenes = TitleScenes();
  const int level = scenes != nullptr ? scenes->FindSceneLevel(kSceneId) : -1;
  if (auto* title = level >= 0 ? dynamic_cast<kxSceneTitle*>(scenes->GetSceneAt(level)) : nullptr)
    title->HideTitleScreen();
}

// ---- states

void kxSceneTitle::StateStart(kxStateTableScene* scene, int32_t phase) {
  if (phase != kFrame) return;
  scene->ChangeState(Self(scene)->playOpeningMovie_ != 0 ? kOpeningMovie : kLoadScreen);
}

void kxSceneTitle::StateJoinStart(kxStateTableScene* scene, int32_t phase) {
  if (phase == kFrame) scene->ChangeState(kLoadSave);
}

void kxSceneTitle::StateOpeningMovie(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter) {
    if (kxSceneManager* scenes = TitleScenes()) scenes->SceneChange(kMovieScene);
  } else if (phase == kFrame) {
    scene->ChangeState(kLoadScreen);
  }
}

void kxSceneTitle::StateLoadScreen(kxStateTableScene* scene, int32_t phase) {
  kxSceneTitle* self = Self(scene);
  if (phase == kEnter) {
    if (zokxSystem* system = zokxSystem::Get()) system->SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    self->ChooseCallChara();
    kxUiLoader::StartLoad("kxUiModeSelect");
    return;
  }
  if (phase != kFrame) return;
  // A picture that failed to load only goes missing; it never holds the
  // title.
  if (!IsSoundLoadIdle() || self->callCharaFiles_.IsLoadFinished() == 0) return;
  // A screen file that failed is never loaded: once every load of the list
  // has ended it is named, and the title goes on without its screen (the
  // player goes on as if the title had been pressed).
  const char* failed = nullptr;
  if (!kxUiLoader::IsLoaded(kxUiTitle::kLoaderClass)) {
    failed = kxUiLoader::GetFailedPath(kxUiTitle::kLoaderClass);
    if (failed == nullptr || kxUiLoader::IsLoadFinished(kxUiTitle::kLoaderClass) == 0) return;
    self->ReportFailedFile(failed);
  }
  // The loading icon the boot (or a return to the boot root) opened ends
  // with the title's loading: nothing is loading while the title stands.
  kxGame::HideLoadingIcon();
  if (failed == nullptr) self->OpenTitleScreen();
  scene->ChangeState(kFadeInScreen);
}

void kxSceneTitle::StateFadeInScreen(kxStateTableScene* scene, int32_t phase) {
  kxUiFade* fade = TitleFade();
  if (phase == kEnter) {
    if (fade != nullptr) fade->FadeIn(kFadeTime);
  } else if (phase == kFrame) {
    if (SkipPressed() && fade != nullptr) fade->FadeIn(0);
    if (TitleFadeDone()) scene->ChangeState(kTitleScreen);
  } else if (fade != nullptr) {
    fade->SetColor(zokxColor(0.0f, 0.0f, 0.0f, 0.0f));
  }
}

void kxSceneTitle::StateTitleScreen(kxStateTableScene* scene, int32_t phase) {
  kxSceneTitle* self = Self(scene);
  kxUiTitle* screen = self->titleScreen_;
  if (phase == kEnter) {
    if (screen != nullptr) screen->RequestOpenClose(0);
    kxGame::SetSignoutDetection(0);
    return;
  }
  if (phase != kFrame) return;
  if (screen == nullptr) {
    // Without a screen there is nothing to press: the player goes on as if
    // the title had been pressed, to where a press leads. Popping back to
    // the boot root instead would start this title again, fail the same
    // way and come back here for ever.
    self->nextScene_ = kxUiTitle::kDecideScene;
    scene->ChangeState(kLoadSave);
    return;
  }
  if (!screen->IsClosed()) return;
  self->nextScene_ = screen->GetResult();
  scene->ChangeState(screen->IsDecided() ? kLoadSave : kLeave);
}

void kxSceneTitle::StateLeave(kxStateTableScene* scene, int32_t phase) {
  kxSceneTitle* self = Self(scene);
  if (phase == kEnter) {
    if (!JoinPending()) {
      if (kxUiFade* fade = TitleFade()) fade->FadeOut(kFadeTime);
      if (kxCEBankManager* telemetry = kxGame::Get().owned.ceBank) telemetry->RequestAgreement();
    }
    return;
  }
  if (phase != kFrame || (!JoinPending() && !TitleFadeDone())) return;
  self->End();
  SetPlayTimeCounting(1);
  const int32_t next = self->nextScene_;
  self->nextScene_ = 0;
  kxSceneManager* scenes = TitleScenes();
  if (JoinPending()) {
    kxCmnMenuManager::GoToScene(kModeSelectScene);
  } else if (scenes == nullptr) {
  } else if (next == 0) {
    scenes->ScenePop();
  } else if (scenes->IsSceneInStack(next)) {
    scenes->ScenePopTo(next, kxSceneHelperChangeParam(kTimeoutParam));
  } else {
    scenes->SceneChange(next);
  }
}

void kxSceneTitle::StateUpgradeSave(kxStateTableScene* scene, int32_t phase) {
  if (phase != kFrame) return;
  RefreshSaveData();
  scene->ChangeState(kLeave);
}

void kxSceneTitle::StateLoadSave(kxStateTableScene* scene, int32_t phase) {
  kxSceneTitle* self = Self(scene);
  if (phase == kEnter) {
    if (kxUiFade* fade = TitleFade()) fade->FadeIn(0);
    if (self->saveLoaded_ == 0 && !SavingOff()) RequestAutoLoad();
    return;
  }
  if (phase != kFrame) return;
  // A newer save the player chose to keep leaves the flag at 0 and the game
  // without saving: it goes on with the reset record, as loading again
  // would only ask the same question again.
  if (kxSaveUtil::IsSaveDataReady() != 0 || SavingOff()) {
    self->saveLoaded_ = 1;
    kxGame::SetSignoutDetection(1);
    const kxSaveData* save = GetSaveData();
    self->eulaAgreed_ = save != nullptr && save->IsEulaAgreed() ? 1 : 0;
    self->privacyAgreed_ = save != nullptr && save->IsPrivacyPolicyAgreed() ? 1 : 0;
    self->dataAnswered_ = save != nullptr && save->IsDataAnalysisAnswered() ? 1 : 0;
    const bool all = self->eulaAgreed_ != 0 && self->privacyAgreed_ != 0 && self->dataAnswered_ != 0;
    scene->ChangeState(all ? kFirstBattle : kCheckAgreements);
  } else if (JoinPending()) {
    self->Restart();
  } else {
    scene->ChangeState(kTitleScreen);
  }
}

void kxSceneTitle::StateCheckAgreements(kxStateTableScene* scene, int32_t phase) {
  kxSceneTitle* self = Self(scene);
  const kxSaveData* save = GetSaveData();
  const bool eula = save != nullptr && save->IsEulaAgreed();
  const bool privacy = save != nullptr && save->IsPrivacyPolicyAgreed();
  const bool answered = save != nullptr && save->IsDataAnalysisAnswered();
  const struct {
    bool needed;
    const char* loaderClass;
  } documents[] = {{!eula, GetAgreementDocument(kxAgreementEula).loaderClass},
                   {!privacy, GetAgreementDocument(kxAgreementPrivacy).loaderClass},
                   {!answered, GetAgreementDocument(kxAgreementData).loaderClass}};
  if (phase == kEnter) {
    for (const auto& d : documents)
      if (d.needed && !kxUiLoader::IsLoaded(d.loaderClass)) kxUiLoader::StartLoad(d.loaderClass);
    return;
  }
  if (phase != kFrame) return;
  // A list with a failed file is never loaded; it is waited for until all
  // of its loads have ended, then named and passed over.
  for (const auto& d : documents) {
    if (!d.needed || kxUiLoader::IsLoaded(d.loaderClass)) continue;
    if (kxUiLoader::GetFailedPath(d.loaderClass) == nullptr || kxUiLoader::IsLoadFinished(d.loaderClass) == 0) return;
  }
  for (int32_t i = 0; i < 3; ++i) {
    const char* failed = documents[i].needed ? kxUiLoader::GetFailedPath(documents[i].loaderClass) : nullptr;
    if (failed == nullptr) continue;
    self->ReportFailedFile(failed);
    self->unavailable_ |= 1 << i;
  }
  if (!eula && !self->IsAgreementUnavailable(kxAgreementEula)) {
    scene->ChangeState(kEulaWindow);
  } else if (!privacy && !self->IsAgreementUnavailable(kxAgreementPrivacy)) {
    scene->ChangeState(kPrivacyWindow);
  } else if (answered || self->IsAgreementUnavailable(kxAgreementData)) {
    scene->ChangeState(kFirstBattle);
  } else {
    scene->ChangeState(kDataAnalysisWindow);
  }
}

// A file is named once a run: a title entered again (after the first
// battle, after a time-out) fails on the same file and says nothing new.
void kxSceneTitle::ReportFailedFile(const char* path) {
  static std::vector<std::string> reported;
  for (const std::string& done : reported)
    if (done == path) return;
  reported.emplace_back(path);
  kxGameRootSequence::ReportFailedFile(path);
}

void kxSceneTitle::OpenAgreement(kxUiAgreementBase* window) {
  DeleteAgreement();
  agreement_ = window;
  if (agreement_ != nullptr) agreement_->Open();
}

void kxSceneTitle::DeleteAgreement() {
  if (agreement_ == nullptr) return;
  zokxDestroy(agreement_);
  agreement_ = nullptr;
}

bool kxSceneTitle::AgreementEnded() const { return agreement_ == nullptr || agreement_->IsEnded(); }

void kxSceneTitle::StateEulaWindow(kxStateTableScene* scene, int32_t phase) {
  kxSceneTitle* self = Self(scene);
  if (phase == kEnter) {
    self->OpenAgreement(ZOKX_NEW kxUiAgreementEula());
  } else if (phase == kxStateTableScene::kLeave) {
    self->DeleteAgreement();
  } else if (self->AgreementEnded()) {
    const bool agreed = self->agreement_ != nullptr && self->agreement_->GetAgreed() != 0;
    if (agreed) {
      if (kxSaveData* save = GetSaveData()) save->SetEulaAgreed();
      // A policy that cannot be shown is passed over: the licence is saved.
      scene->ChangeState(self->IsAgreementUnavailable(kxAgreementPrivacy) ? kSaveAgreements : kPrivacyWindow);
    } else if (self->titleScreen_ == nullptr) {
      self->Restart();
    } else {
      scene->ChangeState(kTitleScreen);
    }
  }
}

void kxSceneTitle::StatePrivacyWindow(kxStateTableScene* scene, int32_t phase) {
  kxSceneTitle* self = Self(scene);
  if (phase == kEnter) {
    self->OpenAgreement(ZOKX_NEW kxUiAgreementPp());
  } else if (phase == kxStateTableScene::kLeave) {
    self->DeleteAgreement();
  } else if (self->AgreementEnded()) {
    kxSaveData* save = GetSaveData();
    const bool agreed = self->agreement_ != nullptr && self->agreement_->GetAgreed() != 0;
    if (agreed) {
      if (save != nullptr) save->SetPrivacyPolicyAgreed();
      scene->ChangeState(kSaveAgreements);
      return;
    }
    // A licence agreed in this pass is saved before the title comes back.
    const bool eulaNow = save != nullptr && save->IsEulaAgreed();
    if (eulaNow && self->eulaAgreed_ == 0) {
      scene->ChangeState(kSaveAgreements);
    } else if (self->titleScreen_ == nullptr) {
      self->Restart();
    } else {
      scene->ChangeState(kTitleScreen);
    }
  }
}

void kxSceneTitle::StateDataAnalysisWindow(kxStateTableScene* scene, int32_t phase) {
  kxSceneTitle* self = Self(scene);
  if (phase == kEnter) {
    self->OpenAgreement(ZOKX_NEW kxUiAgreementData());
  } else if (phase == kxStateTableScene::kLeave) {
    self->DeleteAgreement();
  } else if (self->AgreementEnded()) {
    if (kxSaveData* save = GetSaveData()) {
      save->SetDataAnalysisAnswered();
      save->dataAnalysisConsent = self->agreement_ != nullptr && self->agreement_->GetAgreed() != 0 ? 1 : 0;
    }
    scene->ChangeState(kSaveAgreements);
  }
}

void kxSceneTitle::StateSaveAgreements(kxStateTableScene* scene, int32_t phase) {
  kxSceneTitle* self = Self(scene);
  if (phase == kEnter) {
    RequestAutoSave();
    return;
  }
  if (phase != kFrame) return;
  const kxSaveData* save = GetSaveData();
  // A document that could not be shown counts as passed in this pass.
  const bool eula = save != nullptr && (save->IsEulaAgreed() || self->IsAgreementUnavailable(kxAgreementEula));
  const bool privacy =
      save != nullptr && (save->IsPrivacyPolicyAgreed() || self->IsAgreementUnavailable(kxAgreementPrivacy));
  if (eula && privacy) {
    const bool data = save->IsDataAnalysisAnswered() || self->IsAgreementUnavailable(kxAgreementData);
    scene->ChangeState(data ? kFirstBattle : kDataAnalysisWindow);
  } else if (self->titleScreen_ == nullptr) {
    self->Restart();
  } else {
    scene->ChangeState(kTitleScreen);
  }
}

void kxSceneTitle::StateGameStartChoice(kxStateTableScene* scene, int32_t phase) {
  kxSceneTitle* self = Self(scene);
  if (phase == kEnter) {
    self->CreateGameStartWindows();
    if (self->choiceWindow_ != nullptr) self->choiceWindow_->kxUiTransition::Open();
    self->step_ = 0;
    return;
  }
  if (phase != kFrame) return;
  kxUiFade* fade = TitleFade();
  switch (self->step_) {
    case 0: {
      const int32_t choice = TitleWindowChoice(self->choiceWindow_);
      if (choice == -2) break;
      if (choice < 0) {
        scene->ChangeState(kTitleScreen);
      } else if (choice == 0) {
        if (self->confirmWindow_ != nullptr) {
          self->confirmWindow_->SetYesNoMessage("MSG_GameStartConfirm", 0, 1);
          self->confirmWindow_->kxUiTransition::Open();
        }
        self->step_ = 10;
      } else {
        self->step_ = 1;
        if (fade != nullptr) fade->FadeIn(kFadeTime);
        if (kxSceneManager* scenes = TitleScenes()) scenes->SceneChange(kOptionScene);
        if (self->titleScreen_ != nullptr) self->titleScreen_->SetDrawEnable(0);
        TitleSetMenuShown(1);
      }
      break;
    }
    case 1:
      if (fade != nullptr) fade->FadeIn(kFadeTime);
      self->step_ = 2;
      break;
    case 2:
      if (self->titleScreen_ != nullptr) self->titleScreen_->SetDrawEnable(1);
      TitleSetMenuShown(0);
      self->step_ = 3;
      break;
    case 3:
      if (TitleFadeDone()) scene->ChangeState(kTitleScreen);
      break;
    case 10: {
      const int32_t choice = TitleWindowChoice(self->confirmWindow_);
      if (choice == -2) break;
      if (choice != 0) {
        scene->ChangeState(kGameStartChoice);
        break;
      }
      self->firstBattleAccepted_ = 1;
      scene->ChangeState(kFirstBattle);
      zokxSystem* system = zokxSystem::Get();
      const kxUiManager* ui = kxFramework::Get().uiManager;
      if (system != nullptr && !system->IsKeyboardLastUsed() && ui != nullptr && ui->padInput != nullptr) {
        // The pad that confirmed plays side 0.
        system->SwapPlayerDevices(0, ui->padInput->lastPad);
        ui->padInput->lastPad = 0;
      }
      break;
    }
    default: break;
  }
}

void kxSceneTitle::SetUpFirstBattle() {
  for (const char* name : {"kxUiAgreementEula", "kxUiAgreementPp", "kxUiAgreementData"}) kxUiLoader::Release(name);
  kxDuelParam* param = TitleDuelParam();
  if (param == nullptr) return;
  param->SetMode(kFirstBattleMode);
  kxDuelRule& rule = param->GetRule();
  rule.SetRoundCount(1);
  rule.SetTimeLimit(99);
  for (int32_t side = 0; side < 2; ++side) {
    kxDuelInput* input = param->GetPlayerParam(side);
    if (input == nullptr) continue;
    const kxDuelCustomRecord custom[3];
    kxKeyConfigProfile profile{};
    if (const kxKeyConfigProfile* found = FindKeyConfigProfile(GetSaveData(), 0, side, nullptr)) profile = *found;
    input->SetCharacter(kFirstBattleCharas[side], 0, 0, custom, profile);
    input->SetCpuFlag(side);
    if (side == 1) input->SetCpuLevel(0);
    input->SetSupport(kFirstBattleSupports[side], 0, 0);
    input->SetSupportAllowed(1);
  }
  const uint32_t stage = kxStageKeyToId(kFirstBattleStage);
  param->SetStage(static_cast<int32_t>(stage), static_cast<int32_t>(stage), 1);
  // The title stays on the stack below the battle: its screen stops drawing
  // once the loading hands over to the battle, or it would cover the round.
  kxSceneBattleLoading::SetIntroBattleNotifier(&kxSceneTitle::NotifyIntroBattle);
  kxSceneBattleLoading::SetIntroBattleFailedNotifier(&kxSceneTitle::NotifyIntroBattleFailed);
  if (kxSceneManager* scenes = TitleScenes()) scenes->SceneChange(kBattleRootScene);
}

void kxSceneTitle::StateFirstBattle(kxStateTableScene* scene, int32_t phase) {
  kxSceneTitle* self = Self(scene);
  if (phase == kEnter) {
    const kxSaveData* save = GetSaveData();
    const bool played = save != nullptr && save->collection.firstBattleFlag != 0;
    // A first battle whose file failed went back to the title once, with
    // the file named; offering it again would fail on the same file, and
    // the player would never get past it. The player goes on to where the
    // first battle leads.
    if (played || JoinPending() || kxGame::Get().introBattleUnloadable != 0) return;
    if (self->firstBattleAccepted_ == 0) {
      scene->ChangeState(kGameStartChoice);
      return;
    }
    self->SetUpFirstBattle();
    return;
  }
  if (phase == kFrame) scene->ChangeState(kUpgradeSave);
}

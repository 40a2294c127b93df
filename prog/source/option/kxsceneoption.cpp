#include "option/kxsceneoption.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelparam.h"
#include "battle/kxsituationfinish.h"
#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "memory/zokxmemory.h"
#include "mode/kxcmnmenumanager.h"
#include "option/kxoptionpages.h"
#include "option/kxuioptionmenu.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuifade.h"
#include "ui/kxuiloader.h"
#include "zokxsystem.h"

namespace {

constexpr int32_t kOptionCtrlPriority = 28, kOptionDrawPriority = 115;

kxUiCmnMenu* OptionCmnMenu() { return kxCmnMenuManager::CurrentMenu(); }

kxSceneManager* OptionScenes() { return kxFramework::Get().sceneManager; }

void OptionClearFade() {
  if (kxUiFade* fade = kxFramework::Get().fade) fade->Reset();
}

}  // namespace

int32_t kxOptionSceneValue(kxSceneChangeParamBase* param, int32_t none) {
  const kxSceneHelperChangeParam* helper = IsKindOf<kxSceneHelperChangeParam>(param);
  return helper != nullptr ? helper->value : none;
}

// --- the option root's screen ---

kxUiOption::kxUiOption()
    : kxUiCmnBase("kxUiOption::Ctrl", kOptionCtrlPriority, 0, "kxUiOption::Draw", kOptionDrawPriority, 0) {}

void kxUiOption::RequestOpenClose(int32_t kind) {
  if (kind == 2) return;
  kxUiCmnBase::RequestOpenClose(kind);
}

void kxUiOption::OnOpening() {
  SetInputEnabled(0);
  SetState(kCmnOpen);
}

// --- 64 ---

kxSceneOption::kxSceneOption() {
  static const Handler table[kStateCount] = {&LoadState, &OpenedState, &MenuState, &SaveState, &ReturnState};
  SetStateTable(table, kStateCount);
}

kxSceneOption::~kxSceneOption() { DeleteScreen(); }

void kxSceneOption::DeleteScreen() {
  if (screen_ == nullptr) return;
  PushHeap();
  kxDelete(screen_);
  screen_ = nullptr;
  PopHeap();
}

void kxSceneOption::Begin(const char* /*previousName*/) {
  PushHeap();
  BeginBase();
  PopHeap();
  begun_ = 1;
  ChangeState(kLoad);
  if (kxDuelManager* duel = kxGame::Get().owned.duelManager) duel->GetDuelParam().SetMode(kGameMode);
}

void kxSceneOption::End() {
  DeleteScreen();
  DeleteTasks();
  kxUiLoader::Release(kxUiOptionMenuTitle::kLoaderClass);
  if (begun_ != 0) {
    PushHeap();
    EndBase();
    PopHeap();
    begun_ = 0;
  }
}

void kxSceneOption::OnSceneChanged(kxSceneChangeParamBase* param) {
  const int32_t value = kxOptionSceneValue(param, 0);
  // The auto save answers 6; a value from the menu means it was left.
  if (value == 0 || value == kAutoSaveResult) return;
  ChangeState(kSave);
}

void kxSceneOption::LoadState(kxStateTableScene* scene, int32_t phase) {
  auto* self = static_cast<kxSceneOption*>(scene);
  // The moves made while the options load are for their menu, once it opens.
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kEnter) {
    kxUiLoader::StartLoad(kxUiOptionMenuTitle::kLoaderClass);
    kxGame::ShowLoadingIcon();
    return;
  }
  if (phase != kFrame || kxUiLoader::IsReady(kxUiOptionMenuTitle::kLoaderClass) == 0) return;
  kxGame::HideLoadingIcon();
  if (kxUiCmnMenu* menu = OptionCmnMenu()) menu->SetBackground(4);
  if (self->screen_ == nullptr) {
    self->PushHeap();
    self->screen_ = kxNew<kxUiOption>();
    self->PopHeap();
  }
  if (self->screen_ != nullptr) {
    self->screen_->ResetState();
    self->screen_->RequestOpenClose(2);
  }
  scene->ChangeState(kOpened);
}

void kxSceneOption::OpenedState(kxStateTableScene* scene, int32_t phase) {
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kFrame) scene->ChangeState(kMenu);
}

void kxSceneOption::MenuState(kxStateTableScene* scene, int32_t phase) {
  auto* self = static_cast<kxSceneOption*>(scene);
  OptionClearFade();
  if (phase == kEnter) {
    kxUiCmnBase::HoldMenuMoves();
    if (self->screen_ != nullptr) self->screen_->RequestOpenClose(0);
    if (kxUiCmnMenu* menu = OptionCmnMenu()) menu->RequestOpenClose(0);
    if (kxSceneManager* scenes = OptionScenes()) scenes->SceneChangeNow(kMenuScene);
    return;
  }
  if (phase == kFrame && (self->screen_ == nullptr || self->screen_->IsClosed())) scene->ChangeState(kSave);
}

void kxSceneOption::SaveState(kxStateTableScene* scene, int32_t phase) {
  // The presses made on the way back are for the screen the options return to.
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kEnter) {
    if (kxSceneManager* scenes = OptionScenes()) scenes->SceneChange(kAutoSaveScene);
    return;
  }
  if (phase == kFrame) scene->ChangeState(kReturn);
}

void kxSceneOption::ReturnState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kFrame) kxCmnMenuManager::GoToScene(static_cast<kxSceneOption*>(scene)->returnTarget_);
}

// --- the option menu scenes ---

void kxSceneOptionMenu::UseStateTable() {
  static const Handler table[kStateCount] = {&LoadState, &OpenState, &OpenedState, &WaitState, &DispatchState};
  SetStateTable(table, kStateCount);
}

kxSceneOptionMenu::~kxSceneOptionMenu() {
  if (menu_ == nullptr) return;
  PushHeap();
  kxDelete(menu_);
  menu_ = nullptr;
  PopHeap();
}

void kxSceneOptionMenu::Begin(const char* /*previousName*/) {
  PushHeap();
  BeginBase();
  PopHeap();
  begun_ = 1;
  ChangeState(kLoad);
}

void kxSceneOptionMenu::End() {
  DeleteTasks();
  if (begun_ != 0) {
    PushHeap();
    EndBase();
    PopHeap();
    begun_ = 0;
  }
}

void kxSceneOptionMenu::OnSceneChanged(kxSceneChangeParamBase* param) {
  if (kxOptionSceneValue(param, 0) == 0) return;
  dispatched_ = 0;
  if (menu_ != nullptr) {
    menu_->SetSelection(kxUiOptionMenu::kNoSelection);
    menu_->ReopenWindow();
  }
  ChangeState(kOpen);
}

void kxSceneOptionMenu::OpenUi() {
  if (menu_ != nullptr) menu_->RequestOpenClose(0);
}

void kxSceneOptionMenu::Return() {
  if (kxSceneManager* scenes = OptionScenes()) scenes->ScenePop(kxSceneHelperChangeParam(GetReturnValue()));
}

bool kxSceneOptionMenu::Dispatch(int32_t selection) {
  kxSceneManager* scenes = OptionScenes();
  if (selection < 0) return false;
  if (selection == 1 || selection == 2) {
    const int32_t pad = menu_ != nullptr ? menu_->GetConfirmingPad() : -1;
    if (pad != -1)
      if (zokxSystem* system = zokxSystem::Get()) system->SwapPlayerDevices(0, pad);
    if (scenes != nullptr) scenes->SceneChange(kKeyConfigScene, kxSceneHelperChangeParam(selection));
    return false;
  }
  if (selection == 0 || selection == 3 || selection == 5) {
    const int32_t target = selection == 0 ? kBattleScene : selection == 3 ? kGraphicsScene : kTermListScene;
    if (scenes != nullptr) scenes->SceneChangeNow(target);
    return false;
  }
  return true;
}

void kxSceneOptionMenu::LoadState(kxStateTableScene* scene, int32_t phase) {
  auto* self = static_cast<kxSceneOptionMenu*>(scene);
  // The moves made while the menu loads wait for its cursor.
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kEnter) {
    self->StartLoad();
    return;
  }
  if (phase != kFrame) return;
  self->CreateUi();
  scene->ChangeState(kOpen);
}

void kxSceneOptionMenu::OpenState(kxStateTableScene* scene, int32_t phase) {
  kxUiCmnBase::HoldMenuMoves();
  if (phase != kFrame) return;
  static_cast<kxSceneOptionMenu*>(scene)->OpenUi();
  scene->ChangeState(kOpened);
}

void kxSceneOptionMenu::OpenedState(kxStateTableScene* scene, int32_t phase) {
  auto* self = static_cast<kxSceneOptionMenu*>(scene);
  if (phase == kEnter) {
    self->EnterOpened();
  } else if (phase == kLeave) {
    self->LeaveOpened();
  } else if (phase == kFrame) {
    scene->ChangeState(kWait);
  }
}

void kxSceneOptionMenu::WaitState(kxStateTableScene* scene, int32_t phase) {
  auto* self = static_cast<kxSceneOptionMenu*>(scene);
  if (phase == kFrame && (self->menu_ == nullptr || self->menu_->IsClosed())) {
    kxUiCmnBase::HoldMenuMoves();
    scene->ChangeState(kDispatch);
  }
}

void kxSceneOptionMenu::DispatchState(kxStateTableScene* scene, int32_t phase) {
  auto* self = static_cast<kxSceneOptionMenu*>(scene);
  if (phase == kEnter) self->dispatched_ = 0;
  if (phase != kFrame || self->dispatched_ != 0) return;
  const int32_t selection = self->menu_ != nullptr ? self->menu_->GetSelection() : kxUiOptionMenu::kNoSelection;
  const bool returns = self->Dispatch(selection);
  if (self->menu_ != nullptr) {
    self->menu_->SetStateWord(kxUiCmnBase::kCmnIdle);
    if (kxUiSelectWindowApp* window = self->menu_->GetSelectWindow())
      if (kxUiSelectListApp* list = window->GetList()) list->cursor = -2;
  }
  // One request per selection: the scene asked for stays until it returns.
  if (selection >= 0) self->dispatched_ = 1;
  if (returns) {
    kxUiCmnBase::HoldMenuMoves();
    self->Return();
  }
}

void kxSceneOptionMenuBattle::CreateUi() {
  if (menu_ == nullptr) {
    PushHeap();
    menu_ = kxNew<kxUiOptionMenuBattle>();
    PopHeap();
  }
  if (menu_ == nullptr) return;
  menu_->ResetState();
  menu_->RequestOpenClose(2);
}

void kxSceneOptionMenuNotBattle::CreateUi() {
  if (menu_ == nullptr) {
    PushHeap();
    menu_ = kxNew<kxUiOptionMenuTitle>();
    PopHeap();
  }
  if (menu_ == nullptr) return;
  menu_->ResetState();
  menu_->RequestOpenClose(2);
}

void kxSceneOptionMenuTitle::OpenUi() {
  if (menu_ != nullptr) {
    menu_->RequestOpenClose(0);
    menu_->SetInputEnabled(0);
  }
  if (kxUiCmnMenu* menu = OptionCmnMenu()) menu->RequestOpenClose(0);
}

void kxSceneOptionMenuTitle::EnterOpened() { ChangeState(kWait); }

void kxSceneOptionMenuTitle::LeaveOpened() {
  if (menu_ != nullptr) menu_->SetInputEnabled(1);
  kxCmnMenuManager* manager = kxCmnMenuManager::Get();
  if (manager == nullptr) return;
  manager->SetKeyHelp(kxCmnMenuManager::kKeyConfirm | kxCmnMenuManager::kKeyBack, 1);
  kxUiCmnMenu* menu = manager->GetMenu();
  if (kxUiKeyHelpApp* bar = menu != nullptr ? menu->GetKeyHelp() : nullptr) {
    bar->AddKey(kxUiOptionMenuTitle::kLicenseKeyKind, kxGetText("option_t034"));
    bar->SetEnable(1);
    bar->Refresh();
  }
  if (menu != nullptr) {
    OpenKeyHelp(menu);
    OpenWindow(menu);
  }
  manager->GuideTalk(kGuideOpened);
}

// --- the setting scenes ---

kxSceneOptionSetting::kxSceneOptionSetting() {
  static const Handler table[kStateCount] = {&LoadState, &CreatedState, &OpenState, &ReturnState};
  SetStateTable(table, kStateCount);
}

kxSceneOptionSetting::~kxSceneOptionSetting() { DeletePage(); }

void kxSceneOptionSetting::DeletePage() {
  if (page_ == nullptr) return;
  PushHeap();
  kxDelete(page_);
  page_ = nullptr;
  PopHeap();
}

void kxSceneOptionSetting::Begin(const char* /*previousName*/) {
  PushHeap();
  BeginBase();
  PopHeap();
  begun_ = 1;
  ChangeState(kLoad);
}

void kxSceneOptionSetting::End() {
  DeleteTasks();
  if (DeletesPageAtEnd() != 0) DeletePage();
  if (const char* loader = GetLoaderClass()) kxUiLoader::Release(loader);
  OnEnd();
  if (begun_ != 0) {
    PushHeap();
    EndBase();
    PopHeap();
    begun_ = 0;
  }
}

void kxSceneOptionSetting::OnSceneChanged(kxSceneChangeParamBase* param) {
  ReadValue(param);
  returned_ = 0;
  ChangeState(kLoad);
}

void kxSceneOptionSetting::LoadState(kxStateTableScene* scene, int32_t phase) {
  auto* self = static_cast<kxSceneOptionSetting*>(scene);
  const char* loader = self->GetLoaderClass();
  if (phase == kEnter) {
    if (loader != nullptr) kxUiLoader::StartLoad(loader);
    return;
  }
  if (phase != kFrame || (loader != nullptr && kxUiLoader::IsReady(loader) == 0)) return;
  if (self->page_ == nullptr) {
    self->PushHeap();
    self->page_ = self->MakePage();
    self->PopHeap();
  }
  if (self->page_ != nullptr) {
    self->HandFlags();
    self->page_->ResetState();
    self->page_->RequestOpenClose(2);
  }
  scene->ChangeState(kCreated);
}

void kxSceneOptionSetting::CreatedState(kxStateTableScene* scene, int32_t phase) {
  auto* self = static_cast<kxSceneOptionSetting*>(scene);
  if (phase == kEnter && self->ClearsFade() != 0) OptionClearFade();
  if (phase == kFrame) scene->ChangeState(kOpen);
}

void kxSceneOptionSetting::OpenState(kxStateTableScene* scene, int32_t phase) {
  auto* self = static_cast<kxSceneOptionSetting*>(scene);
  if (phase == kEnter) {
    if (self->page_ != nullptr) self->page_->RequestOpenClose(0);
    return;
  }
  if (phase == kFrame && (self->page_ == nullptr || self->page_->IsClosed())) {
    kxUiCmnBase::HoldMenuMoves();
    scene->ChangeState(kReturn);
  }
}

void kxSceneOptionSetting::ReturnState(kxStateTableScene* scene, int32_t phase) {
  auto* self = static_cast<kxSceneOptionSetting*>(scene);
  // The moves made on the way back are for the screen the page returns to.
  kxUiCmnBase::HoldMenuMoves();
  if (phase != kFrame || self->returned_ != 0) return;
  self->returned_ = 1;
  if (kxSceneManager* scenes = OptionScenes()) scenes->ScenePop(kxSceneHelperChangeParam(self->GetReturnValue()));
}

kxUiCmnBase* kxSceneOptionSettingBattle::MakePage() { return kxCreateOptionSettingBattlePage(); }
void kxSceneOptionSettingBattle::HandFlags() { kxSetOptionSettingBattleFromPause(page_, fromPause_); }
void kxSceneOptionSettingBattle::ReadValue(kxSceneChangeParamBase* param) {
  if (IsKindOf<kxSceneHelperChangeParam>(param) != nullptr) fromPause_ = kxOptionSceneValue(param, -1) == 0 ? 1 : 0;
}

kxUiCmnBase* kxSceneOptionSettingDisplay::MakePage() { return kxCreateOptionSettingDisplayPage(); }
kxUiCmnBase* kxSceneOptionSettingGraphics::MakePage() { return kxCreateOptionSettingGraphicsPage(); }
kxUiCmnBase* kxSceneOptionSettingSound::MakePage() { return kxCreateOptionSettingSoundPage(); }

kxUiCmnBase* kxSceneOptionSettingKeyConfig::MakePage() { return kxCreateOptionSettingKeyConfigPage(); }
void kxSceneOptionSettingKeyConfig::HandFlags() { kxSetOptionSettingKeyConfigGroups(page_, noGroupGiven_, menuGroup_); }
void kxSceneOptionSettingKeyConfig::ReadValue(kxSceneChangeParamBase* param) {
  if (IsKindOf<kxSceneHelperChangeParam>(param) == nullptr) return;
  const int32_t value = kxOptionSceneValue(param, -1);
  noGroupGiven_ = value == 0 ? 1 : 0;
  menuGroup_ = value == 2 ? 1 : 0;
}

kxUiCmnBase* kxSceneOptionSettingPractice::MakePage() { return kxCreateOptionSettingPracticePage(); }
void kxSceneOptionSettingPractice::HandFlags() { kxSetOptionSettingPracticeFromStart(page_, fromPracticeStart_); }
void kxSceneOptionSettingPractice::ReadValue(kxSceneChangeParamBase* param) {
  fromPracticeStart_ = 0;
  fromPracticeStart_ = kxOptionSceneValue(param, -1) == 15 ? 1 : 0;
}
int32_t kxSceneOptionSettingPractice::GetReturnValue() const {
  return kxGetOptionSettingPracticeRequests(page_) != 0 ? 4 : 17;
}
void kxSceneOptionSettingPractice::OnEnd() { kxPostEvent(kChangedEvent, 0); }

#include "mode/customize/kxscenecustomize.h"

#include "cmntypeinfo.h"
#include "kxframework.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "mode/customize/kxcustomizeselection.h"
#include "mode/customize/kxuicustomize.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "mode/kxcmnmenumanager.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxmessagetext.h"

namespace {

kxSceneCustomize* AsCustomizeScene(kxStateTableScene* scene) { return static_cast<kxSceneCustomize*>(scene); }

bool IsCustomizeQuestionClosed(const kxUiTransition* window) {
  return window != nullptr && window->GetPhase() == kxUiTransition::kClosed;
}

void ShowCustomizeMenuFrame() {
  if (kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu()) menu->shown = 1;
}

}  // namespace

kxSceneCustomize::kxSceneCustomize() {
  static const Handler table[kStateCount] = {&StartState,        &CharaChoiceState,     &EditState, &GoToSceneState,
                                             &SaveQuestionState, &DiscardQuestionState, &SaveState, &LeaveState};
  SetStateTable(table, kStateCount);
  BuildCustomizeCharaList();
  PushHeap();
  files_ = kxNew<kxFileLoadListForUi>();
  PopHeap();
}

kxSceneCustomize::~kxSceneCustomize() {
  DeleteScreen();
  DeleteWindow(&charaWindow_);
  DeleteWindow(&saveQuestion_);
  DeleteWindow(&discardQuestion_);
  ResetCustomizeSelection();
  PushHeap();
  if (files_ != nullptr) kxDelete(files_);
  files_ = nullptr;
  PopHeap();
}

void kxSceneCustomize::Publish() {
  if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects) {
    PushHeap();
    kxGameProperty::Set(*shared, GetOwnerRecord(), kRegistryName, this);
    PopHeap();
  }
}

void kxSceneCustomize::Begin(const char* /*previousName*/) {
  BeginBase();
  Publish();
  popQueued_ = false;
  ChangeState(kStart);
}

void kxSceneCustomize::End() {
  DeleteScreen();
  DeleteWindow(&charaWindow_);
  DeleteWindow(&saveQuestion_);
  DeleteWindow(&discardQuestion_);
  DeleteTasks();
  if (files_ != nullptr) files_->ReleaseAll();
  if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects)
    shared->Remove(GetOwnerRecord(), kRegistryName);
  EndBase();
}

void kxSceneCustomize::OnSceneChanged(kxSceneChangeParamBase* param) {
  // The auto-save scene popping: the save state moves on by itself.
  if (GetState() == kSave) return;
  const auto* resume = IsKindOf<kxSceneHelperChangeParam>(param);
  if (resume != nullptr && resume->value != 0) {
    EnsureScreen();
    ChangeState(kEdit);
    OpenMenuBars();
    return;
  }
  // Back from a scene that did not ask to resume: the character list again
  // (the owner scope was attached once, in Begin).
  Publish();
  popQueued_ = false;
  ChangeState(kStart);
}

void kxSceneCustomize::OpenMenuBars() {
  if (kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu()) {
    OpenKeyHelp(menu);
    OpenWindow(menu);
  }
}

void kxSceneCustomize::EnsureScreen() {
  if (screen_ == nullptr) {
    PushHeap();
    screen_ = kxNew<kxUiCustomize>();
    PopHeap();
  }
  if (screen_ == nullptr) return;
  if (screenOpened_ == 0) {
    screen_->Open();
    screenOpened_ = 1;
  } else {
    screen_->Resume();
  }
}

void kxSceneCustomize::DeleteScreen() {
  if (screen_ == nullptr) return;
  PushHeap();
  kxDelete(screen_);
  PopHeap();
  screen_ = nullptr;
  screenOpened_ = 0;
}

void kxSceneCustomize::DeleteWindow(kxUiSelectWindowApp** window) {
  if (*window == nullptr) return;
  PushHeap();
  kxDelete(*window);
  PopHeap();
  *window = nullptr;
}

kxUiSelectWindowApp* kxSceneCustomize::OpenQuestion(const char* textId) {
  PushHeap();
  kxUiSelectWindowApp* window = kxNew<kxUiSelectWindowApp>("kxUiSelectWindowApp@kxSceneCustomize::Ctrl", 28, 0,
                                                           "kxUiSelectWindowApp@kxSceneCustomize::Draw", 115, 0);
  PopHeap();
  if (window == nullptr) return nullptr;
  window->CreateDefault();
  window->SetYesNoMessage(textId, 0, 1);
  if (kxUiSelectListApp* list = window->GetList()) list->cursor = 0;
  if (kxUiKeyHelpApp* bar = window->GetKeyHelp()) {
    bar->Clear();
    bar->AddPreset(0);
    bar->AddPreset(6);
  }
  window->kxUiTransition::Open();
  if (kxCmnMenuManager* manager = kxCmnMenuManager::Get())
    manager->SetKeyHelp(kxCmnMenuManager::kKeyConfirm | kxCmnMenuManager::kKeyCancel, 1);
  kxCmnMenuManager::SetTitleText(nullptr);
  return window;
}

int32_t kxSceneCustomize::TakeAnswer(kxUiSelectWindowApp** window) {
  if (!IsCustomizeQuestionClosed(*window)) return -1;
  const kxUiSelectListApp* list = (*window)->GetList();
  const int32_t decided = list != nullptr ? list->decided : kxUiSelectListApp::kCancelled;
  DeleteWindow(window);
  return decided == 0 ? 0 : 1;
}

void kxSceneCustomize::StartState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter) ShowCustomizeMenuFrame();
  if (phase == kFrame) scene->ChangeState(kCharaChoice);
}

void kxSceneCustomize::CharaChoiceState(kxStateTableScene* scene, int32_t phase) {
  kxSceneCustomize* self = AsCustomizeScene(scene);
  if (phase == kEnter) {
    BuildCustomizeCharaList();
    if (self->charaWindow_ == nullptr) {
      self->PushHeap();
      self->charaWindow_ = OpenCustomizeCharaWindow(-1);
      self->PopHeap();
    }
    if (kxCmnMenuManager* manager = kxCmnMenuManager::Get())
      manager->SetKeyHelp(kxCmnMenuManager::kKeyConfirm | kxCmnMenuManager::kKeyBack, 1);
    kxCmnMenuManager::SetTitleText("customize_h002");
    return;
  }
  if (phase != kFrame) return;
  if (self->charaWindow_ != nullptr) {
    if (!IsCustomizeQuestionClosed(self->charaWindow_)) return;
    const kxUiSelectListApp* list = self->charaWindow_->GetList();
    self->charaChoice_ = list != nullptr ? list->decided : -1;
    if (self->charaChoice_ == -1 || self->charaChoice_ == -2) {
      kxSoundTestSay(kGuideBack);
    } else {
      self->OpenMenuBars();
      StartCustomizeCharaLoad();
      GetCustomizeSelection()->SelectChara(self->charaChoice_);
    }
    self->DeleteWindow(&self->charaWindow_);
    return;
  }
  self->ChangeState(self->charaChoice_ == -1 || self->charaChoice_ == -2 ? kExit : kEdit);
}

void kxSceneCustomize::EditState(kxStateTableScene* scene, int32_t phase) {
  kxSceneCustomize* self = AsCustomizeScene(scene);
  if (phase == kEnter) {
    self->EnsureScreen();
    if (self->screen_ != nullptr) self->screen_->RequestOpenClose(kxUiObjectBase::kRequestOpen);
    return;
  }
  if (phase != kFrame) return;
  bool modified = false;
  if (self->screen_ != nullptr) {
    if (!self->screen_->IsClosed()) return;
    self->nextScene_ = self->screen_->GetResult();
    modified = self->screen_->IsModified();
  }
  if (self->nextScene_ != 0) {
    self->ChangeState(kGoToScene);
  } else if (modified) {
    self->ChangeState(kSaveQuestion);
  } else {
    ShowCustomizeMenuFrame();
    if (kxCmnMenuManager* manager = kxCmnMenuManager::Get())
      manager->SetKeyHelp(kxCmnMenuManager::kKeyConfirm | kxCmnMenuManager::kKeyBack, 1);
    if (kxUiKeyHelpApp* bar = kxSoundTestKeyHelp()) {
      bar->AddKey(3, kxGetText("cmn_chara_select"));
      bar->AddKey(2, kxGetText("customize_t009"));
    }
    self->ChangeState(kCharaChoice);
  }
}

void kxSceneCustomize::GoToSceneState(kxStateTableScene* scene, int32_t phase) {
  kxSceneCustomize* self = AsCustomizeScene(scene);
  if (phase == kEnter) {
    const int32_t next = self->nextScene_;
    // The resumed screen asks again; the pushed scene is named once.
    self->nextScene_ = 0;
    kxCmnMenuManager::GoToScene(next);
  } else if (phase == kLeave && self->screen_ != nullptr) {
    self->screen_->CommitPreviewEdit();
  }
}

void kxSceneCustomize::SaveQuestionState(kxStateTableScene* scene, int32_t phase) {
  kxSceneCustomize* self = AsCustomizeScene(scene);
  if (phase == kEnter) {
    self->saveQuestion_ = self->OpenQuestion("customize_q000");
    return;
  }
  if (phase != kFrame) return;
  const int32_t answer = self->TakeAnswer(&self->saveQuestion_);
  if (answer >= 0) self->ChangeState(answer == 0 ? kSave : kDiscardQuestion);
}

void kxSceneCustomize::DiscardQuestionState(kxStateTableScene* scene, int32_t phase) {
  kxSceneCustomize* self = AsCustomizeScene(scene);
  if (phase == kEnter) {
    self->discardQuestion_ = self->OpenQuestion("customize_q003");
    return;
  }
  if (phase != kFrame) return;
  const int32_t answer = self->TakeAnswer(&self->discardQuestion_);
  if (answer < 0) return;
  if (answer == 0) {
    self->ChangeState(kExit);
  } else {
    self->OpenMenuBars();
    self->ChangeState(kEdit);
  }
}

void kxSceneCustomize::SaveState(kxStateTableScene* scene, int32_t phase) {
  kxSceneCustomize* self = AsCustomizeScene(scene);
  if (phase == kEnter) {
    if (self->screen_ != nullptr) self->screen_->WriteBack();
    RequestAutoSave();
    return;
  }
  if (phase == kFrame) self->ChangeState(kExit);
}

void kxSceneCustomize::LeaveState(kxStateTableScene* scene, int32_t phase) {
  kxSceneCustomize* self = AsCustomizeScene(scene);
  if (phase != kFrame) return;
  if (kxSoundTestGuideBusy(0)) return;
  if (self->popQueued_) return;
  if (self->nextScene_ != 0) {
    self->popQueued_ = true;
    kxCmnMenuManager::GoToScene(self->nextScene_);
    return;
  }
  // One pop: a second request would take the scene below as well.
  self->popQueued_ = true;
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePop(kxSceneHelperChangeParam(1));
  self->DeleteScreen();
}

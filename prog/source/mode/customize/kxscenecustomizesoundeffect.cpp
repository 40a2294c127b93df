#include "mode/customize/kxscenecustomizesoundeffect.h"

#include <cstdio>
#include <string>

#include "database/kxparampayload.h"
#include "database/kxplayerparam.h"
#include "kxframework.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "memory/zokxmemory.h"
#include "mode/customize/kxcustomizeselection.h"
#include "mode/customize/kxuicustomizesoundeffect.h"
#include "mode/kxcmnmenumanager.h"
#include "sound/kxsndfileloader.h"
#include "sound/kxsndsys.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "tgbin/zokxfileloadlist.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxuifade.h"

namespace {

kxSceneCustomizeSoundEffect* AsLetteringScene(kxStateTableScene* scene) {
  return static_cast<kxSceneCustomizeSoundEffect*>(scene);
}

int32_t SelectedChara() { return GetCustomizeCharaId(GetCustomizeSelection()->charaIndex); }

std::string Format(const char* format, const char* code) {
  char path[256];
  std::snprintf(path, sizeof(path), format, code != nullptr ? code : "");
  return path;
}

void ShowCmnMenu(int32_t on) {
  if (kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu()) menu->shown = on;
}

}  // namespace

kxSceneCustomizeSoundEffect::kxSceneCustomizeSoundEffect() : kxSceneCustomizeSoundEffect(1) {}

kxSceneCustomizeSoundEffect::kxSceneCustomizeSoundEffect(int32_t placementMode) : placementMode_(placementMode) {
  static const Handler table[kStateCount] = {&LoadState, &FadeInState, &RunState, &LeaveState};
  SetStateTable(table, kStateCount);
  PushHeap();
  uiFiles_ = kxNew<kxFileLoadListForUi>();
  files_ = kxNew<zokxFileLoadList>();
  PopHeap();
}

kxSceneCustomizeSoundEffect::~kxSceneCustomizeSoundEffect() {
  DeleteScreen();
  editor_.Teardown();
  PushHeap();
  if (uiFiles_ != nullptr) kxDelete(uiFiles_);
  if (files_ != nullptr) kxDelete(files_);
  PopHeap();
  uiFiles_ = nullptr;
  files_ = nullptr;
}

void kxSceneCustomizeSoundEffect::DeleteScreen() {
  if (screen_ == nullptr) return;
  PushHeap();
  kxDelete(screen_);
  PopHeap();
  screen_ = nullptr;
}

void kxSceneCustomizeSoundEffect::StartOver() {
  if (kxUiFade* fade = kxFramework::Get().fade) fade->FadeOut(0);
  popQueued_ = false;
  ChangeState(kLoad);
}

void kxSceneCustomizeSoundEffect::Begin(const char* /*previousName*/) {
  BeginBase();
  StartOver();
}

void kxSceneCustomizeSoundEffect::OnSceneChanged(kxSceneChangeParamBase* /*param*/) {
  StartOver();
  ShowCmnMenu(0);
}

void kxSceneCustomizeSoundEffect::End() {
  tables_.Clear();
  DeleteScreen();
  if (kxUiSoundEffectManager* letterings = kxUiSoundEffectManager::Get()) letterings->Reload();
  editor_.Teardown();
  DeleteTasks();
  if (uiFiles_ != nullptr) uiFiles_->ReleaseAll();
  if (files_ != nullptr) files_->Clear();
  UnloadSoundSet(kSoundSet);
  ShowCmnMenu(1);
  EndBase();
}

void kxSceneCustomizeSoundEffect::LoadFiles() {
  const int32_t chara = SelectedChara();
  const char* code = GetCharaCode(chara);
  const std::string param = Format(kLetteringParamFormat, code);
  // A lettering file already resident brings neither itself nor its layout.
  if (kxGetLoadedDocument(param.c_str()) == nullptr) {
    files_->Add(param.c_str(), 0, 1);
    uiFiles_->AddFileWithOptions(Format(kLetteringLayoutFormat, code).c_str(), 0, 1);
  }
  files_->AddInCurrentHeap(kxCustomizeCommandTables::MotionParamPath(code).c_str());
  LoadSoundSet(kSoundSet, chara, 0);
}

bool kxSceneCustomizeSoundEffect::IsLoadDone() const {
  return uiFiles_->IsLoaded() != 0 && files_->AreAllDone() && editor_.IsEditorReady() && kxIsSoundLoadIdle() != 0;
}

void kxSceneCustomizeSoundEffect::OpenScreen() {
  if (screen_ == nullptr) {
    PushHeap();
    screen_ = kxNew<kxUiCustomizeSoundEffect>();
    PopHeap();
  }
  if (screen_ != nullptr) {
    screen_->Open();
    screen_->BuildLettering();
  }
  ShowCmnMenu(0);
}

void kxSceneCustomizeSoundEffect::OpenState() {
  if (screen_ != nullptr) screen_->RequestOpenClose(kxUiObjectBase::kRequestOpen);
}

void kxSceneCustomizeSoundEffect::RunScreen() {
  if (screen_ == nullptr || !screen_->IsClosed()) return;
  nextScene_ = screen_->GetResult();
  ChangeState(kLeave);
}

void kxSceneCustomizeSoundEffect::LoadState(kxStateTableScene* scene, int32_t phase) {
  kxSceneCustomizeSoundEffect* self = AsLetteringScene(scene);
  if (phase == kEnter) {
    self->LoadFiles();
    self->editor_.Setup();
    return;
  }
  if (phase != kFrame || !self->IsLoadDone()) return;
  if (kxUiSoundEffectManager* letterings = kxUiSoundEffectManager::Get()) letterings->Reload();
  const kxCustomizeSelection* selection = GetCustomizeSelection();
  const int32_t chara = SelectedChara();
  self->tables_.LoadForChara(chara, selection->firstAnimationId, selection->lastAnimationId);
  const kxCustomizeCommandTables& t = self->tables_;
  self->editor_.CreateModels(chara, t.GetMainTable(), t.GetMainCount(), GetCustomizePartnerId(chara),
                             t.GetPartnerTable(), t.GetPartnerCount());
  if (self->placementMode_ != 0) {
    // The models stand still in the move's first pose.
    self->editor_.RewindMain();
    self->editor_.SetReplay(0);
    self->editor_.TogglePause();
  } else {
    self->editor_.SetReplay(1);
    self->editor_.TogglePause();
    self->editor_.SetModelsShown(0);
  }
  self->editor_.RequestState(kxCustomizeSoundEffectEditor::kView);
  self->OpenScreen();
  self->ChangeState(kFadeIn);
}

void kxSceneCustomizeSoundEffect::FadeInState(kxStateTableScene* scene, int32_t phase) {
  kxSceneCustomizeSoundEffect* self = AsLetteringScene(scene);
  kxUiFade* fade = kxFramework::Get().fade;
  if (phase == kEnter) {
    if (fade != nullptr) fade->FadeIn(kFadeInTime);
    return;
  }
  if (phase != kFrame || (fade != nullptr && !fade->IsDone())) return;
  self->editor_.TogglePause();
  self->editor_.SetModelsShown(1);
  self->ChangeState(kRun);
}

void kxSceneCustomizeSoundEffect::RunState(kxStateTableScene* scene, int32_t phase) {
  kxSceneCustomizeSoundEffect* self = AsLetteringScene(scene);
  if (phase == kEnter)
    self->OpenState();
  else if (phase == kFrame)
    self->RunScreen();
}

void kxSceneCustomizeSoundEffect::LeaveState(kxStateTableScene* scene, int32_t phase) {
  kxSceneCustomizeSoundEffect* self = AsLetteringScene(scene);
  if (phase != kFrame) return;
  if (self->screen_ != nullptr) self->screen_->ReleaseAll();
  // One pop: a second request would take the scene below as well.
  if (self->popQueued_) return;
  self->popQueued_ = true;
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePop(kxSceneHelperChangeParam(1));
}

#include "mode/playercard/kxscenebrowseplayercard.h"

#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "kxkernelmemory.h"
#include "memory/zokxmemory.h"
#include "mode/playercard/kxplayercardmanager.h"
#include "system/ui/kxuicmnbase.h"
#include "ui/kxuiloader.h"

namespace {

kxSceneBrowsePlayerCard* AsCardScene(kxStateTableScene* scene) { return static_cast<kxSceneBrowsePlayerCard*>(scene); }

}  // namespace

kxSceneBrowsePlayerCard::kxSceneBrowsePlayerCard() {
  static const Handler table[kStepCount] = {&LoadStep, &NextStep, &RunStep, &LeaveStep};
  SetStateTable(table, kStepCount);
}

kxSceneBrowsePlayerCard::~kxSceneBrowsePlayerCard() { ReleaseManager(); }

void kxSceneBrowsePlayerCard::Begin(const char* /*previousName*/) {
  BeginBase();
  ChangeState(kLoad);
}

void kxSceneBrowsePlayerCard::ReleaseManager() {
  if (manager_ != nullptr) {
    if (released_ == 0) manager_->ReleaseAll();
    kxDelete(manager_);
  }
  manager_ = nullptr;
  released_ = 1;
}

void kxSceneBrowsePlayerCard::End() {
  ReleaseManager();
  DeleteTasks();
  kxUiLoader::Release(kxPlayerCardManager::kLoaderName);
  EndBase();
}

void kxSceneBrowsePlayerCard::CreateManager() {
  if (manager_ == nullptr) {
    manager_ = kxNew<kxPlayerCardManager>();
    if (manager_ == nullptr) return;
    released_ = 0;
  }
  manager_->ResetState();
}

void kxSceneBrowsePlayerCard::LoadStep(kxStateTableScene* scene, int32_t phase) {
  kxSceneBrowsePlayerCard* self = AsCardScene(scene);
  // The moves made while the card's files load wait for its first screen
  // (it takes them once it opens).
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kEnter) {
    kxUiLoader::StartLoad(kxPlayerCardManager::kLoaderName);
    kxGame::ShowLoadingIcon();
    return;
  }
  if (phase != kFrame || kxUiLoader::IsReady(kxPlayerCardManager::kLoaderName) == 0) return;
  kxGame::HideLoadingIcon();
  self->CreateManager();
  self->ChangeState(kNext);
}

void kxSceneBrowsePlayerCard::NextStep(kxStateTableScene* scene, int32_t phase) {
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kFrame) scene->ChangeState(kRun);
}

void kxSceneBrowsePlayerCard::RunStep(kxStateTableScene* scene, int32_t phase) {
  kxSceneBrowsePlayerCard* self = AsCardScene(scene);
  if (phase == kEnter) {
    if (self->manager_ != nullptr) self->manager_->RequestOpenClose(kxUiObjectBase::kRequestOpen);
    return;
  }
  if (phase == kFrame && (self->manager_ == nullptr || self->manager_->IsClosed())) self->ChangeState(kLeave);
}

void kxSceneBrowsePlayerCard::LeaveStep(kxStateTableScene* scene, int32_t phase) {
  kxSceneBrowsePlayerCard* self = AsCardScene(scene);
  if (phase == kEnter) {
    RequestAutoSave();
    return;
  }
  if (phase != kFrame) return;
  if (self->manager_ != nullptr && self->released_ == 0) {
    self->manager_->ReleaseAll();
    self->released_ = 1;
  }
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePop(kxSceneHelperChangeParam(1));
}

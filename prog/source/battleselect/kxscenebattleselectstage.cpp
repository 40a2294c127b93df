#include "battleselect/kxscenebattleselectstage.h"

#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "battleselect/kxbattleselectexchange.h"
#include "battleselect/kxuibattleselectstage.h"
#include "network/kxnetworkwrapper.h"
#include "savedata/kxsavedata.h"
#include "system/ui/kxuicmnbase.h"
#include "ui/kxuifade.h"
#include "ui/kxuiloader.h"

namespace {

constexpr const char* kStageScreenClass = "kxUiBattleSelectStage";

kxSceneBattleSelectStage* StageHostSelf(kxStateTableScene* scene) {
  return static_cast<kxSceneBattleSelectStage*>(scene);
}

}  // namespace

kxSceneBattleSelectStage::kxSceneBattleSelectStage() {
  static const Handler table[] = {&StateLoad, &StateWait, &StateSelect, &StateLeave};
  SetStateTable(table, 4);
}

kxSceneBattleSelectStage::~kxSceneBattleSelectStage() { End(); }

void kxSceneBattleSelectStage::Begin(const char* /*previousName*/) { ChangeState(kStateLoad); }

void kxSceneBattleSelectStage::End() {
  if (screen_ != nullptr) {
    zokxDestroy(screen_);
    screen_ = nullptr;
  }
  delete exchange_;
  exchange_ = nullptr;
  DeleteTasks();
  files_.ReleaseAll();
  kxUiLoader::Release(kStageScreenClass);
}

void kxSceneBattleSelectStage::StateLoad(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleSelectStage* self = StageHostSelf(scene);
  // The moves made while the screen loads wait for its cursor (the screen
  // takes them once it opens).
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kEnter) {
    kxUiLoader::StartLoad(kStageScreenClass);
    kxGame::ShowLoadingIcon();
    return;
  }
  if (phase != kFrame || kxUiLoader::IsReady(kStageScreenClass) == 0) return;
  kxGame::HideLoadingIcon();
  if (self->screen_ == nullptr)
    self->screen_ =
        ZOKX_NEW kxUiBattleSelectStage("kxUiBattleSelectStage::Ctrl", 28, 0, "kxUiBattleSelectStage::Draw", 115, 0);
  if (const kxSaveData* save = GetSaveData()) self->helpSwitch_ = save->options.tutorialSwitch == 0 ? 1 : 0;
  if (self->screen_ != nullptr) {
    self->screen_->ResetState();
    self->screen_->SetOpenCloseKind(2);
    self->screen_->SetHelpSwitch(self->helpSwitch_ != 0);
  }
  if (kxNetworkWrapper::IsOnlineDuel() && self->exchange_ == nullptr) {
    if (kxStageExchangeMaker maker = kxGetStageExchangeMaker()) self->exchange_ = maker(self->screen_);
  }
  self->ChangeState(kStateWait);
}

void kxSceneBattleSelectStage::StateWait(kxStateTableScene* scene, int32_t phase) {
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kFrame) scene->ChangeState(kStateSelect);
}

void kxSceneBattleSelectStage::StateSelect(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleSelectStage* self = StageHostSelf(scene);
  if (kxStepSelectHostState(self->screen_, self->exchange_, phase, &self->decision_)) self->ChangeState(kStateLeave);
}

void kxSceneBattleSelectStage::StateLeave(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleSelectStage* self = StageHostSelf(scene);
  kxUiFade* fade = kxFramework::Get().fade;
  if (phase == kEnter) {
    if (self->decision_ != 0 && fade != nullptr) fade->FadeOut(kLeaveFadeTime);
    return;
  }
  if (phase != kFrame || (fade != nullptr && !fade->IsDone())) return;
  self->End();
  const int32_t result = self->decision_ != 0 ? 1 : 2;
  if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects) shared->SetInt("btlSelResult", &result);
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePop();
}

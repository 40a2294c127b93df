#include "battleselect/kxscenebattleselectchar.h"

#include "battle/ui/command/kxcommandlistparam.h"
#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "battleselect/kxbattleselectexchange.h"
#include "battleselect/kxuibattleselectchar.h"
#include "network/kxnetworkwrapper.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "system/ui/kxuicmnbase.h"
#include "ui/kxuifade.h"
#include "ui/kxuiloader.h"

namespace {

constexpr const char* kCharScreenClass = "kxUiBattleSelectChar";
constexpr const char* kPlayerSettingClass = "kxUiPlayerSettingWindow";

kxSceneBattleSelectChar* CharHostSelf(kxStateTableScene* scene) { return static_cast<kxSceneBattleSelectChar*>(scene); }

}  // namespace

kxSceneBattleSelectChar::kxSceneBattleSelectChar() {
  static const Handler table[] = {&StateLoad, &StateFade, &StateSelect, &StateLeave};
  SetStateTable(table, 4);
}

kxSceneBattleSelectChar::~kxSceneBattleSelectChar() { End(); }

void kxSceneBattleSelectChar::Begin(const char* /*previousName*/) {
  PlaySceneBgm(kMusicSituation, -1);
  LoadSoundSet(kSoundSet, -1, -1);
  ChangeState(kStateLoad);
}

void kxSceneBattleSelectChar::OnSceneChanged(kxSceneChangeParamBase* param) {
  const kxSceneHelperChangeParam* helper = IsKindOf<kxSceneHelperChangeParam>(param);
  fadeInOnOpen_ = helper != nullptr ? helper->value : 0;
}

void kxSceneBattleSelectChar::End() {
  if (screen_ != nullptr) {
    zokxDestroy(screen_);
    screen_ = nullptr;
  }
  delete exchange_;
  exchange_ = nullptr;
  DeleteTasks();
  files_.ReleaseAll();
  kxUiLoader::Release(kCharScreenClass);
  kxUiLoader::Release(kPlayerSettingClass);
  kxCommandListParam::Destroy();
}

void kxSceneBattleSelectChar::StateLoad(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleSelectChar* self = CharHostSelf(scene);
  // The moves made while the screen loads and fades in wait for its
  // cursors (the screen takes them once it opens).
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kEnter) {
    kxUiLoader::StartLoad(kCharScreenClass);
    kxUiLoader::StartLoad(kPlayerSettingClass);
    if (kxCommandListParam::Get() == nullptr) kxCommandListParam::Create();
    if (kxCommandListParam* commands = kxCommandListParam::Get()) commands->RequestFile();
    kxGame::ShowLoadingIcon();
    return;
  }
  if (phase != kFrame) return;
  kxCommandListParam* commands = kxCommandListParam::Get();
  if (kxUiLoader::IsReady(kCharScreenClass) == 0 || kxUiLoader::IsReady(kPlayerSettingClass) == 0) return;
  if (commands != nullptr && !commands->IsFileLoaded()) return;
  if (!IsSoundLoadIdle()) return;
  kxGame::HideLoadingIcon();
  if (self->screen_ == nullptr)
    self->screen_ =
        ZOKX_NEW kxUiBattleSelectChar("kxUiBattleSelectChar::Ctrl", 28, 0, "kxUiBattleSelectChar::Draw", 115, 0);
  if (self->screen_ != nullptr) {
    self->screen_->ResetState();
    self->screen_->SetOpenCloseKind(2);
    const kxSaveData* save = GetSaveData();
    self->screen_->SetHelpSwitch(save == nullptr || save->options.tutorialSwitch == 0);
  }
  if (kxNetworkWrapper::IsOnlineDuel() && self->exchange_ == nullptr) {
    if (kxCharExchangeMaker maker = kxGetCharExchangeMaker()) self->exchange_ = maker(self->screen_);
  }
  if (commands != nullptr) commands->Load(false);
  self->ChangeState(kStateFade);
}

void kxSceneBattleSelectChar::StateFade(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleSelectChar* self = CharHostSelf(scene);
  kxUiFade* fade = kxFramework::Get().fade;
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kEnter) {
    if (self->fadeInOnOpen_ != 0 && fade != nullptr) fade->FadeIn(kFadeTime);
    return;
  }
  if (phase != kFrame) return;
  if (self->fadeInOnOpen_ == 0 || fade == nullptr || fade->IsDone()) self->ChangeState(kStateSelect);
}

void kxSceneBattleSelectChar::StateSelect(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleSelectChar* self = CharHostSelf(scene);
  if (kxStepSelectHostState(self->screen_, self->exchange_, phase, &self->decision_)) self->ChangeState(kStateLeave);
}

void kxSceneBattleSelectChar::StateLeave(kxStateTableScene* scene, int32_t phase) {
  if (phase != kFrame) return;
  kxSceneBattleSelectChar* self = CharHostSelf(scene);
  const kxUiFade* fade = kxFramework::Get().fade;
  if (fade != nullptr && !fade->IsDone()) return;
  self->End();
  const int32_t result = self->decision_ != 0 ? 1 : 2;
  if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects) shared->SetInt("btlSelResult", &result);
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePop();
}

#include "app/scene/kxscenebootroot.h"

#include "kxframework.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "network/kxinvitedparam.h"
#include "network/kxnetmanager.h"
#include "network/kxonlinejoinrequest.h"
#include "sound/kxsndsys.h"
#include "app/kxcebankmanager.h"
#include "cmn/kxgame.h"
#include "ui/kxuifade.h"
#include "ui/kxuiloader.h"

namespace {

constexpr int32_t kOrder[kxSceneBootRoot::kOrderCount] = {1, 2, 0, 5, 7, 8, 9, 10, 11, 12, 13};
constexpr int32_t kSkippedState = 9;

constexpr int32_t kBootLogoSceneId = 25;
constexpr int32_t kBootLogoDemoSceneId = 26;
constexpr int32_t kAutoSaveCautionSceneId = 7;
constexpr int32_t kNetShutdownSceneId = 58;
constexpr int32_t kTitleSceneId = 97;
constexpr int32_t kCommonSoundBankSet = 0;

kxSceneBootRoot* Self(kxStateTableScene* scene) { return static_cast<kxSceneBootRoot*>(scene); }
kxSceneManager* Scenes() { return kxFramework::Get().sceneManager; }
bool JoinPending() { return kxOnlineJoinRequest::IsPending(); }

}  // namespace

const kxStateTableScene::Handler kxSceneBootRoot::kHandlers[kStateCount] = {
    &kxSceneBootRoot::State0,       &kxSceneBootRoot::State1,       &kxSceneBootRoot::State2,
    &kxSceneBootRoot::StateAdvance, &kxSceneBootRoot::StateAdvance, &kxSceneBootRoot::StateAdvance,
    &kxSceneBootRoot::StateAdvance, &kxSceneBootRoot::State7,       &kxSceneBootRoot::State8,
    &kxSceneBootRoot::State8,       &kxSceneBootRoot::State10,      &kxSceneBootRoot::StateAdvance,
    &kxSceneBootRoot::StateAdvance, &kxSceneBootRoot::State13,
};

kxSceneBootRoot::kxSceneBootRoot() : kxSceneBootRoot(kOrder, kOrderCount) {}

kxSceneBootRoot::kxSceneBootRoot(const int32_t* order, int32_t orderCount) : order_(order), orderCount_(orderCount) {
  SetStateTable(kHandlers, kStateCount);
}

int32_t kxSceneBootRoot::FindOrderPosition(int32_t state) const {
  for (int32_t position = 0; position < orderCount_; ++position) {
    if (order_[position] == state) return position;
  }
  return -1;
}

void kxSceneBootRoot::SwitchToPosition(int32_t position) {
  if (position < 0) position = 0;
  if (position > orderCount_ - 1) position = orderCount_ - 1;
  orderPosition_ = position;
  ChangeState(order_[position]);
}

void kxSceneBootRoot::GoToState(int32_t state) {
  const int32_t position = FindOrderPosition(state);
  SwitchToPosition(position < 0 ? 0 : position);
}

void kxSceneBootRoot::NextState() {
  int32_t position = orderPosition_ + 1;
  if (position < orderCount_ && order_[position] == kSkippedState) ++position;
  if (position >= orderCount_) position = FindOrderPosition(kSkippedState);
  SwitchToPosition(position);
}

void kxSceneBootRoot::Begin(const char* /*previousName*/) {
  NextState();
  // The telemetry client starts only for a signed-in user (and sends
  // nothing before the player has agreed).
  if (kxCEBankManager* telemetry = kxGame::Get().owned.ceBank) telemetry->Start();
}

void kxSceneBootRoot::End() {
  kxUiLoader::Release("kxUiTitle");
  kxUiLoader::Release("kxUiModeSelect");
  DeleteTasks();
}

void kxSceneBootRoot::OnSceneChanged(kxSceneChangeParamBase* param) {
  const kxSceneHelperChangeParam* helper = IsKindOf<kxSceneHelperChangeParam>(param);
  if (helper != nullptr && helper->value == kTitleReturnValue) titleParamFlag_ = 1;
}

// State 0: the title's UI files, once. (The battle-data step of the start-up
// sequence has always run by now: the game root's sequence only names the
// boot root after it.)
void kxSceneBootRoot::State0(kxStateTableScene* scene, int32_t phase) {
  kxSceneBootRoot* self = Self(scene);
  if (phase == kEnter) {
    self->state0Step_ = 0;
    return;
  }
  if (phase != kFrame || self->state0Step_ != 0) return;
  self->state0Step_ = 1;
  kxUiLoader::StartLoad("kxUiTitle");
  self->NextState();
}

// State 1: the boot logos (the event-demo logos for any other play kind).
void kxSceneBootRoot::State1(kxStateTableScene* scene, int32_t phase) {
  if (phase != kFrame) return;
  if (!JoinPending()) {
    if (kxSceneManager* scenes = Scenes())
      scenes->SceneChange(kxGame::Get().playKind != 0 ? kBootLogoDemoSceneId : kBootLogoSceneId);
  }
  Self(scene)->NextState();
}

void kxSceneBootRoot::State2(kxStateTableScene* scene, int32_t phase) {
  if (phase != kFrame) return;
  if (kxUiFade* fade = kxFramework::Get().fade) fade->FadeOutDefault();
  Self(scene)->NextState();
}

void kxSceneBootRoot::StateAdvance(kxStateTableScene* scene, int32_t phase) {
  if (phase == kFrame) Self(scene)->NextState();
}

// State 7: the common sound bank and the auto-save warning.
void kxSceneBootRoot::State7(kxStateTableScene* scene, int32_t phase) {
  if (phase != kFrame || !IsSoundLoadIdle()) return;
  LoadSoundBanks(kCommonSoundBankSet);
  if (!JoinPending()) {
    if (kxSceneManager* scenes = Scenes()) scenes->SceneChange(kAutoSaveCautionSceneId);
  }
  Self(scene)->NextState();
}

// States 8 and 9: the network shutdown scene.
void kxSceneBootRoot::State8(kxStateTableScene* scene, int32_t phase) {
  if (phase != kFrame) return;
  if (kxSceneManager* scenes = Scenes()) scenes->SceneChange(kNetShutdownSceneId);
  Self(scene)->NextState();
}

// State 10: the network manager's front end, and the invitation dialog's
// cover kept over the screen.
void kxSceneBootRoot::State10(kxStateTableScene* scene, int32_t phase) {
  if (phase != kFrame) return;
  if (kxNetManager* net = kxNetManager::GetInstance()) {
    net->frontEndState = 1;
    if (net->coverFlag != 0) {
      net->coverFlag = 0;
      if (kxUiFade* fade = kxFramework::Get().fade) {
        fade->SetColor(zokxColor(0.0f, 0.0f, 0.0f, 1.0f));
        fade->FadeOut(0);
      }
    }
  }
  Self(scene)->NextState();
}

// State 13: the title.
void kxSceneBootRoot::State13(kxStateTableScene* scene, int32_t phase) {
  if (phase != kFrame) return;
  kxSceneBootRoot* self = Self(scene);
  self->NextState();
  kxInvitedParam::SetInvitationReady(1);
  if (kxSceneManager* scenes = Scenes()) {
    if (self->titleParamFlag_ == 1) {
      scenes->SceneChange(kTitleSceneId, kxSceneHelperChangeParam(1));
    } else {
      scenes->SceneChange(kTitleSceneId);
      if (kxNetManager* net = kxNetManager::GetInstance()) net->ResetMatchState();
    }
  }
  self->titleParamFlag_ = 0;
}

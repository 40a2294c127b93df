#include "battle/scene/kxscenebattleloading.h"

#include "battle/kxbattleloadingctrl.h"
#include "kxframework.h"
#include "kxscenemanager.h"

kxSceneBattleLoading::~kxSceneBattleLoading() { delete loading_; }

void kxSceneBattleLoading::Begin(const char* /*previousName*/) {
  BeginBase();
  loading_ = new kxBattleLoadingCtrl();
  loading_->Start();
}

void kxSceneBattleLoading::Update() {
  if (loading_ == nullptr) return;
  loading_->Update();
  if (loading_->finished == 0) return;
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePushNow(kBattleScene);
}

void kxSceneBattleLoading::End() {
  if (loading_ != nullptr) {
    loading_->StopSync();
    delete loading_;
    loading_ = nullptr;
  }
  DeleteTasks();
  EndBase();
}

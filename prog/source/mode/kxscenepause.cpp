#include "mode/kxscenepause.h"

#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "kxtaskmanager.h"
#include "network/kxbuttonsetting.h"
#include "ui/kxuimanager.h"

void kxScenePause::Begin(const char* /*previousName*/) {
  BeginBase();
  closing_ = 0;
  OnOpen();
  menuKind = GetMenuKind();
}

void kxScenePause::Update() {
  if (closing_ != 0) return;
  if (IsForcedClose()) {
    Close();
    return;
  }
  kxUiManager* ui = kxUiManager::Get();
  const uint32_t pressed = ui != nullptr && ui->padInput != nullptr ? ui->padInput->GetTriggered() : 0;
  if ((pressed & (kxGetDecideButton() | kxGetCancelButton())) != 0) Close();
}

void kxScenePause::Close() {
  if (closing_ != 0) return;
  closing_ = 1;
  SetReturnType(0);
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePop();
}

void kxScenePause::End() {
  OnClose();
  if (blockMaskPushed_ != 0) {
    if (kxTaskManager* tasks = kxFramework::Get().taskManager) tasks->PopBlockMask();
    blockMaskPushed_ = 0;
  }
  if (kxEventManager* events = kxFramework::Get().eventManager) events->Send(kxEventNameHash("PauseOff"), 0);
  EndBase();
}

void kxScenePause::OnSceneChanged(kxSceneChangeParamBase* param) {
  auto* helper = IsKindOf<kxSceneHelperChangeParam>(param);
  if (helper == nullptr) return;
  lastChoice = helper->value;
  ApplyReturnedChoice(helper->value);
}

void kxScenePause::PushPauseBlockMask(uint32_t bits) {
  kxTaskManager* tasks = kxFramework::Get().taskManager;
  if (tasks == nullptr || blockMaskPushed_ != 0) return;
  tasks->PushBlockMask(tasks->GetBlockMask() | bits);
  blockMaskPushed_ = 1;
}

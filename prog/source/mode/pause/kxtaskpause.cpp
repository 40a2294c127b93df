#include "mode/pause/kxtaskpause.h"

#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "mode/pause/kxpauseduelhooks.h"
#include "ui/kxuimanager.h"

namespace {

kxTaskPause* g_taskPause = nullptr;

kxPadInput* TaskPauseMenuPads() {
  kxUiManager* ui = kxUiManager::Get();
  return ui != nullptr ? ui->padInput : nullptr;
}

void TaskPauseSend(const char* name) {
  if (kxEventManager* events = kxFramework::Get().eventManager) events->Send(kxEventNameHash(name), 0);
}

}  // namespace

kxTaskPause::kxTaskPause() {
  scenes_[kRoundMainScene] = kKindBattle;
  pads_.DisableAllSlots();
  pads_.SetSlot(0);
  pads_.SetSlot(1);
  AddTask("kxTaskPause::Ctrl", kPriority, 0, this, &kxTaskPause::Ctrl);
  g_taskPause = this;
}

kxTaskPause::~kxTaskPause() {
  DeleteTasks();
  if (g_taskPause == this) g_taskPause = nullptr;
}

kxTaskPause* kxTaskPause::GetInstance() { return g_taskPause; }

void kxTaskPause::Enable() {
  if (g_taskPause != nullptr) g_taskPause->enabled_ = 1;
}

void kxTaskPause::Disable() {
  if (g_taskPause != nullptr) g_taskPause->enabled_ = 0;
}

kxPadInput* kxTaskPause::GetPadInput() { return g_taskPause != nullptr ? &g_taskPause->pads_ : nullptr; }

int32_t kxTaskPause::GetPauseKind(int32_t sceneId) const {
  auto row = scenes_.find(sceneId);
  return row != scenes_.end() ? row->second : -1;
}

void kxTaskPause::Ctrl() {
  pads_.Update();
  if (enabled_ == 0) return;
  kxPadInput* menuPads = TaskPauseMenuPads();
  // The task reads the slots the menus read.
  if (menuPads != nullptr) {
    for (int32_t slot = 0; slot < 2; ++slot) {
      if (menuPads->IsSlotEnabled(slot) != 0) {
        if (pads_.IsSlotEnabled(slot) == 0) pads_.SetSlot(slot);
      } else {
        pads_.DisableSlot(slot);
      }
    }
  }
  const bool start = (pads_.GetTriggered() & kButtonStart) != 0;
  const uint32_t both = kButtonSelect | kButtonStart;
  const bool quick = kxPauseDuelMode() == 3 && (pads_.GetHeld() & both) == both;
  // The player who paused drives the menu.
  if (start && menuPads != nullptr) menuPads->SetLastPad(pads_.lastPad);
  if (!start && !quick) return;
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (scenes == nullptr) return;
  switch (GetPauseKind(scenes->GetCurrentSceneId())) {
    case kKindNotBattle:
      TaskPauseSend("PauseOn");
      scenes->SceneChangeNow(kNotBattlePauseScene);
      break;
    case kKindBattle: {
      if (!kxPauseRoundUndecided()) break;
      int32_t value = kValuePlain;
      if (quick) {
        value = kValueQuickReset;
      } else {
        const int32_t recording = kxPausePracticeRecordState();
        if (recording != 0 && recording != -1) value = kValuePracticeStart;
      }
      TaskPauseSend("PauseOn");
      scenes->SceneChange(kBattlePauseScene, kxSceneHelperChangeParam(value));
      break;
    }
    default: break;
  }
}

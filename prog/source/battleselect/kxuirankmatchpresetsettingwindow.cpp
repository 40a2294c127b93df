#include "battleselect/kxuirankmatchpresetsettingwindow.h"

#include "kxpadinput.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

kxUiRankMatchPresetSettingWindow::kxUiRankMatchPresetSettingWindow(const char* ctrlName, int32_t ctrlPriority,
                                                                   uint32_t ctrlMask, const char* drawName,
                                                                   int32_t drawPriority, uint32_t drawMask)
    : kxUiTaskBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

void kxUiRankMatchPresetSettingWindow::Setup(int32_t kind, const kxRankMatchPresetRecord& record) {
  kind_ = kind;
  record_ = record;
  accepted_ = 0;
}

void kxUiRankMatchPresetSettingWindow::Ctrl() {
  Step();
  if (GetPhase() != kOpened) return;
  const kxUiManager* ui = kxUiManager::Get();
  const uint32_t pressed = ui != nullptr && ui->padInput != nullptr ? ui->padInput->GetTriggered() : 0;
  const zokxSystem* system = zokxSystem::Get();
  if (system == nullptr) return;
  if ((pressed & system->confirmMask) != 0) {
    accepted_ = 1;
    Close();
  } else if ((pressed & system->cancelMask) != 0) {
    accepted_ = 0;
    Close();
  }
}

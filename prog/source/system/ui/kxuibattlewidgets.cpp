#include "system/ui/kxuibattlewidgets.h"

#include <cstdio>

#include "kxpadinput.h"
#include "network/kxbuttonsetting.h"
#include "ui/kxuimanager.h"

namespace {

uint32_t Triggered() {
  kxUiManager* ui = kxUiManager::Get();
  return ui != nullptr && ui->padInput != nullptr ? ui->padInput->GetTriggered() : 0;
}

}  // namespace

void kxUiBattleWidget::Create(const char* ctrlName, int32_t ctrlPriority, const char* drawName, int32_t drawPriority,
                              uint32_t mask) {
  AddTask(ctrlName, ctrlPriority, mask, this, &kxUiBattleWidget::Ctrl);
  AddTask(drawName, drawPriority, mask, this, &kxUiBattleWidget::Draw);
}

bool kxUiBattleWidget::DecidePressed() { return (Triggered() & kxGetDecideButton()) != 0; }
bool kxUiBattleWidget::CancelPressed() { return (Triggered() & kxGetCancelButton()) != 0; }

void kxUiTutorial::LoadTutorial(const char* name) {
  std::snprintf(tutorialName, sizeof tutorialName, "%s", name != nullptr ? name : "");
}

void kxUiTutorial::Ctrl() {
  if (started != 0 && finished == 0 && DecidePressed()) finished = 1;
}

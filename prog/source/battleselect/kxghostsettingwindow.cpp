// The ghost settings screen of the customisation mode edits its record in
// a player-setting window; it reaches the window through these functions.
#include "battleselect/kxuiplayersettingwindow.h"
#include "memory/zokxmemory.h"
#include "mode/customize/kxuicustomizeghost.h"

namespace {

kxUiPlayerSettingWindow* AsSettingWindow(kxUiSelectWindowApp* window) {
  return static_cast<kxUiPlayerSettingWindow*>(window);
}

}  // namespace

kxUiSelectWindowApp* kxCreateGhostSettingWindow() {
  kxUiPlayerSettingWindow* window = kxNew<kxUiPlayerSettingWindow>();
  if (window == nullptr) return nullptr;
  window->Open(0);
  window->autoClose = 0;
  // Closed until the screen opens it.
  window->RequestPhase(kxUiTransition::kClosed);
  return window;
}

void kxGhostSettingSetCharacter(kxUiSelectWindowApp* window, int32_t charaId) {
  if (window != nullptr) AsSettingWindow(window)->SetCharacter(charaId);
}

int32_t kxGhostSettingGetRow(const kxUiSelectWindowApp* window, int32_t row) {
  if (window == nullptr) return 0;
  const auto* w = static_cast<const kxUiPlayerSettingWindow*>(window);
  switch (row) {
    case 0: return w->GetCostume();
    case 1: return w->GetColour();
    case 2: return w->GetProvokePreset1();
    case 3: return w->GetProvokePreset2();
    case 4: return w->GetWinPreset();
    default: return 0;
  }
}

void kxGhostSettingSetRow(kxUiSelectWindowApp* window, int32_t row, int32_t value) {
  if (window == nullptr) return;
  kxUiPlayerSettingWindow* w = AsSettingWindow(window);
  switch (row) {
    case 0: w->SetCostume(value); break;
    case 1: w->SetColour(value); break;
    case 2: w->SetProvokePreset1(value); break;
    case 3: w->SetProvokePreset2(value); break;
    case 4: w->SetWinPreset(value); break;
    default: break;
  }
}

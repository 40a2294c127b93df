#pragma once
// What the online menu screens read of the save's rank-match preset and
// the preset window they open over it. Defined with the window; without a
// save record the preset names no character.

#include <cstdint>

class kxUiTaskBase;

struct kxOnlinePresetSummary {
  int32_t mainId = 0;     // 0 or less: no preset stored
  int32_t secondId = 0;   // 0 or less: no second character
  int32_t settingOn = 0;  // the main fighter's switchable setting is on
};
kxOnlinePresetSummary kxOnlineReadPreset();

// The preset window in view mode over the save's preset, made in the
// current heap with its frame tasks; deleted with kxOnlinePresetWindowDelete.
kxUiTaskBase* kxOnlinePresetWindowCreate();
void kxOnlinePresetWindowDelete(kxUiTaskBase* window);
void kxOnlinePresetWindowOpen(kxUiTaskBase* window);
bool kxOnlinePresetWindowClosed(const kxUiTaskBase* window);
bool kxOnlinePresetWindowAccepted(const kxUiTaskBase* window);

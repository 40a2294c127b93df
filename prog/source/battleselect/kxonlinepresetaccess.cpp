// The online menus' view of the rank-match preset and its window.
#include "mode/versusonline/kxonlinepresetaccess.h"

#include "battleselect/kxuirankmatchpresetsettingwindow.h"
#include "kxkernelmemory.h"
#include "savedata/kxsavecollection.h"
#include "savedata/kxsavedata.h"

namespace {
kxRankMatchPresetRecord StoredPreset() {
  kxSaveData* save = GetSaveData();
  return save != nullptr ? kxReadRankMatchPreset(*save->collection.GetRankMatchPreset()) : kxRankMatchPresetRecord{};
}
}  // namespace

kxOnlinePresetSummary kxOnlineReadPreset() {
  const kxRankMatchPresetRecord preset = StoredPreset();
  kxOnlinePresetSummary out;
  out.mainId = preset.charaId;
  out.secondId = preset.supportId;
  out.settingOn = preset.custom[0] != 0 ? 1 : 0;
  return out;
}

kxUiTaskBase* kxOnlinePresetWindowCreate() {
  auto* window = kxNew<kxUiRankMatchPresetSettingWindow>("kxUiRankMatchPresetSettingWindow::Ctrl", 28, 0xFFFFFFFFu,
                                                         "kxUiRankMatchPresetSettingWindow::Draw", 115, 0xFFFFFFFFu);
  if (window != nullptr) window->Setup(0, StoredPreset());
  return window;
}

void kxOnlinePresetWindowDelete(kxUiTaskBase* window) {
  if (window != nullptr) kxDelete(static_cast<kxUiRankMatchPresetSettingWindow*>(window));
}

void kxOnlinePresetWindowOpen(kxUiTaskBase* window) {
  if (window != nullptr) static_cast<kxUiRankMatchPresetSettingWindow*>(window)->Open();
}

bool kxOnlinePresetWindowClosed(const kxUiTaskBase* window) {
  return window == nullptr ||
         static_cast<const kxUiRankMatchPresetSettingWindow*>(window)->GetPhase() == kxUiTransition::kClosed;
}

bool kxOnlinePresetWindowAccepted(const kxUiTaskBase* window) {
  return window != nullptr && static_cast<const kxUiRankMatchPresetSettingWindow*>(window)->IsAccepted();
}

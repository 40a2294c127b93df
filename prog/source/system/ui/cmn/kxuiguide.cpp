#include "system/ui/cmn/kxuiguide.h"

#include "savedata/kxsavedata.h"
#include "tgbin/zokxtgbindocmanager.h"

void kxUiGuide::Ctrl() {
  if (guideState == kGuideClosing) {
    transition.Close();
    transition.Step();
    if (transition.GetPhase() == kxUiTransition::kClosed) guideState = kGuideClosed;
  } else {
    transition.Step();
  }
  kxUiObjectBase::Ctrl();
}

void kxUiGuide::Load() {
  if (loaded_ != 0) return;
  // The file stays resident once requested: every common menu shares it.
  zokxTgbinDocManager& docs = zokxTgbinDocManager::Get();
  if (docs.GetLoadState(kFile) == zokxTgbinLoadRecord::kNoRecord) docs.RequestLoad(kFile);
  loaded_ = 1;
}

void kxUiGuide::SetIdle() {
  busy = 0;
  guideState = kGuideClosing;
}

void kxUiGuide::Show(uint32_t key, int32_t /*withBubble*/, int32_t /*flag*/) {
  if (!HasEntry(key) || IsSwitchedOff()) return;
  entry_ = key;
  busy = 1;
  guideState = kGuideShown;
  transition.Open();
}

void kxUiGuide::SetEntry(uint32_t key, int32_t /*flag*/) {
  entry_ = key;
  busy = 1;
}

void kxUiGuide::SyncOption() {
  if (!IsSwitchedOff()) guideState = kGuideShown;
}

void kxUiGuide::Close() {
  guideState = kGuideClosing;
  // A guide that never opened has nothing to step through.
  for (int32_t i = 0; i < 1000 && guideState != kGuideClosed; ++i) Ctrl();
}

bool kxUiGuide::HasEntry(uint32_t /*key*/) { return false; }

bool kxUiGuide::IsSwitchedOff() {
  const kxSaveData* save = GetSaveData();
  return save != nullptr && save->options.mainModeSwitch == 1;
}

#include "mode/option/kxuioptionsettingdisplay.h"

#include <algorithm>

#include "mode/option/kxoptionsettingservices.h"
#include "savedata/kxsavedata.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"

namespace {

constexpr kxOptionChoice kDisplayPageOnOff[4] = {{"cmn_on", 0}, {"cmn_off", 1}, {nullptr, 0}, {nullptr, 0}};

uint32_t* DisplayPageSwitch(kxSaveData* save, int32_t id) {
  switch (id) {
    case kxUiOptionSettingDisplay::kSubtitle: return &save->options.subtitleSwitch;
    case kxUiOptionSettingDisplay::kBattle: return &save->options.battleSwitch;
    case kxUiOptionSettingDisplay::kTutorial: return &save->options.tutorialSwitch;
    case kxUiOptionSettingDisplay::kMainMode: return &save->options.mainModeSwitch;
    default: return nullptr;
  }
}

}  // namespace

const kxOptionItem kxUiOptionSettingDisplay::kItems[kItemCount] = {
    kxMakeOptionChoices("option_t013", "option_h013", 2, kDisplayPageOnOff),
    kxMakeOptionChoices("option_t015", "option_h018", 2, kDisplayPageOnOff),
    kxMakeOptionChoices("option_t014", "option_h017", 2, kDisplayPageOnOff),
    kxMakeOptionChoices("option_t017", "option_h031", 2, kDisplayPageOnOff),
};

kxUiOptionSettingDisplay::kxUiOptionSettingDisplay()
    : kxUiOptionSetting("kxUiOptionSettingDisplay::Ctrl", 28, 0, "kxUiOptionSettingDisplay::Draw", 115, 0) {}

void kxUiOptionSettingDisplay::ResetState() {
  kxUiCmnBase::ResetState();
  kxUiOptionSetting::ResetState();
  // The tutorial and main-mode switches only in the option scenes' mode 11.
  const int32_t count = kxOptionGetGameMode() == 11 ? kItemCount : 2;
  PushHeap();
  itemIds_.clear();
  for (int32_t id = 0; id < count; ++id) itemIds_.push_back(id);
  PopHeap();
  if (itemWindow_ != nullptr) {
    const zokxVector3 at = itemWindow_->GetPosition();
    itemWindow_->SetPosition(at.x, at.y - kRaise, at.z);
    SetUpItemWindow("option_t003", 0, kItems, count, 1);
  }
  LoadValues(false);
}

void kxUiOptionSettingDisplay::Ctrl() {
  kxUiOptionSetting::Ctrl();
  if (interactive_ == 1) CheckDefaultKey();
  // A decision on a row (not back) stores the rows when the page closes;
  // the window closes itself on either.
  const int32_t decision = GetDecision();
  if (decision >= 0) accepted_ = 1;
}

void kxUiOptionSettingDisplay::LoadValues(bool toDefault) {
  if (itemWindow_ == nullptr) return;
  kxSaveData* save = GetSaveData();
  for (size_t row = 0; row < itemIds_.size(); ++row) {
    const uint32_t* stored = save != nullptr ? DisplayPageSwitch(save, itemIds_[row]) : nullptr;
    SetRowCursor(static_cast<int32_t>(row), toDefault || stored == nullptr ? 0 : std::min<uint32_t>(*stored, 1));
  }
}

void kxUiOptionSettingDisplay::StoreValues() {
  kxSaveData* save = GetSaveData();
  if (itemWindow_ == nullptr || save == nullptr) return;
  for (size_t row = 0; row < itemIds_.size(); ++row)
    if (uint32_t* stored = DisplayPageSwitch(save, itemIds_[row]))
      *stored = static_cast<uint32_t>(std::clamp(GetRowCursor(static_cast<int32_t>(row)), 0, 1));
}

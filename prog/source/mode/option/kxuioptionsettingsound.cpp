#include "mode/option/kxuioptionsettingsound.h"

#include <algorithm>

#include "mode/option/kxuioptionsettingbattle.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"

namespace {

uint32_t* SoundPageVolume(kxSaveData* save, int32_t row) {
  switch (row) {
    case 0: return &save->options.bgmVolume;
    case 1: return &save->options.seVolume;
    case 2: return &save->options.voiceVolume;
    default: return nullptr;
  }
}

}  // namespace

const kxOptionItem kxUiOptionSettingSound::kItems[kRowCount] = {
    kxMakeOptionGauge("option_t009", "option_h009", 11),
    kxMakeOptionGauge("option_t010", "option_h010", 11),
    kxMakeOptionGauge("option_t011", "option_h011", 11),
};

kxUiOptionSettingSound::kxUiOptionSettingSound()
    : kxUiOptionSetting("kxUiOptionSettingSound::Ctrl", 28, 0, "kxUiOptionSettingSound::Draw", 115, 0) {}

kxUiOptionSettingSound::~kxUiOptionSettingSound() {
  // Left without a decision: the volume heard is the one saved.
  kxSaveData* save = GetSaveData();
  if (accepted_ != 0 || itemWindow_ == nullptr || save == nullptr) return;
  for (int32_t row = 0; row < kRowCount; ++row)
    kxApplyOptionVolume(row, static_cast<int32_t>(std::min<uint32_t>(*SoundPageVolume(save, row), 10)));
}

void kxUiOptionSettingSound::ResetState() {
  kxUiCmnBase::ResetState();
  kxUiOptionSetting::ResetState();
  PushHeap();
  itemIds_.clear();
  for (int32_t row = 0; row < kRowCount; ++row) itemIds_.push_back(row);
  PopHeap();
  if (itemWindow_ != nullptr) {
    SetUpItemWindow("option_t004", 1, kItems, kRowCount, 1);
    for (int32_t row = 0; row < kRowCount; ++row) itemWindow_->SetBarRow(row, 1);
    if (kxUiSelectListApp* list = itemWindow_->list) list->SetCursor(0, 0);
  }
  LoadValues(false);
}

void kxUiOptionSettingSound::Ctrl() {
  kxUiOptionSetting::Ctrl();
  if (interactive_ == 1) CheckDefaultKey();
  kxSndSys* sound = kxSndSys::GetInstance();
  for (int32_t row = 0; row < kRowCount; ++row) {
    const int32_t value = GetRowCursor(row);
    if (value < 0 || value == lastApplied_[row]) continue;
    kxApplyOptionVolume(row, value);
    if (row == 2 && sound != nullptr) {
      // Never two previews at once.
      if (previewSlot_ >= 0) sound->StopSlot(previewSlot_);
      previewSlot_ = sound->Play(kxUiOptionSettingBattle::kVoiceSampleSound, -1);
    }
    if (sound != nullptr) sound->Play(kxUiOptionSettingBattle::kChangeSound, -1);
    lastApplied_[row] = value;
  }
  // A decision on a row (not back) stores the volumes when the page closes.
  if (GetDecision() >= 0) accepted_ = 1;
}

void kxUiOptionSettingSound::LoadValues(bool toDefault) {
  if (itemWindow_ == nullptr) return;
  kxSaveData* save = GetSaveData();
  for (int32_t row = 0; row < kRowCount; ++row) {
    const int32_t value =
        toDefault || save == nullptr ? 10 : static_cast<int32_t>(std::min<uint32_t>(*SoundPageVolume(save, row), 10));
    SetRowCursor(row, value);
    if (!toDefault) lastApplied_[row] = value;
  }
}

void kxUiOptionSettingSound::StoreValues() {
  kxSaveData* save = GetSaveData();
  if (itemWindow_ == nullptr || save == nullptr) return;
  for (int32_t row = 0; row < kRowCount; ++row)
    *SoundPageVolume(save, row) = static_cast<uint32_t>(std::clamp(GetRowCursor(row), 0, 10));
}

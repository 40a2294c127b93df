#include "mode/option/kxuioptionsettingbattle.h"

#include <algorithm>

#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"

namespace {

constexpr kxOptionChoice kBattlePageOnOff[4] = {{"cmn_on", 0}, {"cmn_off", 1}, {nullptr, 0}, {nullptr, 0}};
constexpr kxOptionChoice kBattlePageConsent[4] = {
    {"option_agreement_ok", 1}, {"option_agreement_ng", 0}, {nullptr, 0}, {nullptr, 0}};

// The stored volume of a volume row (0-10 as stored), -1 without a record.
int32_t BattlePageStoredVolume(int32_t row) {
  const kxSaveData* save = GetSaveData();
  if (save == nullptr) return -1;
  switch (row) {
    case 0: return static_cast<int32_t>(save->options.bgmVolume);
    case 1: return static_cast<int32_t>(save->options.seVolume);
    case 2: return static_cast<int32_t>(save->options.voiceVolume);
    default: return -1;
  }
}

uint32_t* BattlePageSwitch(kxSaveData* save, int32_t id) {
  switch (id) {
    case kxUiOptionSettingBattle::kSubtitle: return &save->options.subtitleSwitch;
    case kxUiOptionSettingBattle::kBattle: return &save->options.battleSwitch;
    case kxUiOptionSettingBattle::kMainMode: return &save->options.mainModeSwitch;
    default: return nullptr;
  }
}

}  // namespace

const kxOptionItem kxUiOptionSettingBattle::kItems[kItemCount] = {
    kxMakeOptionGauge("option_t009", "option_h009", 11),
    kxMakeOptionGauge("option_t010", "option_h010", 11),
    kxMakeOptionGauge("option_t011", "option_h011", 11),
    kxMakeOptionChoices("option_t013", "option_h013", 2, kBattlePageOnOff),
    kxMakeOptionChoices("option_t015", "option_h018", 2, kBattlePageOnOff),
    kxMakeOptionChoices("option_t017", "option_h031", 2, kBattlePageOnOff),
    kxMakeOptionChoices("option_t033", "option_h043", 2, kBattlePageConsent),
};

void kxApplyOptionVolume(int32_t row, int32_t value) {
  kxSndSys* sound = kxSndSys::GetInstance();
  if (sound == nullptr) return;
  const float volume = static_cast<float>(value) * 0.1f;
  switch (row) {
    case 0: sound->SetBgmVolume(volume); break;
    case 1: sound->SetSeVolume(volume); break;
    case 2: sound->SetVoiceVolume(volume); break;
    default: break;
  }
}

kxUiOptionSettingBattle::kxUiOptionSettingBattle()
    : kxUiOptionSetting("kxUiOptionSettingBattle::Ctrl", 28, 0, "kxUiOptionSettingBattle::Draw", 115, 0) {}

kxUiOptionSettingBattle::~kxUiOptionSettingBattle() {
  if (accepted_ == 0 && itemWindow_ != nullptr) RestoreStoredVolumes();
}

void kxUiOptionSettingBattle::RestoreStoredVolumes() {
  for (int32_t id = kMusic; id <= kVoice; ++id) {
    const int32_t stored = BattlePageStoredVolume(id);
    if (RowOf(id) >= 0 && stored >= 0) kxApplyOptionVolume(id, stored);
  }
}

void kxUiOptionSettingBattle::ResetState() {
  kxUiCmnBase::ResetState();
  kxUiOptionSetting::ResetState();
  const int32_t count = fromPause_ == 1 ? kShortCount : kItemCount;
  PushHeap();
  itemIds_.clear();
  for (int32_t id = 0; id < count; ++id) itemIds_.push_back(id);
  PopHeap();
  if (itemWindow_ != nullptr) {
    SetUpItemWindow("option_t001", 4, kItems, count, 1);
    if (kxUiSelectListApp* list = itemWindow_->list) {
      list->SetVisibleRows(count, true);
      for (int32_t row = kMusic; row <= kVoice; ++row) itemWindow_->SetBarRow(row, 1);
      // The agreement row is decided, not stepped: no value arrows.
      if (count > kAgreement) list->SetValueDirection(kAgreement, 0);
      itemWindow_->GetScrollBar();
      list->labelFit = {1, kTitleFitWidth};
      list->valueFit = {1, kValueFitWidth};
    }
    // The page closes the window itself once it has taken the decision.
    itemWindow_->autoClose = 0;
  }
  decidedRow_ = kNoDecision;
  LoadValues(false);
}

void kxUiOptionSettingBattle::PreviewVolumes() {
  kxSndSys* sound = kxSndSys::GetInstance();
  for (int32_t id = kMusic; id <= kVoice; ++id) {
    const int32_t row = RowOf(id);
    if (row < 0) continue;
    const int32_t value = GetRowCursor(row);
    if (value < 0 || value == lastVolumes_[id]) continue;
    kxApplyOptionVolume(id, value);
    if (id == kVoice && sound != nullptr) {
      if (voiceSampleSlot_ >= 0) sound->StopSlot(voiceSampleSlot_);
      voiceSampleSlot_ = sound->Play(kVoiceSampleSound, -1);
    }
    if (sound != nullptr) sound->Play(kChangeSound, -1);
    lastVolumes_[id] = value;
  }
}

void kxUiOptionSettingBattle::Ctrl() {
  PreviewVolumes();
  kxUiOptionSetting::Ctrl();
  if (interactive_ == 1) CheckDefaultKey();
  const int32_t decision = GetDecision();
  if (decision != kNoDecision && decidedRow_ == kNoDecision) {
    decidedRow_ = decision;
    if (decision == kAgreement) optionState_ = kAgreementRequest;
    if (decision != kBack) accepted_ = 1;
    if (itemWindow_ != nullptr) itemWindow_->Close();
  }
}

void kxUiOptionSettingBattle::LoadValues(bool toDefault) {
  if (itemWindow_ == nullptr) return;
  kxSaveData* save = GetSaveData();
  for (size_t row = 0; row < itemIds_.size(); ++row) {
    const int32_t id = itemIds_[row];
    const int32_t r = static_cast<int32_t>(row);
    if (id <= kVoice) {
      const int32_t stored = BattlePageStoredVolume(id);
      const int32_t value = toDefault || stored < 0 ? 10 : std::clamp(stored, 0, 10);
      SetRowCursor(r, value);
      if (!toDefault) lastVolumes_[id] = value;
    } else if (id <= kMainMode) {
      const uint32_t* stored = save != nullptr ? BattlePageSwitch(save, id) : nullptr;
      SetRowCursor(r, toDefault || stored == nullptr ? 0 : std::min<uint32_t>(*stored, 1));
    } else if (id == kAgreement) {
      SetRowCursorByValue(r, save != nullptr && save->GetDataAnalysisConsent() ? 1 : 0);
    }
  }
}

void kxUiOptionSettingBattle::StoreValues() {
  kxSaveData* save = GetSaveData();
  if (itemWindow_ == nullptr || save == nullptr) return;
  for (size_t row = 0; row < itemIds_.size(); ++row) {
    const int32_t id = itemIds_[row];
    const int32_t cursor = GetRowCursor(static_cast<int32_t>(row));
    switch (id) {
      case kMusic: save->options.bgmVolume = static_cast<uint32_t>(std::clamp(cursor, 0, 10)); break;
      case kSoundEffect: save->options.seVolume = static_cast<uint32_t>(std::clamp(cursor, 0, 10)); break;
      case kVoice: save->options.voiceVolume = static_cast<uint32_t>(std::clamp(cursor, 0, 10)); break;
      case kSubtitle:
      case kBattle:
      case kMainMode: *BattlePageSwitch(save, id) = static_cast<uint32_t>(std::clamp(cursor, 0, 1)); break;
      default: break;
    }
  }
}

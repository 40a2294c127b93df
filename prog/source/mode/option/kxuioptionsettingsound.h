#pragma once
// The sound setting page: the music, sound-effect and voice volumes as
// three gauge rows, each change applied to the sound system and heard at
// once (a voice sample on the voice row, never two at a time). A decision
// stores the volumes in the save record's options; back stores nothing and
// gives the sound system the stored volumes again when the page goes.

#include <cstdint>

#include "mode/option/kxuioptionsetting.h"

class kxUiOptionSettingSound : public kxUiOptionSetting {
 public:
  static constexpr int32_t kRowCount = 3;

  kxUiOptionSettingSound();
  ~kxUiOptionSettingSound() override;

  void Ctrl() override;
  void ResetState() override;
  void LoadValues(bool toDefault) override;
  void StoreValues() override;

  int32_t GetLastApplied(int32_t row) const { return row >= 0 && row < kRowCount ? lastApplied_[row] : -1; }
  int32_t GetPreviewSlot() const { return previewSlot_; }

  static const kxOptionItem kItems[kRowCount];

 private:
  int32_t lastApplied_[kRowCount] = {0, 0, 0};
  int32_t previewSlot_ = -1;
};

#pragma once
// The display setting page: the subtitle and battle switches, and in game
// mode 11 (entered through the option scene) also the tutorial and
// main-mode switches, kept in the save record's options. A decision stores
// them; back stores nothing.

#include <cstdint>

#include "mode/option/kxuioptionsetting.h"

class kxUiOptionSettingDisplay : public kxUiOptionSetting {
 public:
  enum ItemId : int32_t { kSubtitle = 0, kBattle = 1, kTutorial = 2, kMainMode = 3, kItemCount = 4 };
  // The item window sits this much higher than its layout position.
  static constexpr float kRaise = 40.0f;

  kxUiOptionSettingDisplay();
  ~kxUiOptionSettingDisplay() override = default;

  void Ctrl() override;
  void ResetState() override;
  void LoadValues(bool toDefault) override;
  void StoreValues() override;

  static const kxOptionItem kItems[kItemCount];
};

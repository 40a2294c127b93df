#pragma once
// The battle setting page: the music, sound-effect and voice volumes (gauge
// rows, heard at once while the page is open), the subtitle, battle and
// main-mode switches and the data-analysis agreement (a command row that
// opens the agreement screen). Opened from the battle pause it lists only
// the volumes and the first two switches. A decision stores the rows in the
// save record's options; back stores nothing, and the page gives the sound
// system the stored volumes again when it goes.

#include <cstdint>

#include "mode/option/kxuioptionsetting.h"

class kxUiOptionSettingBattle : public kxUiOptionSetting {
 public:
  enum ItemId : int32_t {
    kMusic = 0,
    kSoundEffect = 1,
    kVoice = 2,
    kSubtitle = 3,
    kBattle = 4,
    kMainMode = 5,
    kAgreement = 6,
    kItemCount = 7,
  };
  static constexpr int32_t kShortCount = 5;
  // Played after a volume change, and the voice sample of the voice row.
  static constexpr int32_t kChangeSound = 68, kVoiceSampleSound = 88;
  static constexpr float kTitleFitWidth = 365.0f, kValueFitWidth = 165.0f;

  kxUiOptionSettingBattle();
  // The stored volumes back to the sound system unless the page was
  // accepted.
  ~kxUiOptionSettingBattle() override;

  void Ctrl() override;
  void ResetState() override;
  void LoadValues(bool toDefault) override;
  void StoreValues() override;

  // Set by the battle settings scene before Reset when the pause opens it.
  void SetFromPause(int32_t on) { fromPause_ = on; }
  int32_t IsFromPause() const { return fromPause_; }
  int32_t GetLastVolume(int32_t id) const { return id >= 0 && id < 3 ? lastVolumes_[id] : -1; }
  int32_t GetVoiceSampleSlot() const { return voiceSampleSlot_; }
  int32_t GetDecidedRow() const { return decidedRow_; }

  // The rows of the full list; the short list is its first five.
  static const kxOptionItem kItems[kItemCount];

 private:
  void PreviewVolumes();
  void RestoreStoredVolumes();

  int32_t lastVolumes_[3] = {0, 0, 0};
  // No sample played yet: nothing to stop.
  int32_t voiceSampleSlot_ = -1;
  int32_t decidedRow_ = kNoDecision;
  int32_t fromPause_ = 0;
};

// The volume setters of the sound system by volume row (0 music, 1 sound
// effects, 2 voice), at value x 0.1; nothing without a sound system.
void kxApplyOptionVolume(int32_t row, int32_t value);

#pragma once
// The graphics setting page: resolution, window mode, vertical sync,
// texture and shadow quality, motion blur and multisampling. It edits the
// screen-setting record, writes the "screenSetting" section of config.ini
// and applies the settings at once. The resolutions come from the display
// modes of the render device (in exclusive full screen and borderless) or
// from a table of window sizes (in window mode), always within the desktop
// and at most one row's 30 choices. A new resolution or window mode must be
// confirmed within 10 seconds of wall-clock time, or the old one comes back.

#include <cstdint>

#include "mode/option/kxuioptionsetting.h"
#include "std/zokxvector.h"

class kxTickTimer;
class rxDisplayModeList;

class kxUiOptionSettingGraphics : public kxUiOptionSetting {
 public:
  enum ItemId : int32_t {
    kResolution = 0,
    kWindowMode = 1,
    kVsync = 2,
    kTextureQuality = 3,
    kShadowQuality = 4,
    kMotionBlur = 5,
    kMsaa = 6,
    kItemCount = 7,
  };
  enum AttentionState : int32_t { kNoQuestion = 0, kAsking = 1, kDone = 4 };
  static constexpr int32_t kWindowSizeCount = 19;
  static constexpr int32_t kMaxEntries = kxOptionItem::kMaxValues;
  static constexpr uint32_t kAttentionSeconds = 10;
  static constexpr float kValueFitWidth = 195.0f;
  static constexpr float kAttentionDepth = -200.5f;

  struct DisplayModeEntry {
    char label[64];  // "%4d x %4d"
    int32_t width;
    int32_t height;
  };
  // The sizes offered in window mode.
  static const int32_t kWindowSizes[kWindowSizeCount][2];

  kxUiOptionSettingGraphics();
  ~kxUiOptionSettingGraphics() override;

  void Ctrl() override;
  void ResetState() override;
  void LoadValues(bool toDefault) override;
  // The page keeps nothing in the save record.
  void StoreValues() override {}
  // Rows 0 to 6 into the screen settings and config.ini, then applied.
  virtual void Apply();

  // The entries offered for a desktop of desktopWidth x desktopHeight: the
  // window sizes that fit, or the display modes of the desktop's aspect at
  // 59 Hz or more and 640 pixels wide or more (one entry per size); the
  // desktop size alone when nothing passes; sorted by width, then height;
  // the smallest dropped beyond 30.
  static void BuildEntries(zokxVector<DisplayModeEntry>* out, bool windowSizes, int32_t desktopWidth,
                           int32_t desktopHeight, const rxDisplayModeList& modes);
  // The entry whose area differs least from w x h; -1 when none.
  static int32_t FindClosest(const zokxVector<DisplayModeEntry>& entries, int32_t w, int32_t h);

  const zokxVector<DisplayModeEntry>& GetEntries() const { return displayModes_; }
  int32_t GetAttentionState() const { return attentionState_; }
  bool IsListingWindowSizes() const { return listsWindowSizes_ != 0; }
  int32_t GetFullScreenIndex() const { return fullScreenIndex_; }
  int32_t GetWindowIndex() const { return windowIndex_; }
  const kxTickTimer* GetCountdown() const { return countdown_; }

 private:
  struct ModeSnapshot {
    int32_t resolution;
    int32_t windowMode;
  };

  void RebuildEntries(bool windowSizes);
  // Row 0's choices from the current entries.
  void SetResolutionChoices();
  void RefreshResolutionRow(bool forced);
  int32_t& RememberedIndex(bool windowSizes) { return windowSizes ? windowIndex_ : fullScreenIndex_; }
  void AskAttention();
  void UpdateAttention();

  zokxVector<DisplayModeEntry> displayModes_;
  int32_t rowSnapshot_[kItemCount] = {-1, -1, -1, -1, -1, -1, -1};
  ModeSnapshot* modeSnapshot_ = nullptr;
  int32_t attentionState_ = kNoQuestion;
  kxTickTimer* countdown_ = nullptr;
  int32_t listsWindowSizes_ = 0;
  int32_t fullScreenIndex_ = -1;
  int32_t windowIndex_ = -1;
  // The rows as handed to the item window, every text looked up.
  kxOptionItem rows_[kItemCount] = {};
};

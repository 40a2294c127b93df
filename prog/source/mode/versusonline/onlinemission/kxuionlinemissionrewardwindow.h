#pragma once
// The window that shows what an online mission paid after a match: the
// gold window counts the player's gold up from what was owned to what is
// owned now over three seconds; the item window names a completed
// campaign's reward. Decide during the count jumps to its end; decide then
// closes the window.

#include <cstdint>
#include <string>
#include <vector>

#include "system/ui/cmn/kxuiwindowapp.h"

struct kxOnlineMission;
class kxUiKeyHelpApp;

// The gold count-up of the gold window, by frame.
class kxOnlineMissionGoldCount {
 public:
  static constexpr int64_t kMaxGold = 99999999;
  static constexpr int32_t kSoundCount = 20;
  static constexpr int32_t kSoundCountEnd = 6;
  static constexpr int32_t kSoundCountDown = 22;
  static constexpr int32_t kSoundClose = 1;
  enum Phase : int32_t { kIdle = 0, kCounting = 1, kWaiting = 2, kDone = 3 };

  // The count from `owned` to owned + `paid` (both clamped to the gold
  // range; the sum in 64 bits), `paid` / (frame rate x 3) a frame.
  void Start(int64_t owned, int64_t paid, int32_t frameRate);
  // The item window waits for decide at once.
  void StartWaiting() { phase_ = kWaiting; }
  // One frame: the sounds to play, in order. In the count, decide jumps to
  // the end; while waiting, decide ends the window.
  std::vector<int32_t> Step(bool decide);

  int32_t GetPhase() const { return phase_; }
  int64_t GetShown() const { return shown_; }
  int64_t GetTarget() const { return target_; }
  int64_t GetStep() const { return step_; }

 private:
  int32_t phase_ = kIdle;
  int64_t target_ = 0;
  int64_t shown_ = 0;
  int64_t step_ = 0;
};

class kxUiOnlineMissionRewardWindow : public kxUiWindowApp {
 public:
  enum Variant : int32_t { kGold = 0, kItem = 1 };

  kxUiOnlineMissionRewardWindow();
  ~kxUiOnlineMissionRewardWindow() override;

  // The window's parts for a variant.
  void Build(int32_t variant);
  // Fills the window; the gold window stores the new gold in the save at
  // once, the item window grants the item again (a second grant changes
  // nothing).
  void SetMission(const kxOnlineMission* mission);

  int32_t GetVariant() const { return variant_; }
  const kxOnlineMissionGoldCount& GetCount() const { return count_; }
  const std::string& GetOwnedText() const { return ownedText_; }
  const std::string& GetText() const { return text_; }
  // One frame of the control with decide pressed or not (the window's
  // control reads the pad, the key help and the pointer).
  void Step(bool decide);

 protected:
  void OnCtrl() override;
  void OnOpenedEntered() override;

 private:
  void Refresh();

  int32_t variant_ = kGold;
  kxOnlineMissionGoldCount count_;
  std::string heading_;
  std::string text_;
  std::string ownedText_;
  kxUiKeyHelpApp* keyHelp_ = nullptr;
  bool opened_ = false;
  int64_t owned_ = 0;
  int64_t paid_ = 0;
};

#pragma once
// The main mode's gold popup after a battle: a window slides in with the
// battle's rank (S, A or B), reveals up to six reward lines one after the
// other (battle gold, clear bonus, the bonuses of sub-missions 1 to 4),
// counts the owned gold up from the value before the battle to the value
// after, waits for confirm and slides out. It only displays: the result
// screen adds the gold to the save record.
//
// States: 0 opening, 1 revealing the lines, 2 counting, 3 waiting for
// confirm, 4 closing, 5 finished (the popup stays drawn until its owner
// deletes it).

#include <cstdint>
#include <vector>

#include "system/ui/cmn/kxuirewardwindow.h"

class kxUiAnm;
class kxUiFontApp;

// One reward line.
struct MainModeGoldEntry {
  int32_t kind = 0;    // 0 battle gold, 1 clear bonus, 2-5 sub-mission 1-4
  int32_t before = 0;  // owned gold before; only the first entry's is read
  int32_t amount = 0;  // gold of the line
  int32_t max = 0;     // clamp of the running total after this line
  int32_t min = 0;
  int32_t reserved = 0;
};
static_assert(sizeof(MainModeGoldEntry) == 24);

class kxUiMainModePointReward : public kxUiRewardWindow {
 public:
  static constexpr const char* kFile = "data/ui/cmn/cmn.tgbin";
  static constexpr const char* kTextFile = "data/ui/cmn/LANG/cmn_txt.tgbin";
  static constexpr const char* kWindowNode = "cmn_reward_gold_window_in";
  static constexpr const char* kSparkleNode = "cmn_reward_gold_window_lank_eff";
  static constexpr const char* kLineNode = "dmy_cmn_txt_reward_gold";
  static constexpr const char* kRankLetterNode = "cmn_txt_getwindow_lank";
  static constexpr int32_t kLineCount = 6;
  static constexpr int32_t kKindCount = 6;
  // Sounds: start, opening, each further line, a count tick, the count's
  // end.
  static constexpr int32_t kStartSound = 94, kOpenSound = 3, kLineSound = 95, kTickSound = 20, kCountEndSound = 6;
  enum State : int32_t { kOpening = 0, kLines = 1, kCounting = 2, kWaitConfirm = 3, kClosing = 4, kFinished = 5 };

  // No frame tasks: an owner drives the popup.
  kxUiMainModePointReward();
  kxUiMainModePointReward(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                          int32_t drawPriority, uint32_t drawMask);
  ~kxUiMainModePointReward() override;

  // Builds the elements (anew when built before), depth -100, requests
  // state 0.
  void Start() override;
  void Release() override;
  // A key-help bar of the popup's own with "MSG_Skip" on confirm.
  void CreateKeyHelp();
  // Copies the first six entries (kinds outside 0..5 are dropped), the
  // totals, the count's step and the line texts.
  void SetEntries(const MainModeGoldEntry* entries, int32_t count);
  void SetEntries(const std::vector<MainModeGoldEntry>& list) {
    SetEntries(list.data(), static_cast<int32_t>(list.size()));
  }
  void SetDepth(float z);
  // Confirm this frame: the bar's clicked entries, the pad's presses, and
  // the pointer's left button held down.
  bool IsConfirmPressed();
  bool IsFinished() const { return GetPhase() == kFinished; }
  // The line's text id by kind; "" outside 0..5.
  static const char* GetLineTextId(int32_t kind);
  // The rank window of a rank: S for 0, A for 1, B for the others.
  static const char* GetRankWindowNode(int32_t rank);

  const std::vector<MainModeGoldEntry>& GetEntries() const { return entries_; }
  kxUiAnm* GetRankWindow() const { return rankWindow; }
  kxUiAnm* GetSparkle() const { return sparkle; }
  kxUiAnm* GetRankLetter() const { return rankLetter; }
  kxUiAnm* GetLine(int32_t i) const { return i >= 0 && i < kLineCount ? lines[i] : nullptr; }
  kxUiFontApp* GetLineText(int32_t i) const { return i >= 0 && i < kLineCount ? lineTexts[i] : nullptr; }
  kxUiFontApp* GetLineNumber(int32_t i) const { return i >= 0 && i < kLineCount ? lineNumbers[i] : nullptr; }
  kxUiFontApp* GetTitle() const { return title; }
  kxUiFontApp* GetGained() const { return gained; }
  kxUiFontApp* GetOwned() const { return owned; }

  int32_t target = 0;
  int32_t remaining = 0;
  int32_t displayed = 0;
  int32_t step = 0;
  int8_t lineIndex = 0;
  int32_t rank = 0;
  kxUiAnm* rankWindow = nullptr;
  kxUiAnm* sparkle = nullptr;
  kxUiAnm* rankLetter = nullptr;
  kxUiAnm* getLabel = nullptr;
  kxUiAnm* haveLabel = nullptr;
  kxUiFontApp* title = nullptr;
  kxUiFontApp* gained = nullptr;
  kxUiFontApp* owned = nullptr;
  kxUiAnm* lines[kLineCount] = {};
  kxUiFontApp* lineTexts[kLineCount] = {};
  kxUiFontApp* lineNumbers[kLineCount] = {};

 protected:
  bool ConfirmPressed() override { return IsConfirmPressed(); }

 private:
  friend class kxUiMainModePointRewardStates;

  void ClearPartPointers();
  kxUiFontApp* MakeText(kxUiObject* parent, const char* node, int32_t anchor);
  void RefreshNumbers();
  void OpenPopup();
  void RevealLine();
  void WaitLine();
  void CountUp();
  void ShowOkKey();
  void ClosePopup();

  std::vector<MainModeGoldEntry> entries_;
};

#pragma once
// The result of up to four missions over the current screen: one row per
// mission with a check mark when it was achieved, its reward (an item's
// name or an amount of gold), and the owned gold counting up by the gold of
// the achieved gold rows. It writes nothing to the save record: whoever
// requests it grants the rewards.
//
// States: 0 fading in, 1 counting, 2 waiting for confirm, 3 fading out,
// 4 finished. kxSceneMissionReward (scene 48) shows the window and pops
// itself once the window has finished.

#include <cstdint>
#include <string>

#include "kxscene.h"
#include "system/ui/cmn/kxuirewardwindow.h"

class kxUiAnm;
class kxUiFontApp;

// One mission row: a null text means no row; a null item text a gold
// reward.
struct kxMissionRewardRow {
  const char* text = nullptr;
  int32_t achieved = 0;
  const char* itemText = nullptr;
  int32_t gold = 0;
};

struct kxMissionRewardRows {
  static constexpr int32_t kRowCount = 4;
  kxMissionRewardRow rows[kRowCount];
  int32_t currentGold = 0;
  int32_t min = 0;
  int32_t max = 0;
};

class kxSceneMissionRewardChangeParam : public kxSceneChangeParamBase {
  KX_DECLARE_TYPEINFO()

 public:
  kxSceneMissionRewardChangeParam() = default;
  kxMissionRewardRows data;
  int32_t showSkip = 0;
};

class kxUiMissionReward : public kxUiRewardWindow {
 public:
  static constexpr const char* kFile = "data/ui/cmn/cmn.tgbin";
  static constexpr const char* kWindowNode = "cmn_menu_getwindow_window01";
  static constexpr const char* kLayoutNode = "dmy_cmn_menu_getwindow_layout01";
  static constexpr const char* kRowLayoutNode = "dmy_cmn_menu_getwindow_layout00";
  static constexpr const char* kCheckNode = "cmn_check_icon00";
  static constexpr const char* kOwnedLabelNode = "dmy_txt_getwindow00_ownership";
  static constexpr int32_t kRowCount = kxMissionRewardRows::kRowCount;
  static constexpr float kRowPitch = 50.0f;
  // Sounds: opening, a count tick, the count's end upwards and otherwise.
  static constexpr int32_t kOpenSound = 3, kTickSound = 19, kCountUpEndSound = 6, kCountEndSound = 22;
  enum State : int32_t { kFadeIn = 0, kCounting = 1, kWaitConfirm = 2, kFadeOut = 3, kFinished = 4 };

  kxUiMissionReward();
  kxUiMissionReward(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                    int32_t drawPriority, uint32_t drawMask);
  ~kxUiMissionReward() override;

  // Open.
  void Start() override { Open(); }
  void Release() override;
  // Depth -100 at (640, 310): builds the window, applies the depth and
  // requests state 0.
  void Open();
  // Open, then SetRows.
  void SetData(const kxMissionRewardRows& data);
  // Copies the rows and the totals, builds the parts of every row with a
  // text, and computes the count.
  void SetRows(const kxMissionRewardRows& data);
  // Once: a key-help bar of the window's own with "MSG_Skip".
  void CreateKeyHelp();
  void SetDepth(float z);
  void SetAlpha(float a);
  // Confirm this frame: the pad's presses against the confirm mask.
  bool IsConfirmPressed() { return (PadTriggered() & ConfirmMask()) != 0; }

  kxUiAnm* GetLayout() const { return layout; }
  kxUiAnm* GetRowLayout(int32_t i) const { return i >= 0 && i < kRowCount ? rowLayouts[i] : nullptr; }
  kxUiAnm* GetCheck(int32_t i) const { return i >= 0 && i < kRowCount ? checks[i] : nullptr; }
  kxUiFontApp* GetRowText(int32_t i) const { return i >= 0 && i < kRowCount ? rowTexts[i] : nullptr; }
  kxUiFontApp* GetRowLabel(int32_t i) const { return i >= 0 && i < kRowCount ? rowLabels[i] : nullptr; }
  kxUiFontApp* GetRowValue(int32_t i) const { return i >= 0 && i < kRowCount ? rowValues[i] : nullptr; }
  kxUiFontApp* GetTitle() const { return title; }
  kxUiFontApp* GetOwnedLabel() const { return ownedLabel; }
  kxUiFontApp* GetTotal() const { return total; }

  // The rows as copied (texts owned by the window).
  struct Row {
    bool present = false;
    std::string text;
    int32_t achieved = 0;
    bool hasItem = false;
    std::string itemText;
    int32_t gold = 0;
  };
  Row rows[kRowCount];
  int32_t currentGold = 0, min = 0, max = 0;
  int32_t target = 0;
  int32_t displayed = 0;
  int32_t step = 0;
  float alpha = 0.0f;
  float x = 640.0f, y = 310.0f;
  kxUiAnm* layout = nullptr;
  kxUiFontApp* title = nullptr;
  kxUiFontApp* ownedLabel = nullptr;
  kxUiFontApp* total = nullptr;
  kxUiAnm* rowLayouts[kRowCount] = {};
  kxUiAnm* checks[kRowCount] = {};
  kxUiFontApp* rowTexts[kRowCount] = {};
  kxUiFontApp* rowLabels[kRowCount] = {};
  kxUiFontApp* rowValues[kRowCount] = {};

 protected:
  bool ConfirmPressed() override { return IsConfirmPressed(); }

 private:
  friend class kxUiMissionRewardStates;

  static uint32_t ConfirmMask();
  void ClearPartPointers();
  kxUiFontApp* MakeText(kxUiObject* parent, const char* node, int32_t anchor, const char* follow);
  void ApplyAlpha();
  void BeginFadeIn();
  void FadeIn();
  void CountUp();
  void ShowOkKey();
  void BeginFadeOut();
  void FadeOut();
};

class kxSceneMissionReward : public kxSceneRewardWindow {
 public:
  static constexpr int32_t kSceneId = 48;

  void OnSceneChanged(kxSceneChangeParamBase* param) override;
  kxUiMissionReward* GetWindow() const { return static_cast<kxUiMissionReward*>(Window()); }

 protected:
  kxUiRewardWindow* MakeWindow() override;
};

#pragma once
// The key configuration page: one or two players assign, each on a panel of
// their own, the buttons of their pad and the keys of the keyboard to the
// functions of one key group (0 the battle keys, 1 the menu keys). The page
// copies the pad key presets of pad slots 0 and 1 and the four keyboard
// binding sets of the group when it is built, the panels edit the copies,
// and everything is written back (presets into the save record, bindings
// into the binding store and config.ini) when every panel is done.
//
// Its scene creates it with the two flags, calls Reset, opens it with
// RequestOpenClose(0) and deletes it once it reports closed. The duel, the
// tournament, the binding store and config.ini are reached through the
// hooks of kxkeyconfighooks.h.

#include <cstdint>

#include "cmn/kxkeyconfig.h"
#include "kxpadinput.h"
#include "system/ui/kxuicmnbase.h"

class kxTickTimer;
class kxUiAnm;
class kxUiKeyHelpApp;
class kxUiOptionSettingKeyConfig;
class kxUiOptionSettingKeyConfigTitleWindow;
class kxUiOptionSettingKeyConfigWindow;
class kxUiScrollFontApp;
class kxUiSelectWindowApp;
class kxUiWindowApp;

// One player's panel: its list window, its connect, key-wait and
// return-to-default windows and the three pad readers behind them.
class kxKeyConfigPanel {
 public:
  enum State : int32_t {
    kAssertOpen = 0,
    kAssertClosing = 1,
    kBrowse = 2,
    kDone = 3,
    kKeyWaitOpen = 5,
    kKeyWaitClosing = 6,
    kDefaultConfirm = 8,
  };
  // The panels' anchors in the 1280 x 720 screen.
  static constexpr float kAnchorX[2] = {350.0f, 930.0f};
  static constexpr float kAnchorY = 360.0f;
  static constexpr int32_t kPromptPriority = 254;
  static constexpr float kPromptTextDepth = -301.0f;
  // The list window's depth: in front of the dark plate a screen that
  // opens the page over itself leaves behind it (the pause menu's, 21
  // behind its window at -110), behind the title window and the prompts.
  static constexpr float kListWindowDepth = -150.0f;
  static constexpr float kPromptWidthRatio = 0.4f;
  static constexpr int32_t kVisibleRows = 11;

  kxKeyConfigPanel(kxUiOptionSettingKeyConfig* page, int32_t index, int32_t side);
  ~kxKeyConfigPanel();
  kxKeyConfigPanel(const kxKeyConfigPanel&) = delete;
  kxKeyConfigPanel& operator=(const kxKeyConfigPanel&) = delete;

  void Setup(int32_t start, int32_t group);
  void SetKeyHelp(kxUiKeyHelpApp* bar) { keyHelp_ = bar; }
  // One frame of the panel (while the page is open): its three pad readers
  // first, then, after the windows, the panel's own step.
  void UpdateInputs();
  void Step();
  // The panel's windows, stepped and drawn by the page.
  void CtrlWindows();
  void DrawWindows();

  void FillList();
  void SetValues(int32_t reset);
  void KeepPadValues();
  // 0 nothing to do, 1 no candidate device, 2 a candidate shown.
  int32_t ScanDevices(int32_t force);
  // 1 when the wait is over.
  int32_t CapturePad();
  int32_t CaptureKeyboard();

  bool IsFinished() const { return state_ == kAssertOpen || state_ == kDone; }
  int32_t GetState() const { return state_; }
  int32_t GetIndex() const { return index_; }
  int32_t GetSide() const { return side_; }
  int32_t IsKeyboardList() const { return keyboard_; }
  int32_t GetMenuPage() const { return menuPage_; }
  kxUiOptionSettingKeyConfigWindow* GetWindow() const { return window_; }
  kxUiWindowApp* GetConnectPrompt() const { return connect_; }
  kxUiWindowApp* GetKeyWaitPrompt() const { return keyWait_; }
  kxUiSelectWindowApp* GetDefaultDialog() const { return dialog_; }
  kxPadInput& GetMenuInput() { return menuInput_; }
  kxPadInput& GetCaptureInput() { return captureInput_; }
  int32_t GetRotationCursor() const { return rotationCursor_; }

 private:
  kxUiWindowApp* MakePrompt(const char* textId);
  int32_t* Bindings(int32_t set) const;
  kxKeyConfigProfile* Preset() const;
  void BrowseStep(uint32_t pressed, uint32_t clicks);
  void SetItemValue(int32_t item, int32_t value);
  void SetDeviceTitle();

  kxUiOptionSettingKeyConfig* page_;
  int32_t index_;
  int8_t side_;
  kxPadInput menuInput_;
  kxPadInput connectInput_;
  kxPadInput captureInput_;
  kxUiOptionSettingKeyConfigWindow* window_ = nullptr;
  kxUiKeyHelpApp* keyHelp_ = nullptr;
  kxUiWindowApp* connect_ = nullptr;
  kxUiWindowApp* keyWait_ = nullptr;
  kxUiSelectWindowApp* dialog_ = nullptr;
  int32_t state_ = kAssertOpen;
  int32_t menuKeys_ = 0;
  int32_t keyboard_ = 0;
  int32_t menuPage_ = 0;
  // The connect prompt shows the next candidate device every second.
  kxTickTimer* rotationTimer_ = nullptr;
  int32_t rotationCursor_ = 0;
  int32_t leaving_ = 0;
};

class kxUiOptionSettingKeyConfig : public kxUiCmnBase {
 public:
  static constexpr int32_t kMaxPanels = 2;
  // Key codes per binding set ("BUTTON_" slots).
  static constexpr int32_t kBindingSlots = 24;

  kxUiOptionSettingKeyConfig(int32_t noGroupGiven, int32_t menuKeys);
  ~kxUiOptionSettingKeyConfig() override;

  void Ctrl() override;
  void Draw() override;
  // The base reset, then the page is built.
  void ResetState() override;
  void Reset() { ResetState(); }
  // The two flags, for a scene that makes the page first and hands them
  // over before Reset (the page is built once, by the first Reset).
  void SetGroups(int32_t noGroupGiven, int32_t menuKeys) {
    noGroupGiven_ = noGroupGiven;
    menuKeys_ = menuKeys != 0 ? 1 : 0;
  }
  void ReleaseAll() override;
  void RequestOpenClose(int32_t kind) override;
  virtual void Close();

  // Saves the edits: presets, binding store, config.ini, running input.
  void Save();

  int32_t GetGroup() const { return menuKeys_ != 0 ? 1 : 0; }
  int32_t IsNoGroupGiven() const { return noGroupGiven_; }
  kxKeyConfigPanel* GetPanel(int32_t index) const {
    return index >= 0 && index < kMaxPanels ? panels_[index] : nullptr;
  }
  int32_t GetPanelCount() const;
  kxKeyConfigProfile* GetPresetCopy(int32_t side) { return &presets_[side & 1]; }
  int32_t* GetKeyboardArray(int32_t side, int32_t set) { return keyboard_[(side & 1) * 2 + (set & 1)]; }
  kxUiKeyHelpApp* GetKeyHelp() const { return keyHelp_; }
  kxUiOptionSettingKeyConfigTitleWindow* GetTitleWindow() const { return titleWindow_; }
  // The side whose panel the key-help bar's clicks belong to.
  int32_t GetKeyHelpOwner() const { return keyHelpOwner_; }

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override {}
  void OnClosed() override;

 private:
  void Build();
  void PageStep();
  // The background part (mode 11), or null.
  kxUiAnm* Background() const;

  int32_t noGroupGiven_;
  int32_t menuKeys_;
  kxUiKeyHelpApp* keyHelp_ = nullptr;
  kxUiScrollFontApp* title_ = nullptr;
  kxUiOptionSettingKeyConfigTitleWindow* titleWindow_ = nullptr;
  kxKeyConfigPanel* panels_[kMaxPanels] = {nullptr, nullptr};
  kxKeyConfigProfile presets_[2];
  int32_t keyboard_[4][kBindingSlots] = {};
  int32_t keyHelpOwner_ = 0;
  int32_t built_ = 0;
};

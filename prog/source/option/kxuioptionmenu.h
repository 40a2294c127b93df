#pragma once
// The option menus. kxUiOptionMenuTitle is the menu of the options reached
// from the title and the mode select: six bars over the common menu (battle
// settings, battle keys, menu keys, graphics, return to default, glossary),
// a guide character and a help line, a confirmation window for the return
// to default and the licence window. kxUiOptionMenuBattle is a plain
// two-row selection window. Neither opens a scene: when it closes it leaves
// its selection (4 = none) for its scene to read.

#include <cstdint>

#include "system/ui/kxuicmnbase.h"

class kxUiAnm;
class kxUiLicenseWindow;
class kxUiSelectWindowApp;
struct kxUiSelectListAppRowSource;

class kxUiOptionMenu : public kxUiCmnBase {
 public:
  static constexpr int32_t kNoSelection = 4;
  // The select window's tasks' mask.
  static constexpr uint32_t kWindowMask = 0xFFFDFFF4u;

  kxUiOptionMenu(const char* ctrlName, const char* drawName);
  ~kxUiOptionMenu() override;

  // 0 enters state 1; other kinds as the base.
  void RequestOpenClose(int32_t kind) override;
  bool IsClosed() const override;
  void ReleaseAll() override;

  virtual int32_t GetSelection() const { return selection_; }
  int32_t GetConfirmingPad() const { return confirmingPad_; }
  // The window's opening starts again (also when it is open already).
  virtual void ReopenWindow();
  void SetSelection(int32_t selection) { selection_ = selection; }
  // The scene puts the menu back to idle once it has read the selection.
  void SetStateWord(int32_t value) { state = value; }
  kxUiSelectWindowApp* GetSelectWindow() const { return window_; }
  int32_t GetCursor() const { return cursor_; }
  int32_t GetRowCount() const { return rowCount_; }
  int32_t IsWindowOpen() const { return windowOpen_; }

 protected:
  // The select window with the menu's tasks, its default frame and key help.
  void CreateSelectWindow(const char* ctrlName, const char* drawName);

  int32_t cursor_ = 0;
  int32_t rowCount_ = 0;
  int32_t wrap_ = 1;
  kxUiSelectWindowApp* window_ = nullptr;
  int32_t windowResult_ = 0;
  int32_t windowOpen_ = 0;
  int32_t selection_ = kNoSelection;
  int32_t confirmingPad_ = -1;
};

class kxUiOptionMenuTitle : public kxUiOptionMenu {
 public:
  static constexpr const char* kLoaderClass = "kxUiOptionMenuTitle";
  static constexpr const char* kFile = "data/ui/option/option.tgbin";
  static constexpr const char* kPlatFile = "data/ui/option/WIN64/option.tgbin";
  static constexpr const char* kTextFile = "data/ui/option/LANG/WIN64/option_txt.tgbin";
  static constexpr const char* kCmnMenuFile = "data/ui/cmn/cmn_menu.tgbin";
  static constexpr const char* kCmnMenuPlatFile = "data/ui/cmn/WIN64/cmn_menu.tgbin";
  static constexpr int32_t kRows = 6;
  static constexpr int32_t kDefaultRow = 4;
  enum Part : int32_t {
    kCharIn = 0,
    kCharLoop = 1,
    kCharOut = 2,
    kBarFrame = 3,
    kFirstBar = 4,
    kDecision = 10,
    kCursorEffect = 11,
    kFirstText = 12,
    kBlackIn = 18,
    kTitle = 19,
    kPartCount = 20,
  };
  enum CloseKind : int32_t { kCloseInput = 0, kCloseChosen = 1, kCloseStart = 2 };
  // The licence button (the upper face button) and its key-help kind.
  static constexpr uint32_t kLicenseButton = 0x1000;
  static constexpr int32_t kLicenseKeyKind = 2;
  // The guide's lines.
  static constexpr uint32_t kGuideChosen = 0x3662831Bu, kGuideLeave = 0x02920CB8u, kGuideDeclined = 0xF39860ADu;

  struct Row {
    int32_t sceneId;
    const char* barText;
    const char* helpTextId;
  };
  static const Row kRowTable[kRows];

  kxUiOptionMenuTitle();
  ~kxUiOptionMenuTitle() override;

  // Confirmation window, parts, title plate, help text and licence window.
  void ResetState() override;
  void ReleaseAll() override;
  void ReopenWindow() override {}

  // The keyboard's default bindings written to config.ini; the game's
  // start-up installs kxKeyConfig::ResetToDefault.
  using KeyDefaultsWriter = void (*)(int32_t write);
  static void SetKeyDefaultsWriter(KeyDefaultsWriter writer);
  // The return to default on the live save record and the sound system.
  static void ResetOptionsToDefault();

  int32_t GetCloseKind() const { return closeKind_; }
  kxUiLicenseWindow* GetLicenseWindow() const { return license_; }
  kxUiAnm* PartAnm(int32_t index) const;

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;
  void WhileClosed() override { closeKind_ = kCloseInput; }

 private:
  void HandleInput();
  void HandleConfirm();
  void OpenConfirm(const char* messageId);
  void StartClose();
  void Highlight(int32_t row, int32_t on);

  int32_t closeKind_ = kCloseInput;
  kxUiLicenseWindow* license_ = nullptr;
};

class kxUiOptionMenuBattle : public kxUiOptionMenu {
 public:
  static constexpr int32_t kRowCount = 2;
  static const kxUiSelectListAppRowSource kRows[kRowCount];

  kxUiOptionMenuBattle();
  ~kxUiOptionMenuBattle() override = default;

  void Ctrl() override;
  void ResetState() override;
  bool IsClosed() const override { return windowOpen_ == 0; }
  int32_t GetSelection() const override;
  int32_t GetRowValue(int32_t row) const;

 protected:
  void OnOpen() override;
};

#pragma once
// The two windows of the key configuration page.
//
// kxUiOptionSettingKeyConfigWindow: one per panel, a selection window that
// lists the rows of one key group for one device kind and shows per row the
// assigned pad button, or the two assigned keyboard keys (binding sets 0
// and 1 side by side), as key glyphs; a key bar marks the keyboard column
// being edited. In the menu-key group it also shows the menu page's title
// on a plate with the L1 and R1 page glyphs and two arrows, and the rows
// read the page's texts. The page sets its state; all key logic lives in
// the page.
//
// kxUiOptionSettingKeyConfigTitleWindow: the heading across the top of the
// screen, a plain window with the nine-piece title plate as its frame.

#include <cstdint>

#include "std/zokxvector.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/cmn/kxuiwindowapp.h"
#include "ui/kxuiobject.h"

class kxUiAnm;
class kxUiClump;
class kxUiScrollFontApp;

class kxUiOptionSettingKeyConfigWindow : public kxUiSelectWindowApp {
 public:
  static constexpr int32_t kRows = 14;
  static constexpr const char* kKeyBarNode = "cmn_key_bar00";
  // The list's fixed width and the window's margin either side.
  static constexpr float kListWidth = 285.0f;
  static constexpr float kSideMargin = 40.0f;
  // Key glyph columns and the key bar, relative to a row's key anchor.
  static constexpr float kColumnStep = 60.0f;
  static constexpr float kKeyBarOffset = 83.0f;
  // A click at or right of the anchor's x + this picks binding set 1.
  static constexpr float kSecondSetClickX = 113.0f;
  // The row's key anchor, relative to the window's centre.
  static constexpr float kKeyAnchorX = -10.0f;
  // The width of a scrolling row text.
  static constexpr float kRowTextWidth = 250.0f;
  // Pattern of a glyph the key-icon lookup knows nothing of.
  static constexpr uint32_t kUnknownGlyph = 75;
  // The page-title plate and its glyphs, relative to the title anchor.
  static constexpr float kPagePlateY = 50.0f;
  static constexpr float kPageGlyphGap = 25.0f, kPageArrowGap = 55.0f;

  // The logical button of a value a row can hold (pad button index 0-9,
  // 10-13 the four direction rows); -1 outside.
  static int32_t LogicalButtonOfValue(int32_t value);

  kxUiOptionSettingKeyConfigWindow();
  ~kxUiOptionSettingKeyConfigWindow() override;

  void OnCreated() override;
  // The scrolling row texts and the glyphs go, then the base.
  void OnReleased() override;
  void OnCtrl() override;
  void OnDraw() override;
  float GetTitleExtra() override { return menuFlag != 0 ? -50.0f : 0.0f; }
  // Clicks on rows: move the cursor there, report the click and, in the
  // keyboard list, pick the binding set by the pointer's x.
  void HandlePointer() override;

  // Plays the left (0) or right (1) page arrow once from its start.
  void PlayPageArrow(int32_t right);
  // The per-row text ids of the menu-key list, by item, and the page title
  // (a localized text, or null). The menu-key rows show these in scrolling
  // texts, one per visible row, made again with every new set of texts.
  void SetRowTexts(const char* const* textIds, int32_t count);
  void SetPageTitle(const char* text) { pageTitle = text; }
  // Where a row's key glyphs start (the list must hold the row); false when
  // the row is not visible.
  bool GetKeyAnchor(int32_t item, zokxVector2* out) const;

  kxUiClump* GetGlyph(int32_t column, int32_t row) const { return glyphs[column & 1][row]; }
  kxUiClump* GetKeyBar() const { return keyBar; }
  kxUiClump* GetPageGlyph(int32_t right) const { return pageGlyphs[right & 1]; }

  kxUiObjectList glyphElements;
  int32_t active = 0;
  int32_t panelIndex = 0;
  int32_t playerIndex = 0;
  kxUiClump* glyphs[2][kRows] = {};
  kxUiClump* keyBar = nullptr;
  int32_t shownSet = 0;
  int32_t rowClicked = 0;
  int32_t menuFlag = 0;
  int32_t keyboardFlag = 0;
  const int32_t* bindings[2] = {nullptr, nullptr};
  int32_t rowTextsOn = 0;
  zokxVector<const char*> rowTexts;
  zokxVector<kxUiScrollFontApp*> rowScrollTexts;
  const char* pageTitle = nullptr;
  kxUiClump* pagePlate = nullptr;
  kxUiClump* pageGlyphs[2] = {nullptr, nullptr};
  kxUiAnm* pageArrows[2] = {nullptr, nullptr};

 private:
  void PlaceRows();
  void UpdateGlyphs();
  void UpdateKeyBar();
  void UpdatePageTitle();
  void UpdateRowTexts();
  void DeleteRowTexts();
  uint32_t GlyphPattern(int32_t value, int32_t column) const;
};

class kxUiOptionSettingKeyConfigTitleWindow : public kxUiWindowApp {
 public:
  static constexpr const char* kFrameNode = "cmn_menu_window01";

  kxUiOptionSettingKeyConfigTitleWindow();
  ~kxUiOptionSettingKeyConfigTitleWindow() override;

  // The nine pieces fitted to the window's width, the text centred.
  void Layout() override;

  // The nine part names of the title plate with their name keys, in the
  // order centre, up, down, left, lup, ldown, right, rup, rdown.
  struct PlatePart {
    const char* name;
    uint32_t key;
  };
  static const PlatePart* GetPlateParts();

  int32_t titleFlag = 1;
};

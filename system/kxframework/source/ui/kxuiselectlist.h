#pragma once
// The framework's list of choices: rows of text drawn by one text element,
// the selected row coloured (optionally pulsing towards red), a stretched
// cursor bar behind it, an optional scroll bar and an optional help line
// with the selected item's description. It adds items, decide and cancel
// to the selection cursor and calls the UI sound hooks of choosing
// (0 decide, 1 cancel, 2 cursor moved, 3 page moved).
//
// result: -2 still choosing, -1 cancelled, 0 or more the decided index.
// Once decided or cancelled the list stops reading input but keeps drawing;
// the owner resets it with ResetSelection or a new item set.

#include <cstdint>

#include "cmntypeinfo.h"
#include "math/zokxcolor.h"
#include "math/zokxvector.h"
#include "std/zokxdeque.h"
#include "std/zokxlist.h"
#include "std/zokxvector.h"
#include "ui/kxuiselect.h"

class kxUiAnm;
class kxUiFont;
class kxUiScrollBar;
class kxUiScrollFont;
class kxUiStretchFrame;

// Texts are not copied: localized texts or the caller's strings, which must
// outlive the list.
struct kxUiSelectListItem {
  const char* text;
  const char* help;  // null: no help text
  int32_t value;
};

// Text ids, localized when the items are set.
struct kxUiSelectListRecord {
  const char* textId;
  const char* helpId;  // null: no help text
  int32_t value;
};

class kxUiSelectList : public kxUiSelectCursor {
  KX_DECLARE_ROOT_TYPEINFO()

 public:
  static constexpr const char* kFile = "data/ui/cmn/xcmn00.tgbin";
  static constexpr const char* kBarStem = "xcmn_choicebar00";
  static constexpr const char* kBarPart = "xcmn_choicebar00_loop";
  static constexpr const char* kFont = "data/ui/font/_SPEC/tggame_cmn_%LANG_FONT%.tgbin";
  static constexpr const char* kFontPart = "tggame_cmn";
  static constexpr int32_t kBarLayer = 5, kOwnFontLayer = 6;
  static constexpr int32_t kChoosing = -2, kCancelled = -1;
  static constexpr uint32_t kSelectedColor = 0xff0000ffu;
  // flags
  static constexpr uint32_t kDecideAllowed = 1, kCancelAllowed = 2, kColorSelected = 4, kPulse = 8, kShowBar = 16,
                            kPadMoves = 32;
  // UI sound hook slots.
  static constexpr uint32_t kSoundDecide = 0, kSoundCancel = 1, kSoundMove = 2, kSoundPage = 3;

  // The cursor state as the scroll bar last saw it, and as PushState keeps.
  struct State {
    int32_t cursor = 0, itemCount = 0, windowRow = 0, visibleRows = 0, value = 0;
    bool operator==(const State&) const = default;
  };

  kxUiSelectList();
  ~kxUiSelectList() override;

  // With a text element the list draws with it (not owned); without, it
  // makes its own. Also the cursor bar and a first row position (0, 0).
  virtual void Setup(kxUiFont* textElement);
  virtual void Setup() { Setup(nullptr); }
  // Everything owned goes; the list is empty again.
  virtual void Release();
  virtual void Ctrl();
  virtual void Draw();
  virtual void ClearItems();
  // The widest row and the rows' height (with useRowCount: the visible
  // rows at the drawn line height).
  virtual void MeasureAll(zokxVector2* out, bool useRowCount);
  virtual void MeasureSelected(zokxVector2* out);
  virtual void DrawRows();

  void ResetList();

  // Item setters: each ends with the cursor at 0, result -2 and the help
  // line showing the selected item's help text.
  void SetItems(const char* const* strings, int32_t count, bool localize, bool clear);
  void AddItem(const char* text, bool localize, bool clear);
  void AddItemWithHelp(const char* text, const char* helpText, bool localize, bool clear);
  void SetItemRecords(const kxUiSelectListRecord* records, int32_t count, bool clear);
  // "Item" elements of the root with a "textId" attribute; false when the
  // text does not parse (nothing added; with clear the list is empty).
  bool SetItemsFromXml(const char* xml, bool clear);
  // "MSG_Yes" (value 0) and "MSG_No" (value 1), every row shown.
  void SetYesNo(int32_t ignored, bool defaultNo);
  void SetItemCountOnly(int32_t n);
  void ResetSelection();
  void SetCursorAndHelp(int32_t index);
  int32_t GetItemCount() const { return static_cast<int32_t>(items.size()); }
  const kxUiSelectListItem* GetItem(int32_t index) const;

  void PushState();
  void PopState();

  void SetFontAnchor(int32_t anchor);
  void SetFontColor(uint32_t rgba);
  void SetFontColorVector(const zokxColor& colour);
  void SetFontAlpha(float a);
  float GetFontAlpha() const;
  kxUiFont* GetFont() const { return font; }

  kxUiScrollBar* CreateScrollBar();
  void DeleteScrollBar();
  kxUiScrollBar* GetScrollBar() const { return scrollBar; }
  void RefreshScrollBar();
  void UpdateScrollBar();

  kxUiScrollFont* CreateHelp();
  // An outside help line (not owned); an owned one is deleted first.
  void SetHelp(kxUiScrollFont* line);
  void DeleteHelp();
  kxUiScrollFont* GetHelp() const { return help; }
  void SetHelpText(const char* text);
  void SetHelpTextById(const char* textId);
  void ShowHelpOf(int32_t index);
  void OpenHelp();
  void CloseHelp();

  void SetRowStart(float x, float y);
  void LayoutCursorBar();
  // The input part of Ctrl alone.
  void UpdateInput();

  kxUiFont* font = nullptr;
  kxUiAnm* cursorBar = nullptr;
  kxUiScrollBar* scrollBar = nullptr;
  kxUiScrollFont* help = nullptr;
  int32_t shown = 1;
  int32_t ownsFont = 0;
  int32_t ownsHelp = 0;
  int32_t uniformBar = 0;
  float rowGap = 0.0f;
  int32_t positionMode = 0;
  uint32_t flags = 0x3f;
  int32_t result = kChoosing;
  uint32_t cancelButtons;
  State snapshot;
  int32_t blinkTime = 0;
  kxUiStretchFrame* barFrame = nullptr;
  float barOffsetY = 0.0f;
  float rowZ = 0.0f;
  int32_t lastMove = 0;
  zokxDeque<kxUiSelectListItem> items;
  zokxVector<zokxVector2> rowPositions;
  zokxList<State> savedStates;

 private:
  State CurrentState() const { return {cursor, itemCount, windowRow, visibleRows, value}; }
  void Append(const char* text, const char* helpText, int32_t itemValue);
  void ClearForSetter(bool clear);
  void FinishSetter();
};

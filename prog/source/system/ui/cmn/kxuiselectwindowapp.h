#pragma once
// The game's selection pop-up: a window holding a title plate with a title,
// a message above a menu list, an optional second message, a pulsing cursor
// bar on the selected row, a key-help bar and a description line, sized to
// its content, answering to the pad, the pointer and the mouse wheel, and
// closing itself once the list decides or cancels. Owners call
// CreateDefault, fill texts and rows, place it, open it through its
// transition and read the list's decided row once it is closing or closed.
//
// Option windows switch it to one of five row layouts (SetRowKind 0-4) and
// fill it with value rows (SetItems): every visible row then gets a layout
// part placing its label and value columns, and the window adds arrows
// beside the cursor row's value, volume bars with their min and max labels
// (kinds 1 and 4), colour swatches and per-row animations driven by the
// row's value.

#include <cstdint>

#include "math/zokxvector.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"
#include "system/ui/cmn/kxuiwindowapp.h"
#include "ui/kxuiobject.h"

class kxPadInput;
class kxScreenInputManager;
class kxUiAnm;
class kxUiClump;
class kxUiFontApp;
class kxUiKeyHelpApp;
class kxUiScrollBarApp;
class kxUiScrollFontApp;
class kxUiSelectListApp;
struct kxUiSelectListAppItemSource;
struct kxUiSelectListAppRowSource;

class kxUiSelectWindowApp : public kxUiWindowApp {
 public:
  static constexpr const char* kCursorPart = "cmn_menu_cursor00";
  static constexpr const char* kTitlePart = "cmn_menu_window01";
  static constexpr const char* kArrowPart = "cmn_arrow00";
  static constexpr const char* kVolumeBarPart = "cmn_sound_bar00";
  static constexpr const char* kSwatchPart = "cmn_color_thumbnail00";
  static constexpr int32_t kPartsLayer = 1;
  static constexpr int32_t kPlainRows = -1;
  static constexpr int32_t kRowKindCount = 5;
  // The cursor bar's opacity runs through one pulse in this many frames.
  static constexpr int32_t kPulseFrames = 71;

  // An option row layout: its part, the nodes of its value column, volume
  // bar and min / max labels, and the window width it sets.
  struct RowKind {
    const char* layout;
    const char* valueNode;
    const char* barNode;
    const char* rightTextNode;
    const char* leftTextNode;
    float width;
  };
  static const RowKind kRowKinds[kRowKindCount];

  kxUiSelectWindowApp();
  kxUiSelectWindowApp(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                      int32_t drawPriority, uint32_t drawMask);
  ~kxUiSelectWindowApp() override;

  void OnCreated() override;
  void OnReleased() override;
  void OnCtrl() override;
  void OnDraw() override;
  // Size and list position from the texts and the list (once per request).
  virtual void FitToContent();
  // Added to the title plate's y.
  virtual float GetTitleExtra() { return 0.0f; }
  virtual float GetRowTextHeight();
  virtual void UpdateRowAnims();
  virtual void HandlePointer();
  // 1 when the wheel moved the cursor.
  virtual int32_t HandleWheel();

  // The list printing each row with its own element (not owned).
  void UseRowTexts(const zokxVector<kxUiFontApp*>& elements);
  void SetMessage(const char* text);
  void SetMessageById(const char* textId);
  void SetMessages(const char* textId, const char* secondTextId);
  void SetMessageOffset(float x, float y);
  void SetTitle(const char* text);
  void SetTitleById(const char* textId);
  // The message (a text id when byId) over "Yes" and "No" rows; the int is
  // not used.
  void SetYesNoMessage(const char* text, int32_t unused, int32_t byId);
  void SetTwoRows(const char* textId0, const char* textId1);
  void AddRow(const char* text, int32_t byId, int32_t clear);
  void SetRows(const kxUiSelectListAppRowSource* sources, int32_t count, int32_t byId, int32_t clear);
  // Value rows; the row parts of the row kind are made again.
  void SetItems(const kxUiSelectListAppItemSource* sources, int32_t count, int32_t byId, int32_t clear);
  void ClearRows();
  void SetRowKind(int32_t kind);
  // A list of a fixed width (0: as wide as its rows measure) whose value
  // rows print their labels in a column of labelWidth (shrunk to fit it)
  // left of their values, both columns in the middle of the list. A fixed
  // width sets the window's width in place of the row kind's.
  void SetListWidths(float listWidth, float labelWidth);
  // Pad, pointer and wheel on or off.
  void SetInputEnabled(int32_t flag);
  // Pointer, wheel and cursor bar only; the pad still moves the list.
  void SetPointerInputEnabled(int32_t flag) { inputEnabled = flag; }
  int32_t IsInputEnabled() const { return inputEnabled; }
  void SetCancelMask(uint32_t mask);
  void DisableCancel() { SetCancelMask(0); }
  void SetListInput(kxPadInput* reader);
  kxUiKeyHelpApp* GetKeyHelp();
  kxUiScrollBarApp* GetScrollBar();
  kxUiScrollBarApp* GetListScrollBar() const;
  kxUiScrollFontApp* GetDescription();
  void GetTitleCenter(zokxVector2* out) const;
  // (0, 3) outside Japanese, else (0, 0).
  static void GetTitleTextOffset(zokxVector2* out);
  static float GetCursorGap() { return 8.0f; }
  // The cursor bar's opacity at frame n: from 0.3 up to 1.0 and back over
  // 71 frames.
  static float CursorPulse(int32_t frame);

  // Option row parts.
  void SetSwatchVisible(int32_t slot, int32_t flag);
  void SetSwatchColor(int32_t slot, const float* rgba);
  void SetSwatchScale(int32_t slot, const zokxVector2& scale);
  void SetRowAnim(int32_t row, kxUiAnm* element);
  void SetBarRow(int32_t row, int32_t flag);

  kxUiSelectListApp* GetList() const { return list; }
  kxUiClump* GetCursor() const { return cursor; }
  kxUiClump* GetTitlePlate() const { return titlePlate; }
  const zokxString& GetTitle() const { return titleText; }

  kxUiSelectListApp* list = nullptr;
  kxUiKeyHelpApp* keyHelp = nullptr;
  kxUiScrollFontApp* description = nullptr;
  kxUiClump* cursor = nullptr;
  kxUiClump* titlePlate = nullptr;
  zokxVector<kxUiClump*> layouts;
  zokxVector<kxUiAnm*> bars;
  zokxVector<kxUiClump*> swatches;
  zokxVector<int32_t> swatchVisible;
  zokxVector<zokxVector4> swatchColour;
  zokxVector<zokxVector2> swatchScale;
  zokxVector<kxUiAnm*> rowAnims;
  zokxVector<int32_t> barRows;
  kxUiAnm* rightArrow = nullptr;
  kxUiAnm* leftArrow = nullptr;
  kxUiObjectList parts;
  // The texts above the list and on the title plate (the window's message
  // element prints them).
  zokxString messageText;
  zokxString secondMessageText;
  zokxString titleText;
  zokxVector2 messageOffset{0, 0};
  int32_t fitPending = 1;
  int32_t autoClose = 1;
  float cursorAlpha = 0.3f;
  int32_t cursorFrame = 0;
  zokxVector2 cursorOffset{0, 0};
  zokxVector2 listOffset{0, 0};
  int32_t inputEnabled = 1;
  int32_t lastValueIndex = 0;
  int32_t lastWindowRow = 0;
  int32_t rowKind = kPlainRows;
  float fixedListWidth = 0.0f;
  float labelColumnWidth = 0.0f;
  kxScreenInputManager* pointer = nullptr;

 protected:
  void OnOpeningEntered() override;
  void OnClosingEntered() override;

  void FitToContentTwoTexts();
  void PlaceMessage();
  void PlaceSecondMessage();
  // A message line in white, centred across the window, y below the top
  // margin; nothing for an empty line.
  void PrintMessageLine(const zokxString& line, float y);
  void LayoutTitle();
  void UpdateCursor();
  void PlaceScrollBar();
  // Row parts.
  void RebuildRowParts();
  // Empties the lists of row parts and their states (the parts themselves
  // belong to the parts list).
  void ClearRowPartLists();
  void PlaceRowLayouts();
  void UpdateArrows();
  void UpdateVolumeBars();
  void PrintVolumeLabels();
  void UpdateSwatches();
  void UpdateVisibility();

 private:
  void Init();
  // Fits with one message or two.
  void Fit(bool twoTexts);
  const RowKind* Kind() const { return rowKind >= 0 && rowKind < kRowKindCount ? &kRowKinds[rowKind] : nullptr; }
  // Open and not closing.
  bool IsShowing() const;
  // The translation of a node of an element's world matrix; false without
  // the node.
  static bool NodePosition(kxUiObject* element, const char* node, zokxVector3* out);
  // A node of a row layout, moved to the list's value column when the list
  // has a fixed width.
  bool ColumnNode(kxUiObject* element, const char* node, zokxVector3* out) const;
  // With a fixed list width: the value column's width (between the row
  // layout's arrows, at most what the label column leaves), the x where the
  // labels start and the x of the values' middle.
  float ValueColumnWidth() const;
  float LabelColumnX() const;
  float ValueColumnX() const;
  // The y offset of row decorations: the middle of the row's text line.
  float DecorationOffset() const;
  void MakeList(kxUiSelectListApp* made);
};

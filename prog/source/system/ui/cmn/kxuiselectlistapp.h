#pragma once
// The game's vertical menu list: a column of rows printed with one text
// element, a cursor moved with the pad, decide and cancel with the menu
// sounds (0 move, 1 decide, 2 cancel, 5 decide refused), optional value
// rows whose value is chosen with left and right (option settings, volume
// steps, colours), an optional scroll bar, an optional description line for
// the row under the cursor, and saved cursor states for nested menus.
//
// A list holds plain rows or value rows; when both exist, plain rows answer
// for the indices below their count. Texts are not copied: localized texts
// or the owner's strings, which must outlive the list.
//
// decided: -2 while choosing, -1 after a cancel, else the decided row. Once
// decided the list ignores input until an owner resets it (AddRow, SetRows,
// SetItems, SetYesNo, Clear); it keeps printing.

#include <cstdint>

#include "math/zokxvector.h"
#include "std/zokxdeque.h"
#include "std/zokxlist.h"
#include "std/zokxvector.h"
#include "ui/kxuiselect.h"

class kxUiFontApp;
class kxUiKeyHelpApp;
class kxUiObject;
class kxUiScrollBarApp;
class kxUiScrollFontApp;

// The arrow indicator some owners give a list (four arrows, say up, right,
// down and left): the list updates and draws it and flashes the arrows of a
// cursor move. Owners derive from it for their own arrows' behaviour.
class kxUiSelectListArrows : public zokxStlAllocator {
 public:
  static constexpr int32_t kRecordCount = 4;
  struct Record {
    float timer = 0.0f;
    kxUiObject* first = nullptr;
    kxUiObject* second = nullptr;
    int32_t state = 0;
  };

  kxUiSelectListArrows() = default;
  // Deletes the records (not their elements).
  ~kxUiSelectListArrows() override;
  kxUiSelectListArrows(const kxUiSelectListArrows&) = delete;
  kxUiSelectListArrows& operator=(const kxUiSelectListArrows&) = delete;

  virtual void Ctrl() {}
  virtual void Draw() {}
  // For each record whose bit is set in mask: the timer back to 360, its
  // first element (the second without one) shown by its visible flag alone,
  // state 0; with `hold` the state becomes 1.
  void Flash(uint32_t mask, int32_t hold);

  Record* records[kRecordCount] = {nullptr, nullptr, nullptr, nullptr};
};

// Row sources given by owners.
struct kxUiSelectListAppRowSource {
  const char* text;
  const char* description;  // null: none
  int32_t id;
};
struct kxUiSelectListAppValueSource {
  const char* text;
  int32_t id;
};
struct kxUiSelectListAppItemSource {
  static constexpr int32_t kMaxValues = 30;
  const char* label;
  const char* description;
  int32_t valueCount;
  kxUiSelectListAppValueSource values[kMaxValues];
};

class kxUiSelectListApp : public kxUiSelectCursor {
 public:
  static constexpr int32_t kMaxValues = kxUiSelectListAppItemSource::kMaxValues;
  static constexpr int32_t kNothing = -2, kCancelled = -1;
  // flags
  static constexpr uint32_t kDecide = 1, kCancel = 2, kColoring = 4, kMove = 8, kPointerDecide = 16;
  static constexpr uint32_t kDefaultFlags = 31;
  // Menu sounds.
  static constexpr int32_t kSoundMove = 0, kSoundDecide = 1, kSoundCancel = 2, kSoundRefused = 5;
  static constexpr int32_t kOwnTextLayer = 5;

  struct Row {
    const char* text = nullptr;
    const char* description = nullptr;
    int32_t id = -2;
    const float* colour = nullptr;  // four floats; null: the normal colour
    int32_t enabled = 1;
  };
  struct Value {
    const char* text = nullptr;
    int32_t id = -2;
    int32_t dimmed = 0;
  };
  struct Item {
    const char* label = nullptr;
    const char* description = nullptr;
    int32_t noValues = 0;
    int32_t enabled = 1;
    int32_t decideLocked = 0;
    int32_t valueLocked = 0;
    Value values[kMaxValues];
  };
  struct Fit {
    int32_t mode = 0;
    float width = 0.0f;
  };
  struct SavedCursor {
    int32_t cursor, itemCount, windowRow, visibleRows, value;
  };

  kxUiSelectListApp();
  // Release.
  ~kxUiSelectListApp() override;

  virtual void Ctrl();
  virtual void Draw();
  // Clears the rows first when asked; the row's text through kxGetText
  // when byId.
  virtual void AddRow(const char* text, int32_t byId, int32_t clear);
  virtual void SetDepth(float z);
  // The widest plain row and the rows' height; with countVisible the
  // visible rows (or fewer rows) at the drawn pitch. The last gap is not
  // counted.
  virtual void Measure(zokxVector2* out, int32_t countVisible);
  virtual void PrintRows();

  // An outside text element (not owned), or null for an own one; either way
  // a first row position (0, 0) is added.
  void SetTextElement(kxUiFontApp* element);
  void SetRows(const kxUiSelectListAppRowSource* sources, int32_t count, int32_t byId, int32_t clear);
  void SetItems(const kxUiSelectListAppItemSource* sources, int32_t count, int32_t byId, int32_t clear);
  void SetItem(int32_t index, const kxUiSelectListAppItemSource& source, int32_t byId);
  void SetYesNo();
  void SetTwoRows(const char* textId0, const char* textId1);
  // Rows emptied, cursor, window row and value 0; the count is kept.
  void ClearRows();
  void Clear();
  // Everything owned goes, then Clear; the value rows are emptied.
  void Release();

  void SetRowEnabled(int32_t row, int32_t flag);
  int32_t IsRowEnabled(int32_t row) const;
  void SetRowColors(const float* const* colours, int32_t count);
  void SetDecideLocked(int32_t row, int32_t flag);
  void SetValueLocked(int32_t row, int32_t flag);
  int32_t IsValueLocked(int32_t row) const;
  void SetValueText(int32_t row, int32_t index, const char* text, int32_t byId);
  void SetValueId(int32_t row, int32_t index, int32_t id);
  int32_t GetValueId(int32_t row, int32_t index) const;
  void SetValueDimmed(int32_t row, int32_t index, int32_t flag);
  // 1 when decide presses on the row are not decisions.
  int32_t IsValueRefused(int32_t row) const;
  int32_t GetValueIndex(int32_t row) const;
  int32_t GetValueCount(int32_t row) const;
  int32_t GetSelectedValueId(int32_t row) const;
  int32_t GetCursorValueIndex() const;
  int32_t GetCursorValueCount() const;
  int32_t GetValueDirection(int32_t row) const;
  int32_t GetCursorValueDirection() const { return GetValueDirection(cursor); }
  void SetValueIndex(int32_t row, int32_t index);
  void SelectValueById(int32_t row, int32_t id);
  void SetValueDirection(int32_t row, int32_t dir);
  kxUiSelectCursor* GetValueCursor(int32_t row);
  const kxUiSelectCursor* GetValueCursor(int32_t row) const;
  void SetValueInput(kxPadInput* reader);
  // One value step on the row as if left (or right) was pressed.
  void StepValue(int32_t row, int32_t left);
  // A pointer over `row`: decides the cursor row on a click (flags bits 0
  // and 4), else moves the cursor there.
  void PointerSelect(int32_t row, int32_t clicked);

  void SetFirstPosition(float x, float y);
  void SetLabelOffset(float x, float y) { labelOffset = zokxVector2(x, y); }
  void SetValueOffset(float x, float y) { valueOffset = zokxVector2(x, y); }
  void SetTextAnchor(int32_t anchor);
  void SetTextColor(uint32_t rgba);

  // The row's position among the visible rows, at the middle of its text
  // line; (0, 0) when the row is not visible.
  void GetRowPosition(zokxVector2* out, int32_t row) const;
  float GetRowPitch() const;
  float GetRowTextOffset() const;
  void CollectPlainRowPositions(zokxVector<zokxVector2>* out) const;
  void CollectRowPositions(zokxVector<zokxVector2>* out) const;

  kxUiScrollBarApp* GetScrollBar(int32_t layer);
  void DeleteScrollBar();
  kxUiScrollFontApp* GetDescription();
  void DeleteDescription();
  void RefreshDescription(int32_t row);

  void PushCursor();
  void PopCursor();

  int32_t GetPlainRowCount() const { return static_cast<int32_t>(rows.size()); }
  int32_t GetItemRowCount() const { return static_cast<int32_t>(items.size()); }
  const Row* GetRow(int32_t row) const;
  const Item* GetItem(int32_t row) const;
  kxUiFontApp* GetTextElement() const { return text; }

  float spacing = 0.0f;
  float pitch = 0.0f;
  zokxDeque<Row> rows;
  zokxVector<zokxVector2> positions;
  zokxVector<kxUiObject*> nodes;
  zokxVector2 cursorPos{0, 0};
  kxUiFontApp* text = nullptr;
  kxUiSelectListArrows* arrows = nullptr;  // owned
  kxUiScrollBarApp* scrollBar = nullptr;
  kxUiScrollFontApp* description = nullptr;
  int32_t ownsDescription = 0;
  int32_t visible = 1;
  int32_t ownsText = 0;
  int32_t updateDescription = 1;
  int32_t positionMode = 0;
  uint32_t flags = kDefaultFlags;
  int32_t decided = kNothing;
  uint32_t cancelMask;
  SavedCursor scrollSnapshot{0, 0, 0, 0, 0};
  int32_t deciderPad = -1;
  int32_t keyHelpDecideRow = -1;
  int32_t fixedHeight = 0;
  zokxList<SavedCursor> savedCursors;
  kxUiKeyHelpApp* keyHelp = nullptr;
  Fit labelFit;
  Fit valueFit;
  zokxDeque<Item> items;
  zokxDeque<kxUiSelectCursor> valueCursors;
  zokxVector2 labelOffset{0, 0};
  zokxVector2 valueOffset{0, 0};

 protected:
  // The row's x and y by the position mode for visible row k; false when
  // that mode has no place for it.
  bool RowPlace(int32_t k, zokxVector2* out) const;
  // The dimmed form of the text element's current colour.
  void ApplyDimmed();
  void ApplyNormal();
  int32_t CanPrint() const;
  void PrintValueRows();
  void HandleInput();

 private:
  SavedCursor CurrentCursor() const { return {cursor, itemCount, windowRow, visibleRows, value}; }
  void RefreshScrollBar();
  void ResetValueCursor(kxUiSelectCursor& vc, int32_t count);
  void FillItem(Item& item, const kxUiSelectListAppItemSource& source, int32_t byId);
  void AppendRow(const char* textIn, const char* descriptionIn, int32_t id);
  void PlaySound(int32_t id);
};

// The list printing each plain row with its own text element (not owned;
// the main element where the vector has none).
class kxUiSelectListAppRowTexts : public kxUiSelectListApp {
 public:
  kxUiSelectListAppRowTexts() = default;
  ~kxUiSelectListAppRowTexts() override = default;

  void Ctrl() override;
  void Draw() override;
  void PrintRows() override;

  zokxVector<kxUiFontApp*> rowTexts;
};

#pragma once
// The framework's choice dialog: a framed window holding a title and a
// select list, optionally a key-help bar, a help line and a scroll bar. It
// sizes itself to the title and the rows, opens and closes with the
// window's animations and closes itself once the user decided or
// cancelled; the owner then reads the list's result (-1 cancelled, else the
// row; with SetYesNo 0 is yes and 1 no).

#include <cstdint>

#include "std/zokxstring.h"
#include "ui/kxuiframewindow.h"
#include "ui/kxuiselectlist.h"

class kxUiKeyHelp;
class kxUiScrollBar;
class kxUiScrollFont;

class kxUiSelectWindow : public kxUiFrameWindow {
 public:
  // Title block: the gap below a title, and the block without one.
  static constexpr float kTitleGap = 45.0f, kNoTitleBlock = 6.0f;
  static constexpr float kScrollBarRoom = 24.0f;

  kxUiSelectWindow();
  kxUiSelectWindow(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                   int32_t drawPriority, uint32_t drawMask);
  ~kxUiSelectWindow() override;

  void Release() override;
  // The list, drawing its rows with the window's text element.
  void CreateContent() override;
  void CtrlContent() override;
  void DrawContent() override;
  void GetClassName(char* buffer, uint32_t size) const override;

  // Item setters of the list; each re-sizes the window when it next opens
  // and, with clear, empties the title.
  void SetItems(const char* const* strings, int32_t count, bool localize, bool clear);
  void AddItem(const char* text, bool localize, bool clear);
  void AddItemWithHelp(const char* text, const char* helpText, bool localize, bool clear);
  void SetItemRecords(const kxUiSelectListRecord* records, int32_t count, bool clear);
  // The root's "titleId" becomes the title; then the list's items.
  bool SetItemsFromXml(const char* xml, bool clear);
  void SetYesNo(const char* titleId, int32_t ignored, bool defaultNo);
  void ClearItems(bool showAll);
  void SetTitleById(const char* textId);
  void SetTitle(const char* newTitle);
  void Open(bool resetCursor);
  void DisableCancel();
  // Made and set up on the first call.
  kxUiKeyHelp* CreateKeyHelp();
  kxUiKeyHelp* GetKeyHelp() const { return keyHelp; }
  kxUiScrollFont* CreateListHelp();
  kxUiScrollFont* GetListHelp() const;
  kxUiScrollBar* CreateListScrollBar();
  kxUiScrollBar* GetListScrollBar() const;
  // relative: x and y from the window's top-left corner.
  void SetScrollBarPosition(float x, float y, float z, bool relative);
  void PlaceScrollBar();
  void DrawTitle();
  void UpdateDepths();
  // Wraps the element's text at 0.9 x the screen width.
  static void SetTextWrap(kxUiFont* element);
  // Sizes the window to the title and the rows.
  void Layout();
  int32_t GetResult() const { return list != nullptr ? list->result : kxUiSelectList::kChoosing; }

  kxUiSelectList* list = nullptr;
  kxUiKeyHelp* keyHelp = nullptr;
  zokxString title;
  int32_t layoutDirty = 1;
  int32_t closeOnResult = 1;

 protected:
  void EnterOpening() override;
  void EnterClosing() override;

 private:
  void ClearTitle(bool clear) {
    if (clear) title.clear();
  }
};

#pragma once
// The common base of the option setting pages: a full screen with one list
// of option rows (a title and a value chosen among fixed choices per row), a
// help line for the row under the cursor, a key-help bar, a return to the
// default values guarded by a yes/no question, a third window for pages
// that ask something of their own, and the data-analysis agreement screen.
//
// A setting scene makes the page, sets its flags, calls Reset (the page's
// set-up), opens it (RequestOpenClose(kRequestOpen)), waits until IsClosed
// and deletes it. The page reads its values when it is set up and writes
// them back (StoreValues) when it closes accepted; writing the save file is
// the scene's business.
//
// Option states: 0 browse, 1 leaving the list for the default question, 2
// the question shown, 3 agreement requested, 4 its files loading, 5 the
// agreement screen shown, 6 finished (closing or closed).

#include <cstdint>

#include "std/zokxvector.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/kxuicmnbase.h"

class kxUiAgreementData;
class kxUiSelectWindowApp;

// A row of a page's constant table and one of its choices: the select
// list's value-row records (title and help text ids, up to 30 choices of
// {text id, value}; a choice without text is a gauge step).
using kxOptionItem = kxUiSelectListAppItemSource;
using kxOptionChoice = kxUiSelectListAppValueSource;

// A gauge row: `count` choices without text, values 0 to count - 1.
constexpr kxOptionItem kxMakeOptionGauge(const char* title, const char* help, int32_t count) {
  kxOptionItem item{};
  item.label = title;
  item.description = help;
  item.valueCount = count;
  for (int32_t v = 0; v < count && v < kxOptionItem::kMaxValues; ++v) item.values[v] = {nullptr, v};
  return item;
}
// A row of up to four named choices (unused ones have a null text).
constexpr kxOptionItem kxMakeOptionChoices(const char* title, const char* help, int32_t count,
                                           const kxOptionChoice (&choices)[4]) {
  kxOptionItem item{};
  item.label = title;
  item.description = help;
  item.valueCount = count;
  for (int32_t v = 0; v < count && v < 4; ++v) item.values[v] = choices[v];
  return item;
}

class kxUiOptionSetting : public kxUiCmnBase {
 public:
  enum OptionState : int32_t {
    kBrowse = 0,
    kLeaveForDefault = 1,
    kConfirmDefault = 2,
    kAgreementRequest = 3,
    kAgreementLoad = 4,
    kAgreementShow = 5,
    kFinished = 6,
  };
  // The windows' tasks and the mask that lets the pause's block through.
  static constexpr const char* kWindowCtrlTask = "kxUiOptionSetting::Ctrl";
  static constexpr const char* kWindowDrawTask = "kxUiOptionSetting::Draw";
  static constexpr uint32_t kWindowTaskMask = 0xfffdfff4u;
  static constexpr const char* kFile = "data/ui/option/option.tgbin";
  static constexpr const char* kBackgroundNode = "option_bg_black00_in";
  static constexpr const char* kAgreementClass = "kxUiAgreementData";
  // The pressed-action bit of the return-to-default command (the key-help
  // entry "cmn_default" sits on the same button).
  static constexpr uint32_t kDefaultAction = 8;
  // Key-help presets: "MSG_Confirm", "MSG_Back", "cmn_default".
  static constexpr int32_t kPresetConfirm = 0, kPresetBack = 6, kPresetDefault = 9;
  // The list's decision values.
  static constexpr int32_t kNoDecision = kxUiSelectListApp::kNothing, kBack = kxUiSelectListApp::kCancelled;

  // All flags 0, no windows.
  kxUiOptionSetting(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                    int32_t drawPriority, uint32_t drawMask);
  // ReleaseAll, then the item id list.
  ~kxUiOptionSetting() override;

  // kxUiCmnBase::Ctrl (open and close phases, elements), then one step of
  // the option states.
  void Ctrl() override;
  // The base's set-up: the common screen's reset, the three windows, the
  // background part (only in game mode 11), interactive 1. Pages override
  // it with their own set-up and call it first.
  void ResetState() override;
  // What the setting scenes call before opening the page.
  void Reset() { ResetState(); }
  // Elements, the three windows, the agreement screen and its UI files.
  void ReleaseAll() override;

  // The return-to-default command while browsing: the default action
  // pressed or clicked on the item window's bar closes the item window and
  // asks once it has closed. True when it started.
  bool CheckDefaultKey();
  // One frame of the return-to-default question.
  virtual void UpdateConfirm();
  // Shows the question `textId` in the confirm window.
  virtual void OpenConfirm(const char* textId);
  // The stored values (false) or the defaults (true) into the rows.
  virtual void LoadValues(bool toDefault) { (void)toDefault; }
  // The rows' values to where the page keeps them.
  virtual void StoreValues() {}

  kxUiSelectWindowApp* GetItemWindow() const { return itemWindow_; }
  kxUiSelectWindowApp* GetConfirmWindow() const { return confirmWindow_; }
  kxUiSelectWindowApp* GetAttentionWindow() const { return attentionWindow_; }
  kxUiAgreementData* GetAgreement() const { return agreement_; }
  kxUiSelectListApp* GetItemList() const;
  int32_t GetOptionState() const { return optionState_; }
  bool IsInteractive() const { return interactive_ != 0; }
  bool IsAccepted() const { return accepted_ != 0; }
  const zokxVector<int32_t>& GetItemIds() const { return itemIds_; }
  // The background part, null outside game mode 11.
  kxUiObject* GetBackground() const { return GetPart(0); }

 protected:
  void OnOpening() override;
  void OnClosed() override;

  // The common part of every page's set-up after the base's: title, row
  // layout, rows (texts looked up when byId), the back action, reopening and
  // the key-help presets.
  void SetUpItemWindow(const char* titleId, int32_t rowKind, const kxOptionItem* items, int32_t count, int32_t byId);
  // The list's decision, kNoDecision without an item window.
  int32_t GetDecision() const;
  // Row `row`'s value cursor (-1 when missing) and its chosen value.
  int32_t GetRowCursor(int32_t row) const;
  int32_t GetRowValue(int32_t row) const;
  void SetRowCursor(int32_t row, int32_t index);
  void SetRowCursorByValue(int32_t row, int32_t value);
  // Closes the page as a cancel press of the common screen does.
  void ClosePage();
  // The row index of an item id, -1 when the page does not list it.
  int32_t RowOf(int32_t itemId) const;

  int32_t optionState_ = kBrowse;
  zokxVector<int32_t> itemIds_;
  kxUiSelectWindowApp* itemWindow_ = nullptr;
  kxUiSelectWindowApp* confirmWindow_ = nullptr;
  kxUiSelectWindowApp* attentionWindow_ = nullptr;
  int32_t interactive_ = 0;
  int32_t accepted_ = 0;
  kxUiAgreementData* agreement_ = nullptr;
  int32_t keepOpen_ = 0;

 private:
  void DeleteWindows();
  void StepOptionState();
};

#pragma once
// The character customisation screen: a character's four taunt and four
// victory slots (pose, line and lettering each) edited in a working copy of
// every character's record, chosen from the five lists of the character's
// cards. The screen switches characters (the shoulder buttons or the
// character window), resets the current item to its default after a
// question, and hands a slot to the preview scene (result 35).
//
// States: 0 top menu (taunt or victory row), 1 taunt slot, 2 taunt item row
// (line, pose, lettering), 3 to 5 the taunt lists, 6 victory slot, 7
// victory item row, 8 to 10 the victory lists, 11 the character window.
// Every cursor moves on the repeat mask, stops at an end while held and
// wraps only on a fresh press.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mode/customize/kxcustomizelists.h"
#include "mode/customize/kxcustomizeslots.h"
#include "system/ui/kxuicmnbase.h"

class kxFileLoadListForUi;
class kxUiAnm;
class kxUiDialogApp;
class kxUiScrollBarApp;
class kxUiScrollFontApp;
class kxUiSelectWindowApp;

class kxUiCustomize : public kxUiCmnBase {
 public:
  enum ScreenState : int32_t {
    kTop = 0,
    kTauntSlot = 1,
    kTauntItem = 2,
    kTauntLine = 3,
    kTauntPose = 4,
    kTauntEffect = 5,
    kVictorySlot = 6,
    kVictoryItem = 7,
    kVictoryLine = 8,
    kVictoryPose = 9,
    kVictoryEffect = 10,
    kCharaWindow = 11,
  };
  enum ItemRow : int32_t { kLineRow = 0, kPoseRow = 1, kEffectRow = 2 };
  enum QuestionKind : int32_t { kNoQuestion = 0, kResetQuestion = 1, kResetNotice = 2 };
  static constexpr int32_t kElementCount = 75;
  static constexpr int32_t kTextCount = 16;
  static constexpr int32_t kVisibleRows = 7;
  static constexpr int32_t kMedalPlaces = 5;
  static constexpr int32_t kPreviewScene = 35;
  static constexpr int32_t kBlinkFrames = 71;
  static constexpr uint32_t kUpBit = 0x10u, kRightBit = 0x20u, kDownBit = 0x40u, kLeftBit = 0x80u;
  static constexpr uint32_t kResetBit = 0x8u, kPrevCharaBit = 0x400u, kNextCharaBit = 0x800u;
  static constexpr uint32_t kPreviewBit = 0x1000u, kCharaListBit = 0x8000u;
  // Items of cards not owned: a light grey that still reads at 4.5 : 1 on
  // the dark row bars and on the row cursor, as white does.
  static constexpr uint32_t kGrey = 0xBCBCBCFFu, kWhite = 0xFFFFFFFFu;
  // Elements the screen drives by number.
  enum Element : int32_t {
    kTitleIn = 0,
    kTopName = 2,
    kKeyL = 3,
    kKeyR = 4,
    kArrowL = 5,
    kArrowR = 6,
    kTopWindows = 7,
    kListFrame = 42,
    kTextWindow = 43,
    kTextCursor0 = 44,
    kTextBar0 = 51,
    kMedalWindow = 58,
    kMedal0 = 59,
    kMedalBar = 64,
    kMedalCursor0 = 65,
    kMedalOff0 = 70,
  };

  kxUiCustomize();
  ~kxUiCustomize() override;

  // The frame counter, the base step, the key icons and the cursor blink.
  void Ctrl() override;
  void Draw() override;
  // First opening: the state and cursors from the start, the elements and
  // texts, the lists of the selected character and the working copy from
  // the save data.
  void Open();
  // Back from the preview: the character from the selection, the lists
  // rebuilt and the list window of the state shown again with its cursor.
  void Resume();
  // The texts, windows and files go; the working copy with them.
  void Release();

  // Any record of the working copy differs from the save data's.
  bool IsModified() const;
  // The placement edited in the preview into its slot (unless the
  // lettering list waits on another item than the slot's).
  void CommitPreviewEdit();
  // The changed records into the save data, one report each.
  void WriteBack();

  // Fills the selection for the slot (or the list item) under the cursor
  // and closes the screen with result 35.
  void StartPreview();
  // The placement being previewed back to its lettering's default, with
  // the reset sound.
  void ResetPreviewPlacement();
  // The name the reset question shows for the current state and row.
  std::string GetCurrentItemName() const;
  void ResetCurrentToDefault();

  int32_t GetScreenState() const { return state_; }
  int32_t GetTopRow() const { return topRow_; }
  int32_t GetSlot(bool taunt) const { return taunt ? tauntSlot_ : victorySlot_; }
  int32_t GetItemRow(bool taunt) const { return taunt ? tauntItem_ : victoryItem_; }
  int32_t GetCharaIndex() const { return charaIndex_; }
  int32_t GetCharaId() const;
  int32_t GetListSize() const { return listSize_; }
  int32_t GetListTop() const { return listTop_; }
  int32_t GetListCursor() const { return listCursor_; }
  const std::vector<kxCustomizeListItem>* GetCurrentList() const { return currentList_; }
  const kxCustomizeLists& GetLists() const { return lists_; }
  kxCustomizeWorkingCopy* GetWorkingCopy() const { return records_.get(); }
  const kxCustomizePreviewEdit& GetPreviewEdit() const { return previewEdit_; }
  kxCustomizePreviewEdit& PreviewEdit() { return previewEdit_; }
  int32_t GetQuestionKind() const { return questionKind_; }
  kxUiSelectWindowApp* GetQuestionWindow() const { return questionWindow_; }
  kxUiDialogApp* GetNotice() const { return notice_; }
  kxUiSelectWindowApp* GetCharaWindow() const { return charaWindow_; }
  bool IsLoading() const { return loading_; }
  // What text object `index` shows and in which colour.
  const std::string& GetShownText(int32_t index) const { return shownText_[index]; }
  uint32_t GetShownColour(int32_t index) const { return shownColour_[index]; }
  bool IsTextScrolling(int32_t index) const { return scrolling_[index]; }
  bool IsElementShown(int32_t index) const;
  // The list window's scroll bar.
  const kxUiScrollBarApp* GetScrollBar() const { return scrollBar_; }
  kxUiScrollFontApp* GetTextObject(int32_t index) const { return texts_[index]; }
  // The first load of the character's files has not ended yet.
  bool IsFirstLoadPending() const { return firstLoad_; }
  // The large picture of the medal under the cursor and its part name.
  bool IsMedalPictureShown() const { return medalImageShown_; }
  const std::string& GetMedalPictureNode() const { return medalImageNode_; }

 protected:
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;

 private:
  bool IsTauntState() const { return state_ >= kTop && state_ <= kTauntEffect; }
  bool TauntSide() const;
  bool IsListState() const;
  bool IsMedalState() const { return state_ == kTauntPose || state_ == kVictoryPose; }
  // One cursor step over `count` entries by the directions `back` and
  // `forward`: true when the cursor moved (sound 0 played).
  bool MoveCursor(int32_t* cursor, int32_t count, uint32_t pressed, uint32_t repeat, uint32_t back, uint32_t forward);
  void Element(int32_t index, bool shown);
  void PlayElement(int32_t index, float speed);

  void RebuildLists();
  bool WaitLoading();
  void SwitchChara(int32_t delta, int32_t element);
  void RefreshSlotTexts();
  // Scroll widths, the lettering's raised line and the text styles.
  void LayOutTexts();
  void PlaceScrollBar();
  void SetText(int32_t index, const std::string& text, uint32_t colour = kWhite);

  // The list of an item row, null for an empty one.
  std::vector<kxCustomizeListItem>* ListOfRow(bool taunt, int32_t row);
  // Opens the row's list: false (sound 5) when it is empty.
  bool OpenList(bool taunt, int32_t row, bool enterState);
  // The text list and medal windows hidden.
  void HideListWindow();
  // Hidden, their texts emptied and no current list.
  void ClearListWindow();
  void ShowListRows();
  void ShowMedalPicture();
  const kxCustomizeListItem* ItemUnderCursor() const;
  void DecideItem();

  void RunState(uint32_t pressed, uint32_t repeat, bool decide, bool cancel);
  // Highlights, cursors, list bars and the title of the state.
  void UpdateDisplay();
  // The common menu's key help: confirm and cancel while the reset question
  // is open, preset 7 while its notice is, else confirm and back with the
  // character and reset keys.
  void UpdateKeyHelp();
  void BuildKeyHelp(bool withScreenKeys);
  void TopState(uint32_t pressed, uint32_t repeat, bool decide, bool cancel);
  void SlotState(uint32_t pressed, uint32_t repeat, bool decide, bool cancel);
  void ItemState(uint32_t pressed, uint32_t repeat, bool decide, bool cancel);
  void ListState(uint32_t pressed, uint32_t repeat, bool decide, bool cancel);
  void CharaWindowState();

  void OpenQuestion(int32_t kind);
  void TakeQuestion();
  void DeleteQuestion();
  void DeleteCharaWindow();
  void CloseScreen(int32_t result);

  int32_t state_ = kTop;
  int32_t savedState_ = kTop;
  int32_t topRow_ = 0;
  int32_t tauntSlot_ = 0;
  int32_t victorySlot_ = 0;
  int32_t tauntItem_ = 0;
  int32_t victoryItem_ = 0;
  std::unique_ptr<kxCustomizeWorkingCopy> records_;
  int32_t charaIndex_ = 0;
  int32_t charaCount_ = 0;
  kxUiSelectWindowApp* charaWindow_ = nullptr;
  bool firstLoad_ = true;
  // The elements' visibility kept while the first load hides them all.
  bool shownBeforeLoad_[kElementCount] = {};
  kxUiScrollBarApp* scrollBar_ = nullptr;
  int32_t frameCounter_ = 0;
  kxUiSelectWindowApp* questionWindow_ = nullptr;
  kxUiDialogApp* notice_ = nullptr;
  int32_t questionKind_ = kNoQuestion;
  bool loading_ = false;
  kxFileLoadListForUi* fileList_ = nullptr;
  kxFileLoadListForUi* medalFileList_ = nullptr;
  int32_t listSize_ = 0;
  int32_t listVisibleRows_ = 0;
  int32_t listTop_ = 0;
  int32_t listCursor_ = 0;
  kxUiScrollFontApp* texts_[kTextCount] = {};
  std::string shownText_[kTextCount];
  uint32_t shownColour_[kTextCount] = {};
  bool scrolling_[kTextCount] = {};
  // The text has been moved up for its language.
  bool raised_[kTextCount] = {};
  kxCustomizeLists lists_;
  std::vector<kxCustomizeListItem>* currentList_ = nullptr;
  std::vector<kxCustomizeListItem>* previousList_ = nullptr;
  kxCustomizePreviewEdit previewEdit_;
  kxUiAnm* medalImage_ = nullptr;
  bool medalImageShown_ = false;
  std::string medalImageNode_;
};

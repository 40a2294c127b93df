#pragma once
// The card shop screen: first the customisation character window, then up
// to 24 medals of that character's items in a grid of 6 x 4, a panel for
// the medal under the cursor (picture, name, description, price or state),
// the owned gold and the key help. LB/RB (or a click on their icons) change
// character, decide buys after a yes/no window, the detail button lists what
// the item holds, the character button opens the window again, and cancel
// goes back to the character window, whose cancel leaves the screen.
//
// Screen states: 1-4 as the common base, 5 closed, 7 the character window
// and 8 leaving.

#include <cstdint>
#include <string>

#include "mode/customcard/kxcustomcardshop.h"
#include "mode/story/kxuiobjectbaseforstory.h"
#include "system/ui/cmn/kxuilistpointer.h"
#include "system/ui/kxuicmnbase.h"
#include "ui/kxfileloadlistforui.h"

class kxUiMedal;
class kxUiObject;
class kxUiScrollFontApp;
class kxUiSelectWindowApp;
class kxUiXoWindow;
struct kxCustomCardItem;

class kxUiCardList : public kxUiCmnBase {
 public:
  static constexpr const char* kLoaderName = "kxUiCardList";
  static constexpr const char* kFile = "data/ui/customize/customize.tgbin";
  static constexpr const char* kTextFile = "data/ui/customize/LANG/customize_txt.tgbin";
  static constexpr const char* kPictureFormat = "data/ui/customize/img_medal/customize_image_%s.tgbin";
  static constexpr const char* kCostumeFormat = "data/ui/customize/img_costume/medal_img_costume_%s%s.tgbin";
  static constexpr const char* kPointerLayout = "kxUiCardList";
  enum ScreenState : int32_t { kCharaWindow = 7, kLeaving = 8 };
  enum SubMode : int32_t { kGrid = 0, kCharaSelect = 1, kDetail = 2, kPurchase = 3 };
  enum Text : int32_t { kCharaName = 0, kListTitle = 1, kItemName = 2, kDescription = 3, kState = 4, kTextCount = 5 };
  static constexpr uint32_t kDetailBit = 0x1000, kCharaBit = 0x8000, kSkipBit = 0x08;
  static constexpr uint32_t kRepeatLb = 0x400, kRepeatRb = 0x800;
  static constexpr uint32_t kLeaveGuideKey = 1107324536u;
  static constexpr int32_t kGuideDuelMode = 12;

  kxUiCardList();
  // The session's current character becomes `charaIndex` (its changed
  // flag cleared), then everything goes.
  ~kxUiCardList() override;

  // The base reset, the character list's count and current index, the
  // layout and texts, then the character window (state 7).
  void Reset();
  void ReleaseAll() override;
  void Ctrl() override;
  void Draw() override;
  void RequestOpenClose(int32_t kind) override;
  void UpdateState() override;

  // The medals of the current character again, the cursor kept inside.
  void RebuildMedals();
  // The panel of the medal under the cursor.
  void RefreshPanel();
  // State and price of a medal slot (a slot without an item costs 100000).
  kxCardListMedalState GetMedalState(int32_t slot) const;
  bool CanBuy(int32_t slot) const { return GetMedalState(slot).canBuy; }
  // A move of the cursor from `from`: the old medal's NEW mark goes; on a
  // change the cursor sound, the cursor frame and the panel.
  void HandleCursorMove(int32_t from);

  kxUiMedal* GetMedal(int32_t slot) const { return slot >= 0 && slot < kCardListMedals ? medals[slot] : nullptr; }
  const std::string& GetText(int32_t text) const { return texts_[text]; }
  const std::string& GetMessage() const { return message_; }
  const std::string& GetPicture() const { return picture_; }
  const std::string& GetHelpText() const { return help_; }
  kxUiXoWindow* GetGoldWindow() const { return goldWindow_; }
  kxUiSelectWindowApp* GetSubWindow() const { return subWindow; }
  kxUiSelectWindowApp* GetConfirmWindow() const { return confirmWindow; }
  int32_t GetScreenState() const { return state; }
  bool IsLoading() const { return loading; }
  const kxFileLoadListForUi& GetPictureFiles() const { return pictureFiles_; }
  // The LB (0) and RB (1) key icons.
  kxUiObject* GetKeyIcon(int32_t side) const { return keys_.GetPart(side); }

  int32_t charaIndex = 0;
  int32_t charaCount = 0;
  bool charaWrap = true;
  int32_t charaId = 0;
  kxUiMedal* medals[kCardListMedals] = {};
  int32_t medalCount = 0;
  kxCardListCursor grid;
  bool cursorWrap = false;
  int32_t subMode = kGrid;
  bool subWindowActive = false;
  kxUiSelectWindowApp* subWindow = nullptr;
  kxUiSelectWindowApp* confirmWindow = nullptr;
  bool loading = false;
  int32_t openAfterLoad = 0;
  bool firstLoad = true;
  bool firstOpen = false;
  bool skipHelpOnce = true;
  char pictureFile[128] = {};

 protected:
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;

 private:
  void BuildLayout();
  void BuildTexts();
  void SetText(int32_t text, const std::string& value);
  void RunCharaWindow();
  void RunLeaving();
  void OpenCharaWindow();
  void DeleteSubWindow();
  void LoadPictures(int32_t afterLoad);
  void RefreshChara();
  void MoveCursorFrame();
  void ShowPicture(const char* file, const std::string& node);
  void KeyHelpForGrid();
  void KeyHelpForSubWindow();
  void OpenDetailWindow();
  void OpenPurchaseWindow();
  void RunPurchase();
  void ChangeChara(int32_t step);
  const kxCustomCardItem* ItemAt(int32_t slot) const;

  kxUiObjectBaseForStory frame_;
  kxUiObjectBaseForStory keys_;
  kxUiObjectBaseForStory windows_;
  kxUiObjectBaseForStory cursorFrame_;
  kxUiObjectBaseForStory medalGroup_;
  kxUiObjectBaseForStory gauge_;
  kxUiObjectBaseForStory pictureGroup_;
  kxUiXoWindow* goldWindow_ = nullptr;
  kxUiScrollFontApp* fonts_[kTextCount] = {};
  kxUiScrollFontApp* messageFont_ = nullptr;
  kxUiListPointer* pointer_ = nullptr;
  kxUiListPointer::IndexRecord pointerIndex_;
  kxUiListPointer::IndexRecord pointerRow_;
  kxFileLoadListForUi pictureFiles_;
  std::string texts_[kTextCount];
  std::string message_;
  std::string picture_;
  std::string help_;
};

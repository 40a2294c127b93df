#pragma once
// The mode select's screen: eight mode bars over the common menu, the help
// text of the entry under the cursor in the common menu's help line, an
// animated character, the arcade bonus icon and, while online missions run,
// their banner. On the first display after the scene was made it shows the
// queued messages and notices (new characters, new dictionary entries) and
// then saves once. Choosing an entry prepares the duel parameters of its
// mode and leaves the entry's scene id as the result; cancel leaves 0, as
// does a confirmed quit (with the quit flag set).

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "system/ui/kxuicmnbase.h"

class kxUiAnm;
class kxUiDialogApp;
class kxUiRewardNoticeWindow;
class kxUiSelectWindowApp;
class kxUiSprite;

// One queued notice: icon kind -1 none (strings[0] the text), 100 a
// character (strings[1] its code), other kinds a reward icon frame
// (strings[1] the item name under it).
struct kxModeSelectNotice {
  int32_t iconKind = -1;
  std::vector<std::string> strings;
};

class kxUiModeSelect : public kxUiCmnBase {
 public:
  static constexpr const char* kLoaderClass = "kxUiModeSelect";
  static constexpr const char* kFile = "data/ui/msel/msel.tgbin";
  static constexpr const char* kTextFile = "data/ui/msel/LANG/msel_txt.tgbin";
  static constexpr const char* kArcadeIconFile = "data/ui/arcade_icon/arcade_icon.tgbin";
  static constexpr const char* kArcadeIconTextFile = "data/ui/arcade_icon/LANG/arcade_icon_txt.tgbin";
  static constexpr const char* kBannerFile = "data/ui/online/LANG/online_mission_banner.tgbin";
  static constexpr int32_t kEntryCount = 8;
  enum Entry : int32_t {
    kMainMode = 0,
    kArcade = 1,
    kOffline = 2,
    kOnline = 3,
    kPractice = 4,
    kCustomize = 5,
    kGallery = 6,
    kOption = 7,
  };
  enum Part : int32_t {
    kPartRoot = 0,
    kPartCursor = 1,
    kPartFirstBar = 2,
    kPartFirstText = 10,
    kPartDecision = 18,
    kPartLoop = 19,
    kPartCharIn = 20,
    kPartCharLoop = 21,
    kPartCharOut = 22,
    kPartTitle = 23,
    kPartArcadeIcon = 24,
    kPartNewIcon = 25,
    kPartBanner = 26,
    kPartBannerKey = 27,
    kPartCount = 28,
  };
  enum SubState : int32_t {
    kSubNone = -1,
    kSubNotices = 1,
    kSubMenu = 3,
    kSubNetworkCheck = 6,
    kSubShowNotices = 7,
    kSubClose = 8,
    kSubArcadeBonus = 9,
    kSubQuitConfirm = 10,
  };
  // The banner's button and the quit button (menu button bits).
  static constexpr uint32_t kBannerButton = 0x1000, kQuitButton = 0x8000;
  static constexpr int32_t kBannerKeyKind = 2, kQuitKeyKind = 3;
  static constexpr int32_t kOnlineCheckScene = 62;
  // The network-use check's results: allowed, check failed, restricted.
  static constexpr int32_t kNetAllowed = 1, kNetCheckFailed = 2, kNetRestricted = 4;
  // The dialogs' task mask.
  static constexpr uint32_t kDialogMask = 0xFFFDFFF4u;

  struct EntrySpec {
    int32_t sceneId;
    const char* helpTextId;
  };
  static const EntrySpec kEntries[kEntryCount];

  kxUiModeSelect();
  ~kxUiModeSelect() override;

  void Ctrl() override;
  // Parts, banner, duel parameters and the quit confirmation again.
  void ResetState() override;
  // Elements, dialogs and queues go; the object stays.
  void ReleaseAll() override;
  // 0 enters state 1 (the opening animations).
  void RequestOpenClose(int32_t kind) override;

  // Cursor = index, eight entries, wrap on, nothing chosen.
  void SetCursor(int32_t index);
  int32_t GetCursor() const { return cursor_; }
  void PushMessage(const std::string& text) { messages_.push_back(text); }
  // True unless the chosen entry is customisation, gallery or options.
  bool IsFadeOnLeave() const;
  void SetFirstDisplay(int32_t on) { firstDisplay_ = on; }

  // The bonus of an arcade draw r (0-100): 1 from 50 on.
  static int32_t ArcadeBonusForDraw(uint32_t draw);
  // The duel parameters of a chosen entry (-1 on cancel).
  static void PrepareDuelParam(int32_t entry);

  int32_t GetSubState() const { return subState_; }
  int32_t GetChosenEntry() const { return chosen_; }
  int32_t GetArcadeBonus() const { return arcadeBonus_; }
  int32_t IsQuitRequested() const { return quitRequested_; }
  int32_t GetNoticesShown() const { return noticesShown_; }
  const std::deque<kxModeSelectNotice>& GetNotices() const { return notices_; }
  const std::deque<std::string>& GetMessages() const { return messages_; }
  kxUiSelectWindowApp* GetConfirmWindow() const { return confirm_; }
  kxUiDialogApp* GetMessageDialog() const { return messageDialog_; }
  kxUiRewardNoticeWindow* GetNoticeDialog() const { return noticeDialog_; }
  kxUiDialogApp* GetBonusDialog() const { return bonusDialog_; }
  // The notices shown so far this display, in order (texts of strings[0]).
  const std::vector<kxModeSelectNotice>& GetShownNotices() const { return shownNotices_; }
  // Highlighted bar: the entry whose bar holds its highlighted frame.
  int32_t GetHighlightedEntry() const;
  kxUiAnm* PartAnm(int32_t index) const;

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;

 private:
  void Highlight(int32_t entry, int32_t on);
  void PlaceCursor();
  void CollectNotices();
  void ShowNotices();
  bool ShowNextMessage();
  bool ShowNextNotice();
  void OpenMenu();
  void MenuInput();
  void NetworkCheck();
  void CloseScreen();
  void ArcadeBonus();
  void QuitConfirm();
  void AddQuitKey();
  void SetShared(int32_t value);
  void RetargetPart(int32_t part, const char* nodeFormat, int32_t entry, const char* mode);

  int32_t cursor_ = 0;
  int32_t entryCount_ = kEntryCount;
  int32_t wrap_ = 1;
  int32_t chosen_ = -1;
  int32_t subState_ = 0;
  int32_t subStep_ = 0;
  kxUiSelectWindowApp* confirm_ = nullptr;
  kxUiDialogApp* messageDialog_ = nullptr;
  std::deque<std::string> messages_;
  kxUiRewardNoticeWindow* noticeDialog_ = nullptr;
  std::deque<kxModeSelectNotice> notices_;
  std::vector<kxModeSelectNotice> shownNotices_;
  int32_t firstDisplay_ = 0;
  int32_t noticesShown_ = 0;
  int32_t arcadeBonus_ = 0;
  kxUiDialogApp* bonusDialog_ = nullptr;
  int32_t quitRequested_ = 0;
  kxUiSprite* banner_ = nullptr;
  float bannerBase_[2] = {0, 0};
  int32_t cursorPlaced_ = -1;
};

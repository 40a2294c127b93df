#pragma once
// The rankings screen of the online menus (screen 1): one leaderboard at a
// time, the online board or the friends board, ten rows a page over a
// board of up to 5,000 entries that the page cache downloads in pieces.
// The player moves through the board, switches boards with the two board
// keys, jumps to their own place, opens an entry's player card or the
// platform's profile page of that player. Left with cancel, it hands the
// match select the value 1; a failed download closes it once the
// platform's dialog has been answered.

#include <cstdint>
#include <memory>
#include <string>

#include "mode/versusonline/kxrankingpagecache.h"
#include "mode/versusonline/kxuivsonlinebase.h"
#include "savedata/kxsavedata.h"
#include "system/ui/cmn/kxuilistpointer.h"
#include "ui/kxuiselect.h"

class kxUiAnm;
class kxUiFontApp;
class kxUiPlayerCardFriend;
class kxUiWindowApp;

namespace VSOnline {

class kxUiRanking : public kxUiVsOnlineBase {
 public:
  static constexpr const char* kFile = "data/ui/online/online_ranking.tgbin";
  static constexpr const char* kTextFile = "data/ui/online/LANG/online_ranking_txt.tgbin";
  static constexpr const char* kCommonFile = "data/ui/online/online_cmn.tgbin";
  static constexpr const char* kKeyFile = "data/ui/cmn/PLAT/cmn_key.tgbin";
  static constexpr const char* kAreaGroup = "kxSceneNetBattleMenu";
  static constexpr int32_t kRows = kxRankingPageCache::kPageRows;
  static constexpr int32_t kPartCount = 46;
  static constexpr int32_t kHeaderCount = 5;
  static constexpr int32_t kCloseFrames = 31;
  // Part rows that carry behaviour.
  enum Part : int32_t {
    kPartFrame = 0,
    kPartBackground = 1,
    kPartBaseRegion = 2,
    kPartBaseCampaign = 3,
    kPartKeyLeft = 4,
    kPartKeyRight = 5,
    kPartTitleOnline = 6,
    kPartTitleFriends = 7,
    kPartLobbyBar = 8,
    kPartLobbyLabel = 9,
    kPartLine0 = 10,
    kPartLineCursor = 20,
    kPartStar0 = 21,
    kPartRegion0 = 31,
    kPartCardFrame = 43,
  };
  enum ScreenState : int32_t { kIntro = 0, kMain = 1, kCard = 2, kDownloadError = 3, kLeaving = 4 };
  // Input bits: the board keys, the card, the profile page and the own place.
  static constexpr uint32_t kCardKey = 0x100, kProfileKey = 0x200, kBoardBack = 0x400, kBoardOn = 0x800,
                            kOwnPlaceKey = 0x8000;
  static constexpr int32_t kSoundCursor = 0, kSoundDecide = 1, kSoundCancel = 2;

  // Driven by the menu manager, which runs every screen's steps.
  kxUiRanking();
  ~kxUiRanking() override;

  void Ctrl() override;
  void ResetState() override;
  void ReleaseAll() override;
  // The open request runs the screen's own opening first.
  void RequestOpenClose(int32_t kind) override;
  void Enter(int32_t value) override { standalone_ = value == 0 ? 1 : 0; }
  int32_t GetExitValue() override { return 1; }
  int32_t GetNextScreen() override { return state == kCmnClosed ? kVsOnlineSelectMatch : kVsOnlineNoRequest; }

  // ---- what the screen shows
  struct RankingRow {
    kxUiAnm* loading = nullptr;
    kxUiFontApp* you = nullptr;
    kxUiFontApp* position = nullptr;
    kxUiFontApp* name = nullptr;
    kxUiFontApp* score = nullptr;
    kxUiFontApp* secondScore = nullptr;
    kxUiFontApp* star = nullptr;
    kxNetRankingRow entry;
    int32_t hasEntry = 0;
    std::string reported;  // what the row observer was last told
  };
  // Headless runs report each row as it shows an entry: its place on the
  // board, the entry and whether it is the local player's.
  using RowObserver = void (*)(int32_t position, const kxNetRankingRow& entry, bool own);
  static void SetRowObserver(RowObserver observer);

  int32_t GetScreenState() const { return screenState_; }
  int32_t IsStandalone() const { return standalone_; }
  int32_t IsLeaving() const { return leaving_; }
  const RankingRow& GetRow(int32_t line) const { return rows_[line < 0 || line >= kRows ? 0 : line]; }
  kxUiFontApp* GetHeader(int32_t i) const { return i >= 0 && i < kHeaderCount ? headers_[i] : nullptr; }
  kxRankingPageCache* GetCache() const { return cache_.get(); }
  kxUiSelectCursor& GetCursor() { return cursor_; }
  int32_t GetTop() const { return cursor_.cursor - cursor_.windowRow; }
  kxUiWindowApp* GetMessageWindow() const { return messageWindow_; }
  kxUiPlayerCardFriend* GetCard() const { return card_; }
  const kxSaveMatchRecord& GetCardRecord() const { return cardRecord_; }
  kxUiScrollBarApp* GetScrollBar() const;
  const kxUiListPointer& GetRowPointer() const { return rowPointer_; }

  // The rank text of a place for a language: "%6d" of place + 1 for
  // languages 0 and 9-11, "%d" otherwise.
  static void FormatPlace(char* out, size_t size, int32_t rankIndex, int32_t language);

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;

 private:
  void SetScreenState(int32_t next);
  void BuildParts();
  void SetupRow(int32_t line);
  void RefreshRow(int32_t line, int32_t position, int32_t total);
  void RefreshPage();
  void FillRows();
  void ShowBoardTabs();
  void ShowHeadersAndKeys();
  void ShowIconFrame(int32_t part, int32_t frame);
  void ApplyDownload(int32_t result);
  void PlaceCursorAt(int32_t index, int32_t top);
  void ShowMessage(const char* textId);
  void CloseMessage();
  void UpdateIntro();
  void UpdateMain();
  void UpdateCard();
  uint32_t ReadInput();
  void PlaySound(int32_t id) const;
  kxUiAnm* AnmPart(int32_t index) const;

  int32_t standalone_ = 0;
  int32_t screenState_ = kMain;
  int32_t leaving_ = 0;
  int32_t closeFrames_ = 0;
  RankingRow rows_[kRows];
  std::unique_ptr<kxRankingPageCache> cache_;
  kxUiSelectCursor cursor_;
  kxUiFontApp* headers_[kHeaderCount] = {};
  std::unique_ptr<kxUiVsOnlineScrollBar> scrollBar_;
  kxUiPlayerCardFriend* card_ = nullptr;
  kxSaveMatchRecord cardRecord_{};
  kxUiWindowApp* messageWindow_ = nullptr;
  kxUiListPointer rowPointer_;
};

}  // namespace VSOnline

#pragma once
// The session list of the online menus (screen 3). It follows a session
// search that another screen started and ends joined to a session (the
// lobby, screen 4, takes over) or backed out (to the match select or the
// search conditions). Three modes, chosen by the value it enters with:
//   quick       waits for the search, then joins the best result itself;
//   invitation  joins the lobby of a pending invitation (or, "direct", the
//               pending request of another mode) without a search;
//   browse      lists the sessions found five rows at a time, shows a
//               host's player card (0x100) or platform profile (0x200) and
//               joins the chosen one.
// The searching and joining are the menu manager's operations, reached
// through the network wrapper; this screen sequences them.

#include <cstdint>
#include <string>
#include <vector>

#include "mode/versusonline/kxuivsonlinebase.h"
#include "network/kxnetrecords.h"
#include "savedata/kxsavedata.h"
#include "ui/kxuiselect.h"

class kxUiAnm;
class kxUiFontApp;
class kxUiPlayerCardFriend;
class kxUiSelectWindowApp;
class kxUiWindowApp;
struct kxNetSessionSearchResult;

// One found session as the list shows it.
struct kxOnlineSessionEntry {
  static constexpr int32_t kNameBytes = 128;
  int32_t index = 0;
  // The host: profile and counters, the platform's name of the owner (empty
  // for an id that is not an individual account) and the owner's id.
  kxNetDisplayRecord host{};
  std::string hostName;
  int32_t roundsIndex = 1;  // 0-2 into the round table
  int32_t timeIndex = 2;    // 0-3 into the time table
  int32_t settingOff = 0;   // lobby attribute 9
  int32_t grade = 0;        // connection level of the ping: 0 unknown, 1 poor, 2 fair, 3 good
  int32_t ping = 0;         // milliseconds, 0 unmeasured
};

// Builds the entry of search result `resultIndex` from the result's lobby
// (attributes 6, 7 and 9, the owner) and, when given, the host profile the
// menu manager collected for that owner. The rounds and time indices come
// from another player's lobby: anything outside 0-2 (rounds) and 0-3 (time),
// negative values included, gives the middle rows 1 and 2.
void kxBuildOnlineSessionEntry(kxOnlineSessionEntry* entry, int32_t resultIndex, const kxNetSessionSearchResult* result,
                               const kxNetPlayerProfile* hostProfile, int32_t ping);

namespace VSOnline {

class kxUiSelectSession : public kxUiVsOnlineBase {
 public:
  static constexpr const char* kClassName = "VSOnline::kxUiSelectSession";
  static constexpr const char* kPlatFile = "data/ui/online/PLAT/online.tgbin";
  static constexpr const char* kLangFile = "data/ui/online/LANG/online_txt.tgbin";
  static constexpr uint32_t kTaskMask = 0xFFFFFFDFu;
  static constexpr int32_t kRows = 5;
  static constexpr int32_t kEntryCapacity = 100;
  static constexpr uint32_t kHostCardButton = 0x100;
  static constexpr uint32_t kProfileButton = 0x200;
  static constexpr uint32_t kListTip = 0xF7317191u;
  // Exit value bits.
  static constexpr int32_t kExitBack = 0x00000001;
  static constexpr int32_t kExitQuick = 0x02000000;
  static constexpr int32_t kExitCreate = 0x04000000;
  static constexpr int32_t kExitPlayerMatch = 0x40000000;
  static constexpr int32_t kExitRankedMatch = 0x20000000;
  // Screen states of the open/close machine this screen adds.
  enum ScreenState : int32_t { kStateOpen = 3, kStateClose = 4, kStateClosed = 5 };

  // The parts of the layout.
  enum Part : int32_t {
    kPartIn = 0,
    kPartLoop,
    kPartOut,
    kPartBarsIn,                       // 3-7: the entering rows
    kPartBarsLoop = kPartBarsIn + 5,   // 8-12: the idle rows
    kPartBarsOut = kPartBarsLoop + 5,  // 13-17: the leaving rows
    kPartCursor = kPartBarsOut + 5,    // 18
    kPartDecide,                       // 19
    kPartCardFrame,                    // 20
    kPartLobbyBar,                     // 21
    kPartLobbyLabel,                   // 22
    kPartCount
  };

  kxUiSelectSession();
  kxUiSelectSession(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                    int32_t drawPriority, uint32_t drawMask);
  ~kxUiSelectSession() override;

  void ResetState() override;
  void ReleaseAll() override;
  void Enter(int32_t value) override;
  int32_t GetExitValue() override;
  int32_t GetNextScreen() override;

  int32_t GetPhase() const { return phase_; }
  int32_t IsQuick() const { return quick_; }
  int32_t IsInvitation() const { return invitation_; }
  int32_t IsDirect() const { return direct_; }
  int32_t IsBack() const { return back_; }
  int32_t IsNoResult() const { return noResult_; }
  int32_t GetMatchKind() const { return matchKind_; }
  int32_t GetJoinIndex() const { return joinIndex_; }
  const std::vector<kxOnlineSessionEntry>& GetEntries() const { return entries_; }
  const kxUiSelectCursor& GetCursor() const { return cursor_; }
  // The first entry the rows show.
  int32_t FirstShown() const { return cursor_.cursor - cursor_.windowRow; }
  // The entry row r shows, -1 for an empty row.
  int32_t RowEntry(int32_t row) const;
  kxUiFontApp* GetRowName(int32_t row) const { return row >= 0 && row < kRows ? rows_[row].name : nullptr; }
  kxUiAnm* GetRowIcon(int32_t row, int32_t icon) const;
  kxUiPlayerCardFriend* GetHostCard() const { return hostCard_; }

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;

 private:
  struct Row {
    kxUiFontApp* name = nullptr;
    kxUiFontApp* points = nullptr;
    kxUiFontApp* third = nullptr;
    kxUiAnm* icons[4] = {};  // region, round, time, connection
  };
  void SetPhase(int32_t phase) {
    phase_ = phase;
    step = 0;
  }
  kxUiAnm* Anm(int32_t part) const;
  bool AnmEnded(int32_t part) const;
  void Show(int32_t part, int32_t visible);
  void PlayFromStart(int32_t part);
  void ShowVariant(int32_t first, int32_t visible);
  void MakeRows();
  void MakeTexts();
  void BuildList();
  void RefreshRows();
  void UpdateConnectionIcons();
  // The shown row the pointer clicked, -1 for none.
  int32_t ClickedRow();
  void StartLeaving(int32_t back);

  void PhaseSearch();
  void PhaseListIntro();
  void PhaseBrowse();
  void PhaseHostCard();
  void PhaseNothingFound();
  void PhaseJoin();
  void PhaseClose();
  void PhaseNoResultChoice();
  void PhaseFailed();
  void PhaseCancelled();

  int32_t phase_ = 0;
  int32_t quick_ = 0;
  int32_t invitation_ = 0;
  int32_t direct_ = 0;
  int32_t back_ = 0;
  int32_t noResult_ = 0;
  int32_t matchKind_ = 0;
  int32_t joinIndex_ = 0;
  std::vector<kxOnlineSessionEntry> entries_;
  kxUiSelectCursor cursor_;
  Row rows_[kRows];
  kxUiFontApp* headerId_ = nullptr;
  kxUiFontApp* headerRank_ = nullptr;
  kxUiFontApp* caption_ = nullptr;
  kxUiVsOnlineScrollBar* scrollBars_[3] = {};
  kxUiWindowApp* window_ = nullptr;
  kxUiSelectWindowApp* selectWindow_ = nullptr;
  kxUiPlayerCardFriend* hostCard_ = nullptr;
  kxSaveMatchRecord hostRecord_{};
  float rowSpacing_ = 0.0f;
  float rowY_[kRows] = {};
  float rowX_ = 0.0f;
};

}  // namespace VSOnline

#pragma once
// The network wrapper's leaderboard query for the rankings screen:
// kxNetRankingQuery downloads entries of one board (a range of places, the
// player and the friends, or the player alone) with their 21 detail words
// and turns the download into ranking rows. kxFillRankingEntry fills one
// row from a leaderboard entry's display record.

#include <cstdint>
#include <memory>
#include <vector>

#include "network/kxnetplayerrecord.h"
#include "network/kxnetprofilesummary.h"
#include "network/kxnetrecords.h"
#include "network/kxnetranking.h"

// One line of the rankings list.
struct kxNetRankingRow {
  int32_t position = 0;
  int32_t rankIndex = -1;  // 0-based place on the board
  int32_t secondPosition = 0;
  int32_t score = 0;
  kxProfileSummary summary;
  kxNetPlayerProfile profile;
  kxNetBattleCounters counters;
};

// The row from a leaderboard entry: the position is the profile's format
// version until the caller numbers the rows, the second position the place
// (rank - 1, the largest int for an unranked entry), then the summary and a
// copy of the display record.
void kxFillRankingEntry(kxNetRankingRow* entry, int32_t rankIndex, const kxNetDisplayRecord& display, int32_t rank,
                        int32_t score);

class kxNetRankingQuery {
 public:
  static constexpr int32_t kDetailsPerEntry = kNetDetailWords;
  // Boards longer than this are shown as this long.
  static constexpr int32_t kMaxEntryCount = 5000;
  static constexpr int32_t kMaxErrorBoard = 3;

  // The download object over the network manager's boards.
  kxNetRankingQuery();
  ~kxNetRankingQuery();
  kxNetRankingQuery(const kxNetRankingQuery&) = delete;
  kxNetRankingQuery& operator=(const kxNetRankingQuery&) = delete;

  void SelectBoard(int32_t index) { board_ = index; }
  int32_t GetBoard() const { return board_; }
  // `count` entries from place start + 1.
  void RequestRange(int32_t start, int32_t count);
  // The player and the friends of the menu manager's friend list: 1 when
  // the download started, 0 when there is nothing to ask for (no friend
  // list, no friends, no download object).
  int32_t RequestFriends();
  // The player's own entry.
  void RequestOwn(int32_t count);
  // A request the service could not take (its board not found yet) counts
  // as finished with status 4.
  bool IsFinished() const;
  // 0 success, -1 no entries, any other value an error.
  int32_t GetStatus() const;
  // Kind 1: the rows of the last friends download; otherwise the board's
  // entry count. Never more than 5,000.
  int32_t GetEntryCount(int32_t kind) const;
  // The place (or, after sorting, the row) of the player's own entry; -1
  // when the last download did not hold it.
  int32_t GetLocalRowIndex() const { return localRow_; }
  int32_t GetReceivedCount() const { return received_; }
  // The error in the platform's dialog through the menu manager.
  void ShowPlatformError(int32_t code) const;
  // The platform's profile page of the user; false without the service.
  static bool ShowProfile(const kxNetUserId& user) { return user.ShowProfile(); }

  // The last download as rows: entries without a place are skipped, at
  // most as many as were asked for; sortByScore 1 orders them by score,
  // highest first, and numbers them.
  void FillRows(std::vector<kxNetRankingRow>* rows, int32_t sortByScore);

 private:
  void Prepare(int32_t count);
  void Watch(bool accepted);

  int32_t requested_ = 0;
  int32_t firstRank_ = 0;
  int32_t received_ = 0;
  int32_t localRow_ = -1;
  int32_t rowCount_ = 0;
  int32_t board_ = 0;
  int32_t refused_ = 0;
  std::vector<int32_t> details_;
  std::vector<kxNetRankingDownloadEntry> entries_;
  std::vector<kxNetDisplayRecord> displays_;
  std::vector<kxNetUserId> users_;
  // Last: it goes first, with the call result that writes into the arrays.
  std::unique_ptr<kxNetRanking> ranking_;
};

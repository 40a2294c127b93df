#pragma once
// The downloaded part of the leaderboard the rankings screen shows: at
// most 100 entries around the visible page, keyed by their place in the
// list, and the download that fills them. The screen calls Step once a
// frame with its cursor and page; the cache starts the next request the
// screen asked for (the top of a board, the friends, the own place, a fill
// or a jump), otherwise grows towards the cursor ten entries at a time,
// dropping entries at the far end to keep at most 100, and reports what
// happened. The online board's top, own place and fill keep the download
// dialog up for at least 120 frames.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "mode/kxnetworkwrapper.h"

class kxUiNetDialog;

class kxRankingPageCache {
 public:
  enum RequestState : int32_t { kIdle = 0, kIssued = 1, kDownloading = 2, kDownloaded = 3, kFailed = 4 };
  enum Request : int32_t { kNoRequest = 0, kTop = 1, kFriends = 2, kOwnPlace = 3, kFill = 5, kJump = 6 };
  enum BoardKind : int32_t { kOnlineBoard = 0, kFriendsBoard = 1 };
  // What Step reports.
  enum Result : int32_t {
    kNothing = 0,
    kRangeDone = 1,    // a download went into the cache
    kOwnPlaceDone = 2,  // the own place is in the cache
    kJumpDone = 3,     // a jump or fill ended
    kStarted = 4,      // a top, friends, own-place or fill request started
    kJumpStarted = 5,
    kNoEntries = 6,
    kNoFriends = 7,
    kError = 8,
  };
  static constexpr int32_t kPageRows = 10;
  static constexpr int32_t kMaxCached = 100;
  static constexpr int32_t kKeptBeforeGrowing = 90;
  static constexpr int32_t kMinDialogFrames = 120;
  static constexpr int32_t kJumpDistance = 110;
  static constexpr uint32_t kDialogMask = 0xFFFDFFF4u;
  static constexpr const char* kDownloadText = "ranking_005";

  kxRankingPageCache();
  ~kxRankingPageCache();
  kxRankingPageCache(const kxRankingPageCache&) = delete;
  kxRankingPageCache& operator=(const kxRankingPageCache&) = delete;

  // The request started at the next idle step (replacing one not started).
  void SetNextRequest(int32_t boardKind, int32_t request, int32_t start = 0);
  // One frame with the cursor's list index, the page's first index and
  // whether the screen is leaving (no new download then).
  int32_t Step(int32_t cursor, int32_t top, int32_t leaving);

  // The current board's entry count (at most 5,000).
  int32_t GetEntryCount() const;
  // The cached entry at a list position, or null.
  const kxNetRankingRow* Find(int32_t position) const;
  int32_t GetCachedCount() const { return static_cast<int32_t>(entries_.size()); }
  int32_t GetFirstCached() const { return entries_.empty() ? -1 : entries_.begin()->first; }
  int32_t GetLastCached() const { return entries_.empty() ? -1 : entries_.rbegin()->first; }
  // The own entry's list position from the last download, -1 when unknown.
  int32_t GetOwnPosition() const { return query_->GetLocalRowIndex(); }

  int32_t GetRequestState() const { return requestState_; }
  int32_t GetBoardKind() const { return boardKind_; }
  int32_t GetPendingRequest() const { return pendingRequest_; }
  int32_t GetPendingBoardKind() const { return pendingBoardKind_; }
  int32_t GetPendingStart() const { return pendingStart_; }
  int32_t GetCurrentRequest() const { return currentRequest_; }
  int32_t GetRequestStart() const { return requestStart_; }
  int32_t GetRangeStart() const { return rangeStart_; }
  int32_t IsBusy() const { return requestState_ == kIssued || requestState_ == kDownloading ? 1 : 0; }
  kxNetRankingQuery* GetQuery() const { return query_.get(); }
  kxUiNetDialog* GetDialog() const { return dialog_; }

 private:
  bool MayRequest() const;
  void Issue(int32_t boardKind, int32_t start);
  bool RequestRange(int32_t boardKind, int32_t start);
  int32_t RequestFriends();
  bool RequestOwnPlace(int32_t boardKind);
  int32_t StartPending();
  void Grow(int32_t cursor, int32_t top);
  int32_t StepDownloading();
  int32_t StepDownloaded();
  void Store();
  void OpenDialog();
  void CloseDialog();

  int32_t requestState_ = kIdle;
  int32_t boardKind_ = kOnlineBoard;
  int32_t pendingBoardKind_ = kOnlineBoard;
  int32_t pendingRequest_ = kNoRequest;
  int32_t pendingStart_ = 0;
  int32_t currentRequest_ = kNoRequest;
  int32_t waitFrames_ = 0;
  int32_t resultReady_ = 0;
  int32_t noMoreData_ = 0;
  int32_t status_ = 0;
  std::map<int32_t, kxNetRankingRow> entries_;
  std::vector<kxNetRankingRow> results_;
  int32_t rangeStart_ = 0;
  int32_t requestStart_ = 0;
  std::unique_ptr<kxNetRankingQuery> query_;
  kxUiNetDialog* dialog_ = nullptr;
};

#include "mode/versusonline/kxrankingpagecache.h"

#include <algorithm>

#include "system/ui/cmn/kxuinetdialog.h"
#include "ui/kxuitransition.h"

namespace {

// The leaderboard each board kind downloads from: the friends board is the
// online board asked for the friends' entries.
constexpr int32_t kBoardOfKind[2] = {0, 0};

int32_t BoardOf(int32_t kind) { return kBoardOfKind[kind == kxRankingPageCache::kFriendsBoard ? 1 : 0]; }

}  // namespace

kxRankingPageCache::kxRankingPageCache() : query_(std::make_unique<kxNetRankingQuery>()) {
  dialog_ = new kxUiNetDialog("DownloadWindowType::Ctrl", 28, "DownloadWindowType::Draw", 115, kDialogMask);
  dialog_->CreateDefault();
  dialog_->RequestPhase(kxUiTransition::kClosed);
  results_.reserve(kPageRows);
}

kxRankingPageCache::~kxRankingPageCache() { delete dialog_; }

void kxRankingPageCache::SetNextRequest(int32_t boardKind, int32_t request, int32_t start) {
  pendingBoardKind_ = boardKind == kFriendsBoard ? kFriendsBoard : kOnlineBoard;
  pendingRequest_ = request;
  pendingStart_ = start;
}

int32_t kxRankingPageCache::GetEntryCount() const { return query_->GetEntryCount(boardKind_); }

const kxNetRankingRow* kxRankingPageCache::Find(int32_t position) const {
  const auto it = entries_.find(position);
  return it != entries_.end() ? &it->second : nullptr;
}

void kxRankingPageCache::OpenDialog() {
  if (dialog_ == nullptr) return;
  dialog_->SetSearchMode(1);
  dialog_->SetMessageById(kDownloadText, 0);
  dialog_->RequestPhase(kxUiTransition::kOpened);
}

void kxRankingPageCache::CloseDialog() {
  if (dialog_ != nullptr) dialog_->RequestPhase(kxUiTransition::kClosed);
}

bool kxRankingPageCache::MayRequest() const {
  return requestState_ != kIssued && requestState_ != kDownloading && GetCachedCount() < kMaxCached;
}

void kxRankingPageCache::Issue(int32_t boardKind, int32_t start) {
  boardKind_ = boardKind;
  requestState_ = kIssued;
  rangeStart_ = requestStart_ = start;
}

bool kxRankingPageCache::RequestRange(int32_t boardKind, int32_t start) {
  if (!MayRequest()) return false;
  query_->SelectBoard(BoardOf(boardKind));
  Issue(boardKind, start);
  query_->RequestRange(start, kPageRows);
  return true;
}

int32_t kxRankingPageCache::RequestFriends() {
  if (!MayRequest()) return 0;
  query_->SelectBoard(BoardOf(kFriendsBoard));
  if (query_->RequestFriends() == 0) return 0;
  Issue(kFriendsBoard, 0);
  return 1;
}

bool kxRankingPageCache::RequestOwnPlace(int32_t boardKind) {
  if (!MayRequest()) return false;
  query_->SelectBoard(BoardOf(boardKind));
  Issue(boardKind, 0);
  query_->RequestOwn(1);
  return true;
}

int32_t kxRankingPageCache::StartPending() {
  currentRequest_ = pendingRequest_;
  pendingRequest_ = kNoRequest;
  waitFrames_ = 0;
  noMoreData_ = 0;
  entries_.clear();
  switch (currentRequest_) {
    case kTop:
      RequestRange(pendingBoardKind_, 0);
      OpenDialog();
      return kStarted;
    case kFriends:
      if (RequestFriends() == 0) {
        // Nobody to list: the board shows the no-friends message.
        boardKind_ = kFriendsBoard;
        return kNoFriends;
      }
      return kStarted;
    case kOwnPlace:
      RequestOwnPlace(pendingBoardKind_);
      OpenDialog();
      return kStarted;
    case kFill:
      RequestRange(pendingBoardKind_, pendingStart_);
      OpenDialog();
      return kStarted;
    case kJump: RequestRange(pendingBoardKind_, pendingStart_); return kJumpStarted;
    default: return kNothing;
  }
}

void kxRankingPageCache::Grow(int32_t c, int32_t t) {
  if (boardKind_ == kFriendsBoard) return;
  if (entries_.empty()) {
    if (noMoreData_ == 0) RequestRange(boardKind_, 0);
    return;
  }
  const int32_t n = GetEntryCount();
  const int32_t f = GetFirstCached(), l = GetLastCached();
  const int32_t m = (f + l) / 2;
  const int32_t e = n == 0 ? 0 : (t + kPageRows >= n ? n - 1 : t + kPageRows);
  if (GetCachedCount() == kMaxCached && f <= t && e <= l) {
    if (m - 5 <= c && c <= m + 5) return;
    if (c < 50 && f <= 0) return;
    if (c > n - 50 && l >= n - 1) return;
  }
  // Far from everything cached: start again around the page.
  if (f - c > kJumpDistance) {
    SetNextRequest(boardKind_, kJump, std::max(t, 0));
    return;
  }
  if (c - l > kJumpDistance) {
    SetNextRequest(boardKind_, kJump, t > n - kPageRows ? n - kPageRows : std::max(t, 0));
    return;
  }
  if (c > l || l - c < c - f) {
    // Towards the end of the board.
    if (n > 0 && n <= l + 1) return;
    while (GetCachedCount() > kKeptBeforeGrowing) entries_.erase(entries_.begin());
    RequestRange(boardKind_, l + 1);
    return;
  }
  if (f > 0) {
    while (GetCachedCount() > kKeptBeforeGrowing) entries_.erase(std::prev(entries_.end()));
    RequestRange(boardKind_, std::max(f - kPageRows, 0));
    return;
  }
  if (n > 0 && (n <= l + 1 || l + 11 >= kMaxCached)) return;
  RequestRange(boardKind_, l + 1);
}

void kxRankingPageCache::Store() {
  query_->FillRows(&results_, boardKind_ == kFriendsBoard ? 1 : 0);
  const bool inside = !entries_.empty() && GetFirstCached() <= rangeStart_ && rangeStart_ <= GetLastCached();
  if (inside) return;
  // A board download keys its entries by their place; the friends' rows
  // are numbered after sorting.
  for (kxNetRankingRow& row : results_) {
    if (boardKind_ != kFriendsBoard) row.position = row.rankIndex;
    entries_[row.position] = row;
  }
  if (results_.empty()) noMoreData_ = 1;
}

int32_t kxRankingPageCache::StepDownloading() {
  ++waitFrames_;
  int32_t result = kNothing;
  if (resultReady_ == 0 && query_->IsFinished()) {
    status_ = query_->GetStatus();
    if (status_ == 0) {
      resultReady_ = 1;
    } else if (status_ == -1 || status_ == -2) {
      resultReady_ = 1;
      waitFrames_ = kMinDialogFrames + 1;
    } else {
      query_->ShowPlatformError(status_);
      requestState_ = kFailed;
      waitFrames_ = kMinDialogFrames + 1;
      return kError;
    }
  }
  if (resultReady_ == 0) return result;
  const bool holdsDialog = currentRequest_ == kTop || currentRequest_ == kFriends || currentRequest_ == kOwnPlace;
  if (holdsDialog && waitFrames_ <= kMinDialogFrames) return result;
  requestState_ = kDownloaded;
  Store();
  if (currentRequest_ != kOwnPlace) return kRangeDone;
  return status_ == -1 || status_ == -2 ? kNoEntries : kNothing;
}

int32_t kxRankingPageCache::StepDownloaded() {
  requestState_ = kIdle;
  if (currentRequest_ != kOwnPlace) {
    CloseDialog();
    return currentRequest_ == kFill || currentRequest_ == kJump ? kJumpDone : kNothing;
  }
  const int32_t n = GetEntryCount();
  if (n <= kPageRows || GetCachedCount() >= kPageRows) {
    CloseDialog();
    return kOwnPlaceDone;
  }
  if (entries_.empty()) {
    SetNextRequest(boardKind_, kFill, 0);
    return kNothing;
  }
  const int32_t own = GetOwnPosition();
  if (n - own - 1 < kPageRows) {
    SetNextRequest(boardKind_, kFill, std::max(n - kPageRows, 0));
    return kNothing;
  }
  CloseDialog();
  return kOwnPlaceDone;
}

int32_t kxRankingPageCache::Step(int32_t cursor, int32_t top, int32_t leaving) {
  switch (requestState_) {
    case kIdle:
      if (leaving != 0) return kNothing;
      if (pendingRequest_ != kNoRequest) return StartPending();
      Grow(cursor, top);
      return kNothing;
    case kIssued:
      requestState_ = kDownloading;
      resultReady_ = 0;
      return kNothing;
    case kDownloading: return StepDownloading();
    case kDownloaded: return StepDownloaded();
    case kFailed:
      CloseDialog();
      requestState_ = kIdle;
      return kNothing;
    default: return kNothing;
  }
}

#include "network/kxnetranking.h"

#include <algorithm>
#include <cstring>

#include "gameservice/gameservice.h"

namespace gs = platform::gameservice;

// ---------------------------------------------------------------------------

kxNetRankingManager::~kxNetRankingManager() {
  if (findCall_ != 0) gs::UnregisterCallResult(findCall_);
}

void kxNetRankingManager::Init(int32_t count, const char* const* names) {
  if (initialised_ != 0) return;
  initialised_ = 1;
  const int32_t n = names != nullptr ? std::max(count, 0) : 0;
  handles_.assign(static_cast<size_t>(n), 0);
  names_.clear();
  for (int32_t i = 0; i < n; ++i) names_.emplace_back(names[i] != nullptr ? names[i] : "");
  Lookup(0);
}

uint64_t kxNetRankingManager::GetHandle(int32_t index) const {
  return index >= 0 && index < GetCount() ? handles_[static_cast<size_t>(index)] : 0;
}

const char* kxNetRankingManager::GetName(int32_t index) const {
  return index >= 0 && index < static_cast<int32_t>(names_.size()) ? names_[static_cast<size_t>(index)].c_str() : "";
}

bool kxNetRankingManager::IsReady() const {
  return std::all_of(handles_.begin(), handles_.end(), [](uint64_t h) { return h != 0; });
}

void kxNetRankingManager::Lookup(int32_t index) {
  current_ = index;
  if (index >= GetCount()) {
    state_ = kStateStopped;
    return;
  }
  findCall_ = gs::FindOrCreateBoard(names_[static_cast<size_t>(index)].c_str(), gs::kBoardSortDescending,
                                    gs::kBoardDisplayNumeric, kLowestScore, kHighestScore);
  if (findCall_ == 0) {
    state_ = kStateStopped;
    return;
  }
  gs::RegisterCallResult(
      findCall_, gs::kCallBoardFound,
      [](void* self, uint64_t, const void* data, uint32_t size, bool io) {
        auto* manager = static_cast<kxNetRankingManager*>(self);
        manager->findCall_ = 0;
        gs::BoardFindResult r;
        const bool ok = data != nullptr && size == sizeof r;
        if (ok) std::memcpy(&r, data, sizeof r);
        manager->OnFound(ok ? r.board : 0, ok && r.found != 0, io || !ok);
      },
      this);
}

void kxNetRankingManager::OnFound(uint64_t board, bool found, bool ioFailure) {
  if (!found || ioFailure || board == 0) {
    state_ = kStateStopped;
    return;
  }
  // An answer for another board than the one being looked up is ignored.
  if (std::strcmp(gs::GetBoardName(board), GetName(current_)) != 0) return;
  handles_[static_cast<size_t>(current_)] = board;
  if (IsReady()) return;
  Lookup(current_ + 1);
}

// ---------------------------------------------------------------------------

kxNetRanking::~kxNetRanking() {
  if (call_ != 0) gs::UnregisterCallResult(call_);
}

bool kxNetRanking::Prepare(int32_t board, int32_t* details, int32_t detailsBytes, int32_t* countOut,
                           int32_t detailsPerEntry, kxNetRankingDownloadEntry* entries, uint64_t* handle) {
  if (manager_ == nullptr || !manager_->IsInitialised()) {
    error_ = kErrorNotInitialised;
    return false;
  }
  if (details == nullptr || countOut == nullptr) {
    error_ = kErrorMissingOutput;
    return false;
  }
  entries_ = entries;
  done_ = 0;
  error_ = kErrorNone;
  board_ = board;
  details_ = details;
  detailsPerEntry_ = std::max(detailsPerEntry, 0);
  countOut_ = countOut;
  detailsBytes_ = detailsBytes;
  *handle = manager_->GetHandle(board);
  return *handle != 0;
}

void kxNetRanking::Watch(uint64_t call) {
  // A new request replaces the previous one's call result.
  if (call_ != 0) gs::UnregisterCallResult(call_);
  call_ = call;
  if (call == 0) {
    done_ = 1;
    error_ = kErrorRefused;
    return;
  }
  gs::RegisterCallResult(
      call, gs::kCallBoardDownloaded,
      [](void* self, uint64_t, const void* data, uint32_t size, bool io) {
        auto* ranking = static_cast<kxNetRanking*>(self);
        ranking->call_ = 0;
        gs::BoardDownloadResult r;
        const bool ok = data != nullptr && size == sizeof r;
        if (ok) std::memcpy(&r, data, sizeof r);
        ranking->OnDownloaded(ok ? r.board : 0, ok ? r.entries : 0, ok ? r.count : 0, io || !ok);
      },
      this);
}

bool kxNetRanking::DownloadRange(int32_t board, int32_t* details, int32_t detailsBytes, int32_t* countOut,
                                 int32_t first, int32_t wanted, int32_t detailsPerEntry,
                                 kxNetRankingDownloadEntry* entries) {
  uint64_t handle = 0;
  if (!Prepare(board, details, detailsBytes, countOut, detailsPerEntry, entries, &handle)) return false;
  wanted_ = std::max(wanted, 0);
  const int32_t from = first == 0 ? 1 : first;
  Watch(gs::DownloadBoardEntries(handle, gs::kBoardGlobal, from, from + wanted_));
  return error_ != kErrorRefused;
}

bool kxNetRanking::DownloadForUsers(int32_t board, int32_t* details, int32_t detailsBytes, int32_t* countOut,
                                    const kxNetUserId* users, int32_t userCount, int32_t detailsPerEntry,
                                    kxNetRankingDownloadEntry* entries) {
  if (manager_ != nullptr && manager_->IsInitialised() && users == nullptr) {
    error_ = kErrorMissingOutput;
    return false;
  }
  uint64_t handle = 0;
  if (!Prepare(board, details, detailsBytes, countOut, detailsPerEntry, entries, &handle)) return false;
  const int32_t n = std::clamp(userCount, 0, kMaxUsers);
  std::vector<uint64_t> ids;
  for (int32_t i = 0; i < n; ++i) ids.push_back(users[i].Get());
  wanted_ = n;
  Watch(gs::DownloadBoardEntriesForUsers(handle, ids.data(), n));
  return error_ != kErrorRefused;
}

bool kxNetRanking::DownloadForUser(int32_t board, int32_t* details, int32_t detailsBytes, int32_t* countOut,
                                   const kxNetUserId& user, int32_t detailsPerEntry,
                                   kxNetRankingDownloadEntry* entries) {
  return DownloadForUsers(board, details, detailsBytes, countOut, &user, 1, detailsPerEntry, entries);
}

int32_t kxNetRanking::GetEntryCount() const {
  const uint64_t handle = manager_ != nullptr ? manager_->GetHandle(board_) : 0;
  return handle != 0 ? gs::GetBoardEntryCount(handle) : 0;
}

void kxNetRanking::OnDownloaded(uint64_t board, uint64_t entries, int32_t count, bool ioFailure) {
  if (board == 0 || ioFailure) {
    error_ = kErrorPlatform;
    return;
  }
  const int32_t n = std::min(wanted_, std::max(count, 0));
  if (n == 0) error_ = kErrorNoEntries;
  // The details of entry j go to details + j x per entry, as far as the
  // caller's buffer holds them.
  const int32_t room = detailsPerEntry_ > 0 ? detailsBytes_ / static_cast<int32_t>(sizeof(int32_t)) : 0;
  std::vector<int32_t> scratch(static_cast<size_t>(detailsPerEntry_));
  for (int32_t j = 0; j < n; ++j) {
    gs::BoardEntry e;
    if (!gs::GetDownloadedBoardEntry(entries, j, &e, scratch.data(), detailsPerEntry_)) break;
    for (int32_t k = 0; k < detailsPerEntry_; ++k) {
      const int32_t at = j * detailsPerEntry_ + k;
      if (at < room) details_[at] = scratch[static_cast<size_t>(k)];
    }
    if (entries_ != nullptr) {
      entries_[j].rank = e.rank;
      entries_[j].rankAgain = e.rank;
      entries_[j].score = e.score;
      entries_[j].user.Clear();
      entries_[j].user.Set(e.user);
    }
  }
  *countOut_ = n;
  done_ = 1;
}

// ---------------------------------------------------------------------------

kxNetRankingUpload::~kxNetRankingUpload() {
  if (call_ != 0) gs::UnregisterCallResult(call_);
}

void kxNetRankingUpload::SetScoreWindow(int32_t lower, int32_t upper, int32_t maximum) {
  lower_ = lower;
  upper_ = upper;
  maximum_ = maximum;
}

void kxNetRankingUpload::ScoreWindow(int32_t* low, int32_t* high) const {
  const int64_t max = std::max(maximum_, 0);
  if (low != nullptr) *low = static_cast<int32_t>(std::clamp<int64_t>(int64_t{lastScore_} + lower_, 0, max));
  if (high != nullptr) *high = static_cast<int32_t>(std::clamp<int64_t>(int64_t{lastScore_} + upper_, 0, max));
}

void kxNetRankingUpload::Start(const int32_t* details, int32_t detailCount, const uint64_t* boards, int32_t boardCount,
                               const kxNetUserId& user, int32_t score) {
  StartMatch(details, detailCount, boards, boardCount, user, score, 0, 0, 0);
}

void kxNetRankingUpload::StartMatch(const int32_t* details, int32_t detailCount, const uint64_t* boards,
                                    int32_t boardCount, const kxNetUserId& user, int32_t score, uint64_t match,
                                    uint64_t opponent, int32_t opponentScore) {
  if (call_ != 0) gs::UnregisterCallResult(call_);
  match_ = match;
  opponent_ = opponent;
  opponentScore_ = opponentScore;
  call_ = 0;
  details_.assign(details, details != nullptr ? details + std::max(detailCount, 0) : details);
  boards_.assign(boards, boards != nullptr ? boards + std::max(boardCount, 0) : boards);
  recorded_.assign(boards_.size(), false);
  user_.Copy(user);
  score_ = score;
  current_ = 0;
  done_ = 0;
  Enter(kStateUpload);
}

void kxNetRankingUpload::Enter(int32_t state) {
  state_ = state;
  switch (state) {
    case kStateUpload: {
      if (current_ >= static_cast<int32_t>(boards_.size())) {
        Enter(kStateFinished);
        return;
      }
      if (checkMode_ == 1) {
        int32_t low = 0, high = 0;
        ScoreWindow(&low, &high);
        if (score_ < low || score_ > high) {
          Enter(kStateRefused);
          return;
        }
      }
      lastScore_ = score_;
      const uint64_t board = boards_[static_cast<size_t>(current_)];
      const int32_t count = static_cast<int32_t>(details_.size());
      call_ = match_ != 0
                  ? gs::ReportMatchScore(board, match_, opponent_, score_, opponentScore_, details_.data(), count)
                  : gs::UploadBoardScore(board, gs::kBoardForceUpdate, score_, details_.data(), count);
      if (call_ == 0) {
        // Nothing to wait for: the board is passed over.
        Enter(kStateNextBoard);
        return;
      }
      gs::RegisterCallResult(
          call_, gs::kCallBoardUploaded,
          [](void* self, uint64_t, const void* data, uint32_t size, bool ioFailure) {
            static_cast<kxNetRankingUpload*>(self)->OnUploaded(data, size, ioFailure);
          },
          this);
      break;
    }
    case kStateRefused:
      details_.clear();
      boards_.clear();
      done_ = 1;
      break;
    case kStateFinished: done_ = 1; break;
    default: break;
  }
}

void kxNetRankingUpload::OnUploaded(const void* data, uint32_t size, bool ioFailure) {
  // The answer says whether the board recorded the score: a refused report
  // (no such match, the opponent's disagreed or never came) or a call that
  // failed is no upload. The next board follows either way.
  gs::BoardUploadResult result;
  if (!ioFailure && data != nullptr && size == sizeof result) std::memcpy(&result, data, sizeof result);
  if (current_ >= 0 && current_ < static_cast<int32_t>(recorded_.size()))
    recorded_[static_cast<size_t>(current_)] = result.success != 0;
  call_ = 0;
  Enter(kStateNextBoard);
}

bool kxNetRankingUpload::IsRecorded(int32_t board) const {
  return board >= 0 && board < static_cast<int32_t>(recorded_.size()) && recorded_[static_cast<size_t>(board)];
}

bool kxNetRankingUpload::IsAllRecorded() const {
  return std::all_of(recorded_.begin(), recorded_.end(), [](bool recorded) { return recorded; });
}

bool kxNetRankingUpload::IsUnderway() const {
  if (done_ != 0) return false;
  if (state_ == kStateNextBoard) return true;
  return call_ != 0 && gs::GetLobbyClient() != nullptr;
}

void kxNetRankingUpload::Update() {
  if (state_ != kStateNextBoard) return;
  ++current_;
  if (current_ < static_cast<int32_t>(boards_.size())) {
    Enter(kStateUpload);
  } else {
    Enter(kStateFinished);
  }
}

#include "mode/kxnetworkwrapper.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "mode/versusonline/kxuinetbattlemanager.h"
#include "network/kxnetmanager.h"
#include "network/kxnetuserid.h"
#include "network/kxnetworkwrapper.h"

void kxFillRankingEntry(kxNetRankingRow* entry, int32_t rankIndex, const kxNetDisplayRecord& display, int32_t rank,
                        int32_t score) {
  if (entry == nullptr) return;
  entry->position = static_cast<int32_t>(display.profile.formatVersion);
  entry->rankIndex = rankIndex;
  entry->secondPosition = rank - 1 < 0 ? INT_MAX : rank - 1;
  entry->score = score;
  BuildProfileSummary(&entry->summary, display.profile, display.counters);
  entry->profile = display.profile;
  entry->counters = display.counters;
}

kxNetRankingQuery::kxNetRankingQuery() {
  const kxNetManager* net = kxNetManager::GetInstance();
  ranking_ = std::make_unique<kxNetRanking>(net != nullptr ? net->rankingManager : nullptr);
}

kxNetRankingQuery::~kxNetRankingQuery() { ranking_.reset(); }

void kxNetRankingQuery::Prepare(int32_t count) {
  const int32_t n = std::max(count, 0);
  received_ = 0;
  requested_ = n;
  refused_ = 0;
  details_.assign(static_cast<size_t>(n) * kDetailsPerEntry, 0);
  entries_.assign(static_cast<size_t>(n), kxNetRankingDownloadEntry());
  displays_.assign(static_cast<size_t>(n), kxNetDisplayRecord());
}

void kxNetRankingQuery::Watch(bool accepted) {
  // The download object keeps no error when the board has no handle yet:
  // nothing would ever answer, so the request ends here as refused.
  if (!accepted && ranking_ != nullptr && ranking_->GetError() == kxNetRanking::kErrorNone) refused_ = 1;
}

void kxNetRankingQuery::RequestRange(int32_t start, int32_t count) {
  Prepare(count);
  firstRank_ = start;
  if (ranking_ == nullptr) return;
  Watch(ranking_->DownloadRange(board_, details_.data(), static_cast<int32_t>(details_.size() * sizeof(int32_t)),
                                &received_, start + 1, requested_, kDetailsPerEntry, entries_.data()));
}

int32_t kxNetRankingQuery::RequestFriends() {
  received_ = requested_ = firstRank_ = 0;
  rowCount_ = 0;
  const kxUiNetBattleManager* menu = kxUiNetBattleManager::Get();
  const kxNetFriendList* friends = menu != nullptr ? menu->GetFriendList() : nullptr;
  if (ranking_ == nullptr || friends == nullptr || friends->GetCount() <= 0) return 0;
  std::vector<kxNetUserId> found(static_cast<size_t>(friends->GetCount()));
  int32_t count = 0;
  friends->GetFriends(found.data(), &count, 0, friends->GetCount());
  if (count <= 0) return 0;
  const int32_t n = std::min(count + 1, kxNetRanking::kMaxUsers);
  users_.assign(static_cast<size_t>(n), kxNetUserId());
  kxNetGetLocalUserId(&users_[0]);
  for (int32_t i = 1; i < n; ++i) users_[static_cast<size_t>(i)].Copy(found[static_cast<size_t>(i - 1)]);
  Prepare(n);
  Watch(ranking_->DownloadForUsers(board_, details_.data(), static_cast<int32_t>(details_.size() * sizeof(int32_t)),
                                   &received_, users_.data(), n, kDetailsPerEntry, entries_.data()));
  return 1;
}

void kxNetRankingQuery::RequestOwn(int32_t count) {
  Prepare(count);
  firstRank_ = 0;
  if (ranking_ == nullptr) return;
  kxNetUserId own;
  kxNetGetLocalUserId(&own);
  Watch(ranking_->DownloadForUser(board_, details_.data(), static_cast<int32_t>(details_.size() * sizeof(int32_t)),
                                  &received_, own, kDetailsPerEntry, entries_.data()));
}

bool kxNetRankingQuery::IsFinished() const { return refused_ != 0 || (ranking_ != nullptr && ranking_->IsDone()); }

int32_t kxNetRankingQuery::GetStatus() const {
  if (refused_ != 0) return kxNetRanking::kErrorRefused;
  return ranking_ != nullptr ? ranking_->GetError() : kxNetRanking::kErrorNotInitialised;
}

int32_t kxNetRankingQuery::GetEntryCount(int32_t kind) const {
  const int32_t n = kind == 1 ? rowCount_ : (ranking_ != nullptr ? ranking_->GetEntryCount() : 0);
  return std::clamp(n, 0, kMaxEntryCount);
}

void kxNetRankingQuery::ShowPlatformError(int32_t code) const {
  if (ranking_ == nullptr || board_ > kMaxErrorBoard) return;
  if (kxUiNetBattleManager* menu = kxUiNetBattleManager::Get()) menu->ShowPlatformError(code, 1);
}

void kxNetRankingQuery::FillRows(std::vector<kxNetRankingRow>* rows, int32_t sortByScore) {
  if (rows == nullptr) return;
  rows->clear();
  const std::string local = kxNetworkWrapper::GetLocalName();
  localRow_ = -1;
  const int32_t n = std::min({received_, requested_, static_cast<int32_t>(entries_.size())});
  for (int32_t i = 0; i < n; ++i) {
    const kxNetRankingDownloadEntry& e = entries_[static_cast<size_t>(i)];
    if (e.rank <= 0) continue;
    kxNetDisplayRecord& display = displays_[static_cast<size_t>(i)];
    kxNetProfileFromDetails(&display.profile, &display.counters, details_.data(), kDetailsPerEntry * i);
    kxNetRankingRow row;
    kxFillRankingEntry(&row, e.rank - 1, display, e.rank, e.score);
    rows->push_back(row);
    if (local == row.summary.name) localRow_ = e.rank - 1;
  }
  if (sortByScore != 1) return;
  // Equal scores keep the download's order, so that every run lists them
  // alike.
  std::stable_sort(rows->begin(), rows->end(),
                   [](const kxNetRankingRow& a, const kxNetRankingRow& b) { return a.score > b.score; });
  rowCount_ = static_cast<int32_t>(rows->size());
  localRow_ = -1;
  for (int32_t i = 0; i < rowCount_; ++i) {
    kxNetRankingRow& row = (*rows)[static_cast<size_t>(i)];
    row.position = row.secondPosition = i;
    if (local == row.summary.name) localRow_ = i;
  }
}

#include "battle/player/kxplayer/cpu/kxcpupattern.h"

#include "battle/player/kxplayer/cpu/kxcpunames.h"

kxCpuActionTable::kxCpuActionTable() { byId_.reserve(1000); }

kxCpuActionTable::~kxCpuActionTable() = default;

void kxCpuActionTable::AddRow(kxCpuActionRow* row) {
  if (row == nullptr) return;
  const int band = kxCpuBandIndex(row->position.hash);
  if (band < 0) return;
  bands_[band].insert({row->opStatus.hash, row});

  const int32_t rid = row->rid;
  if (rid <= 0 || rid > kMaxIndexedRid) return;
  const auto slot = static_cast<size_t>(rid);
  if (slot >= byId_.size()) byId_.resize(slot + 100, nullptr);
  byId_[slot] = row;
}

int kxCpuActionTable::GetRowById(uint32_t rid, kxCpuActionRow** out) const {
  kxCpuActionRow* row = rid < byId_.size() ? byId_[rid] : nullptr;
  if (out != nullptr) *out = row;
  return row != nullptr ? 1 : 0;
}

int kxCpuActionTable::Collect(const kxCpuSituation& situation, const kxHashedName& opStatus, const kxCpuKeyList& keys,
                              const uint32_t* key, RowList* out) const {
  out->clear();
  const int band = kxCpuBandIndex(situation.band.hash);
  if (band < 0) return 0;
  const auto range = bands_[band].equal_range(opStatus.hash);
  if (range.first == range.second) return 0;
  for (auto it = range.first; it != range.second; ++it) {
    kxCpuActionRow* row = it->second;
    if (row == nullptr) continue;
    // A row of rate 0 or below never qualifies (a negative rate taken as
    // unsigned would make it the heaviest row of all).
    if (row->rate <= 0 || !(row->useCount < static_cast<uint32_t>(row->rate))) continue;
    if (!row->ConditionsMet(keys)) continue;
    if (key != nullptr && !row->HasCondition(*key)) continue;
    out->push_back(row);
  }
  return 1;
}

int kxCpuActionTable::CollectCandidates(const kxCpuSituation& situation, const kxHashedName& opStatus,
                                        const kxCpuKeyList& keys, RowList* out) const {
  return Collect(situation, opStatus, keys, nullptr, out);
}

int kxCpuActionTable::CollectCandidatesWithKey(const kxCpuSituation& situation, const kxHashedName& opStatus,
                                               const kxCpuKeyList& keys, uint32_t key, RowList* out) const {
  return Collect(situation, opStatus, keys, &key, out);
}

void kxCpuActionTable::ResetUseCounts(const kxHashedName& position) {
  int first = kxCpuBandIndex(position.hash);
  int last = first;
  if (first < 0) {
    if (position.hash != kxCpuBandNone.hash) return;
    first = 0;
    last = kBandCount - 1;
  }
  for (int band = first; band <= last; ++band) {
    for (auto& entry : bands_[band]) {
      if (entry.second != nullptr) entry.second->useCount = 0;
    }
  }
}

uint32_t kxCpuActionTable::CountKey(int band, uint32_t key) const {
  if (band < 0 || band >= kBandCount) return 0;
  return static_cast<uint32_t>(bands_[band].count(key));
}

void kxCpuActionTable::Clear() {
  for (Band& band : bands_) band.clear();
  byId_.clear();
}

kxCpuPattern::~kxCpuPattern() = default;

kxCpuActionRow& kxCpuPattern::AppendRow() {
  rows.emplace_back();
  return rows.back();
}

void kxCpuPattern::Clear() {
  table.Clear();
  rows.clear();
}

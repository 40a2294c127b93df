#include "mode/support/kxsupportitem.h"

#include <cstring>
#include <vector>

#include "database/kxdatabasesupportitem.h"

const int32_t kxRandomSupportCandidates[kxRandomSupportCandidateCount] = {1,  2,  4,  5,  6,  7,  8,  9,
                                                                          10, 11, 13, 20, 12, 16, 17, 18};

namespace {

int32_t g_supportItemSet[kxSupportItemIdCount] = {};

// Items from this id on are never compared as the other chosen item.
constexpr int32_t kSupportComparedIds = 35;

struct SupportPair {
  int32_t code;
  float value;
};

float SupportArgument(int32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

bool SupportIdInRange(int32_t id) { return id >= 0 && id < kxSupportItemIdCount; }

// The comparable pairs of an item's two effects.
std::vector<SupportPair> SupportPairs(const kxDatabaseSupportItemRecord& record) {
  std::vector<SupportPair> pairs;
  for (const kxDatabaseSupportItemEffect& e : record.effects) {
    const float a = SupportArgument(e.arguments[0]), b = SupportArgument(e.arguments[1]);
    const bool own = e.target == 1;
    switch (e.conditionId) {
      case 13: pairs.push_back(own ? SupportPair{6, a} : SupportPair{7, -a}); break;
      case 14: pairs.push_back(own ? SupportPair{8, a} : SupportPair{9, -a}); break;
      case 15: pairs.push_back({3, b}); break;
      case 16: pairs.push_back({4, a}); break;
      case 17: pairs.push_back({1, a}); break;
      case 19: pairs.push_back({5, -a}); break;
      case 20: pairs.push_back({0, a}); break;
      case 25: pairs.push_back({10, a}); break;
      case 26: pairs.push_back({12, a}); break;
      case 35:
        if (own) {
          pairs.push_back({6, a});
          pairs.push_back({8, b});
        } else {
          pairs.push_back({7, -a});
          pairs.push_back({9, -b});
        }
        break;
      case 44:
        pairs.push_back({0, 100.0f});
        pairs.push_back({1, 100.0f});
        break;
      case 45: pairs.push_back({11, a}); break;
      case 47:
        pairs.push_back({2, a});
        pairs.push_back({11, 100.0f});
        break;
      default: break;
    }
  }
  return pairs;
}

}  // namespace

int32_t IsSupportItemSet(int32_t id) { return SupportIdInRange(id) ? g_supportItemSet[id] : 0; }

void SetSupportItem(int32_t id, int32_t value, int32_t prune) {
  if (!SupportIdInRange(id)) return;
  g_supportItemSet[id] = value;
  if (prune == 0) return;
  for (int32_t i = 0; i < kxSupportItemIdCount; ++i)
    if (g_supportItemSet[i] != 0 && !SupportItemHasEffect(i)) g_supportItemSet[i] = 0;
}

int32_t CountSetSupportItems() {
  int32_t count = 0;
  for (int32_t flag : g_supportItemSet) count += flag != 0 ? 1 : 0;
  return count;
}

void ClearSupportItems() {
  for (int32_t& flag : g_supportItemSet) flag = 0;
}

bool SupportItemHasEffect(int32_t id) {
  const kxDatabaseSupportItem& items = kxDatabaseSupportItem::GetInstance();
  const kxDatabaseSupportItemRecord* record = items.Find(id);
  if (record == nullptr || record->values[0] <= 0) return true;
  std::vector<SupportPair> pairs = SupportPairs(*record);
  if (pairs.empty()) return true;
  for (int32_t other = 0; other < kSupportComparedIds; ++other) {
    if (other == id || g_supportItemSet[other] == 0) continue;
    const kxDatabaseSupportItemRecord* chosen = items.Find(other);
    if (chosen == nullptr) continue;
    const std::vector<SupportPair> covering = SupportPairs(*chosen);
    std::vector<SupportPair> surviving;
    for (const SupportPair& p : pairs) {
      bool covered = false;
      for (const SupportPair& c : covering) covered = covered || (c.code == p.code && c.value >= p.value);
      if (!covered) surviving.push_back(p);
    }
    pairs.swap(surviving);
  }
  for (const kxDatabaseSupportItemEffect& e : record->effects) {
    if (e.conditionId == 17 && kxSupportSideRequests(0, 42)) return false;
    if (e.conditionId == 19 && kxSupportSideRequests(1, 19)) return false;
  }
  return !pairs.empty();
}

bool IsRandomSupportCandidate(int32_t id) {
  // A pick is bought like any item: it needs its record.
  return IsSupportItemSet(id) == 0 && kxDatabaseSupportItem::GetInstance().Find(id) != nullptr &&
         SupportItemHasEffect(id);
}

bool HasRandomSupportCandidate() {
  for (int32_t id : kxRandomSupportCandidates)
    if (IsRandomSupportCandidate(id)) return true;
  return false;
}

int32_t GetSupportItemCategory(const kxDatabaseSupportItemRecord* record) {
  if (record == nullptr) return 2;
  switch (record->id) {
    case 0:
    case 29: return 1;
    case 21:
    case 22:
    case 25:
    case 26:
    case 27:
    case 28: return 4;
    case 24: return 0;
    default: return 2;
  }
}

bool IsSupportItemUsable(const kxDatabaseSupportItemRecord* record, int32_t windowKind) {
  const int32_t category = GetSupportItemCategory(record);
  if (category == 0) return false;
  return category == 1 || category == windowKind;
}

int32_t GetSupportItemRefusal(const kxDatabaseSupportItemRecord* record, int32_t windowKind, int64_t gold) {
  if (record == nullptr) return kSupportNoRow;
  if (!IsSupportItemUsable(record, windowKind)) return kSupportNotUsable;
  if (IsSupportItemSet(record->id) != 0) return kSupportAlreadyChosen;
  if (!SupportItemHasEffect(record->id)) return kSupportNoEffect;
  // The random item would take the gold and then find nothing to pick.
  if (GetSupportFunctionKind(record->id) == kSupportFunctionRandom && !HasRandomSupportCandidate())
    return kSupportNoEffect;
  if (CountSetSupportItems() >= kxMaxSupportItems) return kSupportTooMany;
  if (gold < static_cast<int64_t>(static_cast<uint32_t>(record->values[1]))) return kSupportTooDear;
  return kSupportSelectable;
}

int32_t GetSupportFunctionKind(int32_t id) {
  switch (id) {
    case kxRandomSupportItemId: return kSupportFunctionRandom;
    case 0:
    case 21:
    case 22:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29: return kSupportFunctionDefault;
    default: return kSupportFunctionSetting;
  }
}

#include "math/kxcollisionmanager.h"

#include <algorithm>
#include <cmath>

#include "kxframework.h"
#include "kxfwservicehooks.h"
#include "kxgameactor.h"
#include "kxgameobject.h"
#include "math/kxboundingvolume.h"
#include "math/kxcollisioncomponent.h"

// The manager's lock, taken for the length of a scope.
class kxCollisionManager::Guard {
 public:
  explicit Guard(zokxCriticalSection& lock) : lock_(lock) { lock_.Lock(); }
  ~Guard() { lock_.Unlock(); }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

 private:
  zokxCriticalSection& lock_;
};

namespace {

bool IsCandidate(const Component& a, const Component& b) {
  return a.GetMask().Intersects(b.GetGroup()) || b.GetMask().Intersects(a.GetGroup());
}

kxCollisionContactBlock* NewBlock() { return kxNew<kxCollisionContactBlock>(); }

}  // namespace

kxCollisionManager::kxCollisionManager() {
  head_.state = tail_.state = kStateDisabled;
  head_.next = &tail_;
  tail_.prev = &head_;
  RegisterShapePairTests(pairTests_);
}

kxCollisionManager::~kxCollisionManager() { Terminate(); }

int32_t kxCollisionManager::Initialize(const kxCollisionManagerParam& param) {
  if (initialised_ != 0) Terminate();
  PushHeap();
  slotCount_ = param.slotCount > 0 ? static_cast<uint32_t>(param.slotCount) : 0u;
  slots_.assign(slotCount_, SlotEntry{});
  bitmapLength_ = (slotCount_ + 7) / 8;
  bitmap_.assign(bitmapLength_, 0);
  head_.state = tail_.state = kStateDisabled;
  head_.next = &tail_;
  head_.prev = nullptr;
  tail_.prev = &head_;
  tail_.next = nullptr;
  if (param.broadPhaseKind != 0) {
    grid_ = kxNew<kxCollisionGrid>();
    grid_->Build(param.broadPhaseCapacity);
  }
  blocks_.push_back(NewBlock());
  PopHeap();
  lock_.Enable();
  initialised_ = 1;
  return 1;
}

void kxCollisionManager::Terminate() {
  PushHeap();
  for (kxCollisionContactBlock* block : blocks_) kxDelete(block);
  blocks_.clear();
  blocks_.shrink_to_fit();
  if (grid_ != nullptr) kxDelete(grid_);
  grid_ = nullptr;
  head_.next = &tail_;
  tail_.prev = &head_;
  slots_.clear();
  slots_.shrink_to_fit();
  bitmap_.clear();
  bitmap_.shrink_to_fit();
  found_ = {};
  candidates_ = {};
  cycle_ = {};
  positionOfSlot_ = {};
  itemsByPosition_ = {};
  sortedBoxes_ = {};
  wideItems_ = {};
  sortedCandidates_ = {};
  candidateMarks_ = {};
  inSortedBoxes_ = {};
  pairStart_ = {};
  pairHigh_ = {};
  sweptPairs_ = {};
  sweepBoxes_ = {};
  candidateFill_ = {};
  sortedPairsValid_ = false;
  PopHeap();
  slotCount_ = 0;
  bitmapLength_ = 0;
  usedBlocks_ = 0;
  currentBlock_ = 0;
  initialised_ = 0;
  lock_.Disable();
}

int32_t kxCollisionManager::Add(Component* component) {
  Guard guard(lock_);
  PushHeap();
  int32_t handle = -1;
  for (uint32_t byte = 0; byte < bitmapLength_ && handle < 0; ++byte) {
    if (bitmap_[byte] == 0xFF) continue;
    for (uint32_t bit = 0; bit < 8; ++bit) {
      const uint32_t slot = byte * 8 + bit;
      if (slot >= slotCount_) break;
      if ((bitmap_[byte] & (1u << bit)) == 0) {
        bitmap_[byte] = static_cast<uint8_t>(bitmap_[byte] | (1u << bit));
        handle = static_cast<int32_t>(slot);
        break;
      }
    }
  }
  if (handle >= 0 && component == nullptr) {
    bitmap_[static_cast<uint32_t>(handle) / 8] &= static_cast<uint8_t>(~(1u << (handle % 8)));
    handle = -1;
  }
  if (handle >= 0) {
    SlotEntry& entry = slots_[static_cast<size_t>(handle)];
    entry.state = kStateEnabled;
    entry.component = component;
    SlotEntry* at = head_.next;
    while (at != &tail_ && at->component != nullptr && at->component->priority <= component->priority) at = at->next;
    entry.next = at;
    entry.prev = at->prev;
    at->prev->next = &entry;
    at->prev = &entry;
    ++listEpoch_;
  }
  PopHeap();
  return handle;
}

void kxCollisionManager::Remove(int32_t handle) {
  Guard guard(lock_);
  if (!ValidHandle(handle)) return;
  SlotEntry& entry = slots_[static_cast<size_t>(handle)];
  entry.state = kStateFree;
  entry.component = nullptr;
}

void kxCollisionManager::Enable(int32_t handle) {
  Guard guard(lock_);
  if (ValidHandle(handle) && slots_[static_cast<size_t>(handle)].state != kStateFree) {
    slots_[static_cast<size_t>(handle)].state = kStateEnabled;
    ++listEpoch_;
  }
}

void kxCollisionManager::Disable(int32_t handle) {
  Guard guard(lock_);
  if (ValidHandle(handle) && slots_[static_cast<size_t>(handle)].state != kStateFree)
    slots_[static_cast<size_t>(handle)].state = kStateDisabled;
}

bool kxCollisionManager::IsEnabled(int32_t handle) const {
  Guard guard(const_cast<zokxCriticalSection&>(lock_));
  return ValidHandle(handle) && slots_[static_cast<size_t>(handle)].state == kStateEnabled;
}

Component* kxCollisionManager::GetComponent(int32_t handle) const {
  Guard guard(const_cast<zokxCriticalSection&>(lock_));
  if (!ValidHandle(handle)) return nullptr;
  const SlotEntry& entry = slots_[static_cast<size_t>(handle)];
  return entry.state != kStateFree ? entry.component : nullptr;
}

int32_t kxCollisionManager::GetRegisteredCount() const {
  Guard guard(const_cast<zokxCriticalSection&>(lock_));
  int32_t n = 0;
  for (const SlotEntry& e : slots_) n += e.component != nullptr ? 1 : 0;
  return n;
}

void kxCollisionManager::Purge() {
  Guard guard(lock_);
  PushHeap();
  for (SlotEntry* e = head_.next; e != &tail_;) {
    SlotEntry* next = e->next;
    if (e->state == kStateFree) {
      e->prev->next = next;
      next->prev = e->prev;
      e->next = e->prev = nullptr;
      e->component = nullptr;
      // The grid is refilled by every grid pass; the item is simply dropped.
      e->gridItem = nullptr;
      e->gridCell = -1;
      const int32_t handle = HandleOf(e);
      bitmap_[static_cast<uint32_t>(handle) / 8] &= static_cast<uint8_t>(~(1u << (handle % 8)));
    }
    e = next;
  }
  PopHeap();
}

void kxCollisionManager::UpdateAll() {
  Guard guard(lock_);
  for (SlotEntry* e = head_.next; e != &tail_; e = e->next) {
    if (e->state == kStateEnabled && e->component != nullptr) e->component->Update();
  }
}

int32_t kxCollisionManager::PassIndex(uint32_t passBits) {
  for (int32_t i = 0; i < 3; ++i) {
    if ((passBits >> i & 1u) != 0) return i;
  }
  return -1;
}

void kxCollisionManager::FillRecord(kxCollisionContact& record, int32_t receiver, Component& other) const {
  record.receiverHandle = receiver;
  record.otherOwnerKind = other.ownerKind;
  record.otherGroups = other.GetGroup();
  record.otherOwnerId = other.GetOwnerId();
}

bool kxCollisionManager::TestPassPair(SlotEntry* a, int32_t handleA, SlotEntry* b, kxCollisionContact& recordA,
                                      kxCollisionContact& recordB) {
  Component* ca = a->component;
  Component* cb = b->component;
  const bool toA = ca->GetMask().Intersects(cb->GetGroup());
  const bool toB = cb->GetMask().Intersects(ca->GetGroup());
  if (!toA && !toB) return false;
  ++lastPassPairsTested_;
  recordA.ClearForTest();
  recordB.ClearForTest();
  const float t = FindShapePairTest(pairTests_, ca, cb, &recordA, &recordB);
  if (t < 0.0f) return false;
  ++lastPassContacts_;
  const int32_t handleB = HandleOf(b);
  FillRecord(recordA, handleA, *cb);
  FillRecord(recordB, handleB, *ca);
  // Both deliveries are decided before the first callback runs; a callback
  // of A may delete B (or A), so B is reached only while its slot still
  // holds it.
  if (toA) ca->DeliverContact(&recordA);
  if (toB && b->state != kStateFree && b->component == cb) cb->DeliverContact(&recordB);
  return true;
}

namespace {

// The pair tests of these kinds report contacts only where the shapes'
// boxes meet; every other kind is tested against everything. Boxes grow by
// a margin far above the tests' rounding.
void SetSortedBox(float* min, float* max, const zokxVector3& lo, const zokxVector3& hi) {
  const float lows[3] = {lo.x, lo.y, lo.z}, highs[3] = {hi.x, hi.y, hi.z};
  for (int axis = 0; axis < 3; ++axis) {
    const float size = std::max(std::fabs(lows[axis]), std::fabs(highs[axis]));
    const float margin = 1e-3f + size * 1e-4f;
    min[axis] = lows[axis] - margin;
    max[axis] = highs[axis] + margin;
  }
}

bool SortedBoxesMeet(const float* minA, const float* maxA, const float* minB, const float* maxB) {
  return minA[0] <= maxB[0] && minB[0] <= maxA[0] && minA[1] <= maxB[1] && minB[1] <= maxA[1] && minA[2] <= maxB[2] &&
         minB[2] <= maxA[2];
}

// Wider than this along x or the sweep axis, a box is tested against
// everything instead of widening every search of the sorted list.
constexpr float kSortedWideLimit = 2000.0f;

}  // namespace

void kxCollisionManager::SortPassItems(bool withPairs) {
  sortedListEpoch_ = listEpoch_;
  sortedShapeEpoch_ = Component::GetShapeEpoch();
  PushHeap();
  positionOfSlot_.assign(slotCount_, UINT32_MAX);
  itemsByPosition_.clear();
  uint32_t position = 0;
  for (SlotEntry* e = head_.next; e != &tail_; e = e->next, ++position) {
    positionOfSlot_[static_cast<size_t>(HandleOf(e))] = position;
    SortedItem item{e, position, true, {0, 0, 0}, {0, 0, 0}};
    Component* c = e->state == kStateEnabled ? e->component : nullptr;
    if (c != nullptr) {
      const int32_t kind = c->GetShapeKind();
      if (kind == kShapeSphere) {
        // The sphere sweeps over its step: the box of both ends.
        const BVSphere* sphere = static_cast<const BVSphere*>(c);
        const zokxVector3& p = sphere->GetCenter();
        const zokxVector3& m = sphere->GetMove();
        const float r = sphere->GetRadius();
        const zokxVector3 q(p.x + m.x, p.y + m.y, p.z + m.z);
        SetSortedBox(item.min, item.max,
                     zokxVector3(std::min(p.x, q.x) - r, std::min(p.y, q.y) - r, std::min(p.z, q.z) - r),
                     zokxVector3(std::max(p.x, q.x) + r, std::max(p.y, q.y) + r, std::max(p.z, q.z) + r));
        item.wide = false;
      } else if (kind == kShapeObb || kind == kShapeCapsule) {
        const kxAabb& box = c->GetCachedAABB();
        SetSortedBox(item.min, item.max, box.min, box.max);
        item.wide = false;
      }
      // A box that is not a number anywhere compares false: test it
      // against everything.
      for (int axis = 0; axis < 3 && !item.wide; ++axis)
        if (!(item.min[axis] <= item.max[axis])) item.wide = true;
      if (!item.wide && item.max[0] - item.min[0] > kSortedWideLimit) item.wide = true;
    }
    itemsByPosition_.push_back(item);
  }
  candidateMarks_.assign((itemsByPosition_.size() + 63) / 64, 0);
  sortedBoxes_.clear();
  wideItems_.clear();
  sortedMaxWidth_ = 0.0f;
  // The sweep axis: the one along which the centres of the boxes spread the
  // most. Which axis is swept changes only how the candidates are found;
  // every candidate still has to meet the box on all three axes.
  float low[3] = {0.0f, 0.0f, 0.0f}, high[3] = {0.0f, 0.0f, 0.0f};
  bool any = false;
  for (const SortedItem& item : itemsByPosition_) {
    if (item.wide || item.entry->state != kStateEnabled || item.entry->component == nullptr) continue;
    for (int axis = 0; axis < 3; ++axis) {
      const float centre = 0.5f * item.min[axis] + 0.5f * item.max[axis];
      low[axis] = any ? std::min(low[axis], centre) : centre;
      high[axis] = any ? std::max(high[axis], centre) : centre;
    }
    any = true;
  }
  sortAxis_ = 0;
  for (int axis = 1; axis < 3; ++axis)
    if (high[axis] - low[axis] > high[sortAxis_] - low[sortAxis_]) sortAxis_ = axis;
  const int32_t k = sortAxis_;
  for (const SortedItem& item : itemsByPosition_) {
    if (item.entry->state != kStateEnabled || item.entry->component == nullptr) continue;
    if (item.wide || item.max[k] - item.min[k] > kSortedWideLimit) {
      wideItems_.push_back(&item);
    } else {
      const Component* c = item.entry->component;
      sortedBoxes_.push_back(SortedBox{{item.min[0], item.min[1], item.min[2]},
                                       {item.max[0], item.max[1], item.max[2]},
                                       item.position,
                                       c->GetGroup(),
                                       c->GetMask(),
                                       kNoSetClass});
      sortedMaxWidth_ = std::max(sortedMaxWidth_, item.max[k] - item.min[k]);
    }
  }
  std::sort(sortedBoxes_.begin(), sortedBoxes_.end(), [k](const SortedBox& x, const SortedBox& y) {
    return x.min[k] != y.min[k] ? x.min[k] < y.min[k] : x.position < y.position;
  });
  sortedPairsValid_ = false;
  if (withPairs) SweepSortedPairs();
  PopHeap();
}

uint32_t kxCollisionManager::SetClassOf(const kxCollisionGroupSet& group, const kxCollisionGroupSet& mask) {
  const auto same = [](const kxCollisionGroupSet& x, const kxCollisionGroupSet& y) {
    return x.words[0] == y.words[0] && x.words[1] == y.words[1] && x.words[2] == y.words[2] && x.words[3] == y.words[3];
  };
  for (uint32_t i = 0; i < setClassCount_; ++i)
    if (same(setClassGroups_[i], group) && same(setClassMasks_[i], mask)) return i;
  if (setClassCount_ == kMaxSetClasses) return kNoSetClass;
  const uint32_t i = setClassCount_++;
  setClassGroups_[i] = group;
  setClassMasks_[i] = mask;
  for (uint32_t j = 0; j <= i; ++j) {
    const bool meet =
        setClassMasks_[i].Intersects(setClassGroups_[j]) || setClassMasks_[j].Intersects(setClassGroups_[i]);
    setClassesMeet_[i][j] = setClassesMeet_[j][i] = meet;
  }
  return i;
}

void kxCollisionManager::SweepSortedPairs() {
  // Boxes sorted by their low end along the axis: box j (after i) meets box
  // i only if it starts before i ends, so one forward scan from each box
  // finds each meeting pair once. Every sorted box's component was enabled
  // at the sort.
  const int32_t k = sortAxis_;
  const size_t n = sortedBoxes_.size();
  // Components share a few (group, mask) pairs: whether two pairs meet is
  // looked up once per pair of them.
  setClassCount_ = 0;
  for (SortedBox& box : sortedBoxes_) box.setClass = SetClassOf(box.group, box.mask);
  inSortedBoxes_.assign(itemsByPosition_.size(), 0);
  pairStart_.assign(itemsByPosition_.size() + 1, 0);
  sweptPairs_.clear();
  bool unclassed = false;
  for (const SortedBox& box : sortedBoxes_) {
    inSortedBoxes_[box.position] = 1;
    unclassed = unclassed || box.setClass == kNoSetClass;
  }
  const auto add = [this](const SortedBox& a, const SortedBox& b) {
    if (!SortedBoxesMeet(a.min, a.max, b.min, b.max)) return;
    const uint32_t low = std::min(a.position, b.position), high = std::max(a.position, b.position);
    sweptPairs_.push_back(uint64_t{low} << 32 | high);
    ++pairStart_[low + 1];
  };
  // The sweep reads a compact list of the boxes' ends along the axis. Each
  // item's pairs are put in position order below, so the order in which
  // the sweep finds them does not matter.
  if (unclassed) {
    // Past the table's classes: one sweep over all boxes, the sets
    // compared pair by pair where a class is missing.
    sweepBoxes_.clear();
    for (size_t i = 0; i < n; ++i)
      sweepBoxes_.push_back(
          SweepBox{sortedBoxes_[i].min[k], sortedBoxes_[i].max[k], static_cast<uint32_t>(i), sortedBoxes_[i].setClass});
    const size_t m = sweepBoxes_.size();
    for (size_t i = 0; i < m; ++i) {
      const SweepBox& sa = sweepBoxes_[i];
      const SortedBox& a = sortedBoxes_[sa.box];
      for (size_t j = i + 1; j < m && sweepBoxes_[j].min <= sa.max; ++j) {
        const SweepBox& sb = sweepBoxes_[j];
        const SortedBox& b = sortedBoxes_[sb.box];
        if (sa.setClass != kNoSetClass && sb.setClass != kNoSetClass) {
          if (!setClassesMeet_[sa.setClass][sb.setClass]) continue;
        } else if (!a.mask.Intersects(b.group) && !b.mask.Intersects(a.group)) {
          continue;
        }
        add(a, b);
      }
    }
  } else {
    // One list per class in sweep order; only the lists of classes that
    // meet are swept against each other, so a box never visits the many
    // near it that it can never touch (a side's own projectiles).
    uint32_t classStart[kMaxSetClasses + 1] = {};
    for (const SortedBox& box : sortedBoxes_) ++classStart[box.setClass + 1];
    for (uint32_t c = 0; c < setClassCount_; ++c) classStart[c + 1] += classStart[c];
    uint32_t fill[kMaxSetClasses];
    std::copy(classStart, classStart + kMaxSetClasses, fill);
    sweepBoxes_.resize(n);
    for (size_t i = 0; i < n; ++i) {
      const SortedBox& box = sortedBoxes_[i];
      sweepBoxes_[fill[box.setClass]++] = SweepBox{box.min[k], box.max[k], static_cast<uint32_t>(i), box.setClass};
    }
    for (uint32_t c = 0; c < setClassCount_; ++c) {
      const SweepBox* listA = sweepBoxes_.data() + classStart[c];
      const size_t countA = classStart[c + 1] - classStart[c];
      if (setClassesMeet_[c][c]) {
        for (size_t i = 0; i < countA; ++i)
          for (size_t j = i + 1; j < countA && listA[j].min <= listA[i].max; ++j)
            add(sortedBoxes_[listA[i].box], sortedBoxes_[listA[j].box]);
      }
      for (uint32_t d = c + 1; d < setClassCount_; ++d) {
        if (!setClassesMeet_[c][d]) continue;
        const SweepBox* listB = sweepBoxes_.data() + classStart[d];
        const size_t countB = classStart[d + 1] - classStart[d];
        // Each pair once: from the box of A when it starts no later than
        // the box of B, else from the box of B.
        size_t from = 0;
        for (size_t i = 0; i < countA; ++i) {
          while (from < countB && listB[from].min < listA[i].min) ++from;
          for (size_t j = from; j < countB && listB[j].min <= listA[i].max; ++j)
            add(sortedBoxes_[listA[i].box], sortedBoxes_[listB[j].box]);
        }
        from = 0;
        for (size_t j = 0; j < countB; ++j) {
          while (from < countA && listA[from].min <= listB[j].min) ++from;
          for (size_t i = from; i < countA && listA[i].min <= listB[j].max; ++i)
            add(sortedBoxes_[listA[i].box], sortedBoxes_[listB[j].box]);
        }
      }
    }
  }
  for (size_t p = 1; p < pairStart_.size(); ++p) pairStart_[p] += pairStart_[p - 1];
  pairHigh_.resize(sweptPairs_.size());
  // Scatter by the low position, then order each item's few pairs.
  candidateFill_.assign(pairStart_.begin(), pairStart_.end() - 1);
  for (const uint64_t pair : sweptPairs_) pairHigh_[candidateFill_[pair >> 32]++] = static_cast<uint32_t>(pair);
  for (size_t p = 0; p + 1 < pairStart_.size(); ++p)
    if (pairStart_[p + 1] - pairStart_[p] > 1)
      std::sort(pairHigh_.begin() + pairStart_[p], pairHigh_.begin() + pairStart_[p + 1]);
  sortedPairsValid_ = true;
}

bool kxCollisionManager::SortedItemsStale() const {
  return sortedListEpoch_ != listEpoch_ || sortedShapeEpoch_ != Component::GetShapeEpoch();
}

void kxCollisionManager::QuerySorted(const SortedItem& a, uint32_t after) {
  PushHeap();
  sortedCandidates_.clear();
  if (a.wide) {
    for (const SortedItem& item : itemsByPosition_)
      if (item.position > after && item.entry->state == kStateEnabled) sortedCandidates_.push_back(&item);
    PopHeap();
    return;
  }
  if (sortedPairsValid_ && inSortedBoxes_[a.position] != 0) {
    // The swept pairs of a, merged in position order with the wide items.
    const uint32_t* pair = pairHigh_.data() + pairStart_[a.position];
    const uint32_t* pairEnd = pairHigh_.data() + pairStart_[a.position + 1];
    pair = std::upper_bound(pair, pairEnd, after);
    auto wide = wideItems_.begin();
    while (wide != wideItems_.end() && (*wide)->position <= after) ++wide;
    while (pair != pairEnd || wide != wideItems_.end()) {
      if (wide == wideItems_.end() || (pair != pairEnd && *pair < (*wide)->position))
        sortedCandidates_.push_back(&itemsByPosition_[*pair++]);
      else
        sortedCandidates_.push_back(*wide++);
    }
    PopHeap();
    return;
  }
  // The hits are marked by position and read back in position order.
  const int32_t k = sortAxis_;
  const float from = a.min[k] - sortedMaxWidth_;
  auto it = std::lower_bound(sortedBoxes_.begin(), sortedBoxes_.end(), from,
                             [k](const SortedBox& box, float x) { return box.min[k] < x; });
  size_t lowWord = candidateMarks_.size(), highWord = 0;
  const auto mark = [&](uint32_t position) {
    const size_t word = position / 64;
    candidateMarks_[word] |= uint64_t{1} << (position % 64);
    lowWord = std::min(lowWord, word);
    highWord = std::max(highWord, word);
  };
  for (; it != sortedBoxes_.end() && it->min[k] <= a.max[k]; ++it) {
    const SortedBox& b = *it;
    if (b.position > after && SortedBoxesMeet(a.min, a.max, b.min, b.max)) mark(b.position);
  }
  for (const SortedItem* b : wideItems_)
    if (b->position > after) mark(b->position);
  for (size_t word = lowWord; word <= highWord && word < candidateMarks_.size(); ++word) {
    for (uint64_t bits = candidateMarks_[word]; bits != 0; bits &= bits - 1) {
      const uint32_t position = static_cast<uint32_t>(word * 64) + static_cast<uint32_t>(__builtin_ctzll(bits));
      sortedCandidates_.push_back(&itemsByPosition_[position]);
    }
    candidateMarks_[word] = 0;
  }
  PopHeap();
}

void kxCollisionManager::ExecutePass(int32_t pushTiming, int32_t attackTiming) {
  if (initialised_ == 0 || executeFlag_ == 0) return;
  Guard guard(lock_);
  kxCollisionContact recordA, recordB;
  lastPassPairsTested_ = lastPassContacts_ = 0;
  int32_t enabled = 0;
  for (SlotEntry* e = head_.next; e != &tail_ && enabled < sortedPassMinimum_; e = e->next)
    enabled += e->state == kStateEnabled ? 1 : 0;
  const bool sorted = enabled >= sortedPassMinimum_;
  if (sorted) SortPassItems(true);
  for (SlotEntry* a = head_.next; a != &tail_; a = a->next) {
    if (a->state != kStateEnabled) continue;
    Component* ca = a->component;
    const bool bit0 = (ca->passBits & 1u) != 0;
    if ((attackTiming == 0 && !bit0) || (pushTiming == 0 && bit0)) continue;
    const int32_t handleA = HandleOf(a);
    if (!sorted) {
      for (SlotEntry* b = a->next; b != &tail_; b = b->next) {
        if (b->state == kStateEnabled) TestPassPair(a, handleA, b, recordA, recordB);
        if (a->state != kStateEnabled) break;
      }
      continue;
    }
    // Only the pairs whose boxes meet, in list order; after a delivery that
    // changed the list or a shape, the rest of a's pairs come from a new
    // sort, after the entry just tested.
    if (SortedItemsStale()) SortPassItems(false);
    QuerySorted(itemsByPosition_[positionOfSlot_[static_cast<size_t>(handleA)]],
                positionOfSlot_[static_cast<size_t>(handleA)]);
    for (size_t i = 0; i < sortedCandidates_.size(); ++i) {
      SlotEntry* b = sortedCandidates_[i]->entry;
      const bool delivered = b->state == kStateEnabled && TestPassPair(a, handleA, b, recordA, recordB);
      if (a->state != kStateEnabled) break;
      if (delivered && SortedItemsStale()) {
        SortPassItems(false);
        const uint32_t after = positionOfSlot_[static_cast<size_t>(HandleOf(b))];
        QuerySorted(itemsByPosition_[positionOfSlot_[static_cast<size_t>(handleA)]], after);
        i = static_cast<size_t>(-1);
      }
    }
  }
  Purge();
}

void kxCollisionManager::Execute_PushTimingQEL(uint32_t /*blockMask*/) { ExecutePass(1, 0); }

void kxCollisionManager::Execute_AttackTimmingQEL(uint32_t /*blockMask*/) { ExecutePass(0, 1); }

void kxCollisionManager::ExecuteDeferred_Pass1(uint32_t /*blockMask*/) { ExecuteDeferred(1); }
void kxCollisionManager::ExecuteDeferred_Pass2(uint32_t /*blockMask*/) { ExecuteDeferred(2); }
void kxCollisionManager::ExecuteDeferredRepeating_Pass1(uint32_t /*blockMask*/) { ExecuteDeferredRepeating(1); }
void kxCollisionManager::ExecuteDeferredRepeating_Pass2(uint32_t /*blockMask*/) { ExecuteDeferredRepeating(2); }

void kxCollisionManager::StartRecording() {
  currentBlock_ = 0;
  usedBlocks_ = 1;
  blocks_[0]->count = 0;
}

void kxCollisionManager::RecordPair(SlotEntry* a, SlotEntry* b) {
  Component* ca = a->component;
  Component* cb = b->component;
  if (!IsCandidate(*ca, *cb)) return;
  kxCollisionContactBlock* block = blocks_[static_cast<size_t>(currentBlock_)];
  if (block->count + 2 >= kxCollisionContactBlock::kRecordCount) {
    ++currentBlock_;
    if (static_cast<size_t>(currentBlock_) == blocks_.size()) {
      PushHeap();
      blocks_.push_back(NewBlock());
      PopHeap();
    }
    block = blocks_[static_cast<size_t>(currentBlock_)];
    block->count = 0;
    usedBlocks_ = currentBlock_ + 1;
  }
  kxCollisionContact& ra = block->records[block->count];
  kxCollisionContact& rb = block->records[block->count + 1];
  const float t = FindShapePairTest(pairTests_, ca, cb, &ra, &rb);
  if (!(t >= 0.0f)) return;
  FillRecord(ra, HandleOf(a), *cb);
  FillRecord(rb, HandleOf(b), *ca);
  ra.receiver = ca->GetMask().Intersects(cb->GetGroup()) ? ca : nullptr;
  rb.receiver = cb->GetMask().Intersects(ca->GetGroup()) ? cb : nullptr;
  block->count += 2;
}

void kxCollisionManager::DeliverRecorded() {
  for (int32_t i = 0; i < usedBlocks_; ++i) {
    kxCollisionContactBlock* block = blocks_[static_cast<size_t>(i)];
    for (uint32_t k = 0; k < block->count; ++k) {
      kxCollisionContact& record = block->records[k];
      // An earlier callback may have deleted the receiver: its slot no
      // longer names it then.
      if (record.receiver != nullptr && PeekComponent(record.receiverHandle) == record.receiver)
        record.receiver->DeliverContact(&record);
    }
  }
}

void kxCollisionManager::WalkPlain(uint32_t passBits) {
  for (SlotEntry* a = head_.next; a != &tail_; a = a->next) {
    if (a->component == nullptr || a->state != kStateEnabled || (a->component->passBits & passBits) == 0) continue;
    for (SlotEntry* b = a->next; b != &tail_; b = b->next) {
      if (b->component != nullptr && b->state == kStateEnabled) RecordPair(a, b);
      if (a->state != kStateEnabled) break;
    }
  }
}

bool kxCollisionManager::WalkGrid(uint32_t passBits) {
  grid_->Clear();
  for (SlotEntry* e = head_.next; e != &tail_; e = e->next) {
    e->gridItem = nullptr;
    e->gridCell = -1;
    if (e->component == nullptr || e->state != kStateEnabled) continue;
    if (!grid_->Insert(*e)) {
      grid_->Clear();
      return false;
    }
  }
  for (SlotEntry* a = head_.next; a != &tail_; a = a->next) {
    if (a->component == nullptr || a->state != kStateEnabled) continue;
    if ((a->component->passBits & passBits) == 0) {
      grid_->Unlink(*a);
      continue;
    }
    grid_->Query(*a, found_);
    for (Component* cb : found_) {
      SlotEntry* b = &slots_[static_cast<size_t>(cb->GetHandle())];
      RecordPair(a, b);
    }
  }
  return true;
}

void kxCollisionManager::ExecuteDeferred(uint32_t passBits) {
  if (initialised_ == 0) return;
  Guard guard(lock_);
  StartRecording();
  // A grid whose items run out leaves this pass to the plain walk.
  if (grid_ == nullptr || !WalkGrid(passBits)) {
    StartRecording();
    WalkPlain(passBits);
  }
  DeliverRecorded();
  Purge();
}

void kxCollisionManager::ExecuteDeferredRepeating(uint32_t passBits) {
  if (initialised_ == 0) return;
  if (grid_ != nullptr) {
    ExecuteDeferred(passBits);
    return;
  }
  Guard guard(lock_);
  PushHeap();
  cycle_.clear();
  for (SlotEntry* e = head_.next; e != &tail_; e = e->next) cycle_.push_back(e);
  PopHeap();
  for (;;) {
    PushHeap();
    candidates_.clear();
    for (SlotEntry* e = head_.next; e != &tail_; e = e->next) candidates_.push_back(e);
    PopHeap();
    SlotEntry* lastAtStart = tail_.prev;
    StartRecording();
    for (SlotEntry* a : cycle_) {
      if (a->component == nullptr || a->state != kStateEnabled || (a->component->passBits & passBits) == 0) continue;
      // A meets the components outside the pass wherever they stand and
      // the pass members behind it.
      const auto at = std::find(candidates_.begin(), candidates_.end(), a);
      const size_t position = static_cast<size_t>(at - candidates_.begin());
      if (at != candidates_.end()) candidates_.erase(at);
      for (size_t i = 0; i < candidates_.size(); ++i) {
        SlotEntry* b = candidates_[i];
        if (b->component == nullptr || b->state != kStateEnabled) continue;
        if (i < position && (b->component->passBits & passBits) != 0) continue;
        RecordPair(a, b);
      }
    }
    DeliverRecorded();
    // Entries linked behind the last one form the next cycle.
    PushHeap();
    cycle_.clear();
    if (lastAtStart->next != nullptr) {
      for (SlotEntry* e = lastAtStart->next; e != &tail_; e = e->next) cycle_.push_back(e);
    }
    PopHeap();
    if (cycle_.empty()) break;
  }
  Purge();
}

bool kxCollisionManager::PassesFilter(Component* a, Component* b) {
  if (a == nullptr || b == nullptr || !IsCandidate(*a, *b)) return false;
  const kxAabb& x = a->GetCachedAABB();
  const kxAabb& y = b->GetCachedAABB();
  return x.min.x <= y.max.x && y.min.x <= x.max.x && x.min.y <= y.max.y && y.min.y <= x.max.y && x.min.z <= y.max.z &&
         y.min.z <= x.max.z;
}

namespace {
void IgnoreContact(void*, kxCollisionContact*) {}
}  // namespace

void kxCollisionManager::SelfTest() {
  PushHeap();
  auto* objects = kxNew<kxGameObjectContainer<kxGameObject>>(kxGameObjectRegistry::Get());
  auto* actor = kxNew<kxGameActor>(*objects);
  kxCollisionGroupSet nine;
  nine.Set(9);
  BVObb* boxes[64];
  for (BVObb*& box : boxes) {
    box = kxNew<BVObb>(actor, actor, &IgnoreContact);
    box->ownerKind = Component::kOwnerPlayer;
    box->priority = 5;
    box->SetGroup(nine);
    box->SetMask(nine);
    box->passBits = 2;
    box->SetCenter(zokxVector3(0.0f, 0.0f, 0.0f));
    box->SetAxes(zokxVector3(1.0f, 0.0f, 0.0f), zokxVector3(0.0f, 1.0f, 0.0f), zokxVector3(0.0f, 0.0f, 1.0f));
    box->SetHalfExtents(100.0f, 100.0f, 100.0f);
    box->Register();
  }
  ExecuteDeferred(1);
  ExecuteDeferred(2);
  for (BVObb* box : boxes) kxDelete(box);
  kxDelete(actor);
  kxDelete(objects);
  PopHeap();
}

// ---- grid -------------------------------------------------------------------

void kxCollisionGrid::Build(int32_t capacity) {
  BuildWithCellSize(zokxVector3(-4000.0f, -4000.0f, -1000.0f), zokxVector3(4000.0f, 4000.0f, 1000.0f),
                    zokxVector3(800.0f, 800.0f, 400.0f), capacity);
}

void kxCollisionGrid::BuildWithBounds(const zokxVector3& min, const zokxVector3& max, int32_t capacity) {
  BuildWithCellSize(min, max, cellSize_, capacity);
}

void kxCollisionGrid::BuildWithCellSize(const zokxVector3& min, const zokxVector3& max, const zokxVector3& cellSize,
                                        int32_t capacity) {
  min_ = min;
  max_ = max;
  cellSize_ = cellSize;
  zokxVector3 size = cellSize;
  cellCount_ = 0;
  const float extent[3] = {max.x - min.x, max.y - min.y, max.z - min.z};
  for (int32_t level = 0; level < kLevels; ++level) {
    const float s[3] = {size.x, size.y, size.z};
    for (int axis = 0; axis < 3; ++axis) {
      const float n = s[axis] > 0.0f ? std::ceil(extent[axis] / s[axis]) : 0.0f;
      counts_[level][axis] = n > 0.0f && n < 4096.0f ? static_cast<int32_t>(n) : 0;
    }
    far_[level] = zokxVector3(min.x + static_cast<float>(counts_[level][0]) * size.x,
                              min.y + static_cast<float>(counts_[level][1]) * size.y,
                              min.z + static_cast<float>(counts_[level][2]) * size.z);
    offsets_[level] = cellCount_;
    cellCount_ += counts_[level][0] * counts_[level][1] * counts_[level][2];
    size = zokxVector3(size.x * 2.0f, size.y * 2.0f, size.z * 2.0f);
  }
  PushHeap();
  heads_.assign(static_cast<size_t>(cellCount_) + 1, nullptr);
  items_.assign(static_cast<size_t>(capacity > 0 ? capacity : 0), Item{nullptr, nullptr, nullptr});
  PopHeap();
  used_ = 0;
}

void kxCollisionGrid::Clear() {
  std::fill(heads_.begin(), heads_.end(), nullptr);
  used_ = 0;
}

bool kxCollisionGrid::BeyondLevel(int32_t level, const zokxVector3& min, const zokxVector3& max) const {
  const zokxVector3& far = far_[level];
  return max.x < min_.x || max.y < min_.y || max.z < min_.z || min.x > far.x || min.y > far.y || min.z > far.z;
}

void kxCollisionGrid::CornerCell(int32_t level, const zokxVector3& p, int32_t out[3]) const {
  const float v[3] = {(p.x - min_.x) / cellSize_.x, (p.y - min_.y) / cellSize_.y, (p.z - min_.z) / cellSize_.z};
  for (int axis = 0; axis < 3; ++axis) {
    const float f = std::floor(v[axis]);
    // Far outside the bounds the cell number only needs to stay outside.
    const int32_t c = f < -65536.0f ? -65536 : f > 65536.0f ? 65536 : static_cast<int32_t>(f);
    out[axis] = c >> level;
  }
}

int32_t kxCollisionGrid::CellOf(const zokxVector3& min, const zokxVector3& max) const {
  for (int32_t level = 0; level < kLevels; ++level) {
    if (BeyondLevel(level, min, max)) continue;
    int32_t lo[3], hi[3];
    CornerCell(level, min, lo);
    CornerCell(level, max, hi);
    if (lo[0] != hi[0] || lo[1] != hi[1] || lo[2] != hi[2]) continue;
    const int32_t* n = counts_[level];
    if (lo[0] < 0 || lo[0] >= n[0] || lo[1] < 0 || lo[1] >= n[1] || lo[2] < 0 || lo[2] >= n[2]) continue;
    return offsets_[level] + lo[0] + (lo[1] + lo[2] * n[1]) * n[0];
  }
  return cellCount_;
}

bool kxCollisionGrid::Insert(Entry& entry) {
  if (used_ >= static_cast<int32_t>(items_.size())) return false;
  const kxAabb& box = entry.component->GetCachedAABB();
  const int32_t cell = CellOf(box.min, box.max);
  Item* item = &items_[static_cast<size_t>(used_++)];
  item->component = entry.component;
  item->prev = nullptr;
  item->next = heads_[static_cast<size_t>(cell)];
  if (item->next != nullptr) item->next->prev = item;
  heads_[static_cast<size_t>(cell)] = item;
  entry.gridItem = item;
  entry.gridCell = cell;
  return true;
}

void kxCollisionGrid::UnlinkItem(Item* item, int32_t cell) {
  if (item->prev != nullptr) {
    item->prev->next = item->next;
  } else if (heads_[static_cast<size_t>(cell)] == item) {
    heads_[static_cast<size_t>(cell)] = item->next;
  }
  if (item->next != nullptr) item->next->prev = item->prev;
  item->prev = item->next = nullptr;
  item->component = nullptr;
}

void kxCollisionGrid::Unlink(Entry& entry) {
  if (entry.gridItem != nullptr && entry.gridCell >= 0 && entry.gridCell <= cellCount_)
    UnlinkItem(entry.gridItem, entry.gridCell);
  entry.gridItem = nullptr;
  entry.gridCell = -1;
}

void kxCollisionGrid::Query(Entry& a, zokxVector<Component*>& out) {
  out.clear();
  Component* self = a.component;
  const kxAabb& box = self->GetCachedAABB();
  auto visit = [&](int32_t cell) {
    for (Item* item = heads_[static_cast<size_t>(cell)]; item != nullptr;) {
      Item* next = item->next;
      if (item->component == self) {
        UnlinkItem(item, cell);
        a.gridItem = nullptr;
        a.gridCell = -1;
      } else if (kxCollisionManager::PassesFilter(self, item->component)) {
        PushHeap();
        out.push_back(item->component);
        PopHeap();
      }
      item = next;
    }
  };
  for (int32_t level = 0; level < kLevels; ++level) {
    const int32_t* n = counts_[level];
    if (n[0] * n[1] * n[2] == 0 || BeyondLevel(level, box.min, box.max)) continue;
    int32_t lo[3], hi[3];
    CornerCell(level, box.min, lo);
    CornerCell(level, box.max, hi);
    for (int axis = 0; axis < 3; ++axis) {
      lo[axis] = std::clamp(lo[axis], 0, n[axis] - 1);
      hi[axis] = std::clamp(hi[axis], 0, n[axis] - 1);
    }
    for (int32_t x = lo[0]; x <= hi[0]; ++x) {
      for (int32_t y = lo[1]; y <= hi[1]; ++y) {
        for (int32_t z = lo[2]; z <= hi[2]; ++z) visit(offsets_[level] + x + (y + z * n[1]) * n[0]);
      }
    }
  }
  visit(cellCount_);
  std::stable_sort(out.begin(), out.end(),
                   [](const Component* l, const Component* r) { return l->priority < r->priority; });
}

// ---- framework hooks ---------------------------------------------------------

namespace {

kxCollisionManager* CreateCollisionManager(const kxCollisionManagerParam& param) {
  kxCollisionManager* manager = kxNew<kxCollisionManager>();
  manager->Initialize(param);
  return manager;
}

void DestroyCollisionManager(kxCollisionManager* manager) {
  if (manager == nullptr) return;
  manager->Terminate();
  kxDelete(manager);
}

}  // namespace

void kxInstallCollisionManagerHooks() {
  kxFwServiceHooks hooks = kxGetFwServiceHooks();
  hooks.createCollision = &CreateCollisionManager;
  hooks.destroyCollision = &DestroyCollisionManager;
  kxSetFwServiceHooks(&hooks);
}

kxCollisionManager* kxGetCollisionManager() { return kxFramework::Get().collision; }

#pragma once
// The process-wide registry of collision components and its passes. Slots
// are handed out lowest free first; registered components sit in one list
// ordered by priority (equal priorities in order of registration), so every
// pass visits them in an order that depends on neither addresses nor
// clocks. A pass tests each pair whose groups and masks meet with the
// shape-pair test of their kinds and delivers a contact record to each side
// that reacts to the other. The framework creates the manager through its
// service hooks (kxInstallCollisionManagerHooks).
//
// While the execute flag is 0 the immediate passes do nothing (the battle
// clears it on the frames where the duel logic does not advance).

#include <cstdint>

#include "math/kxcollisioncontact.h"
#include "math/kxcollisionmanagerparam.h"
#include "math/kxshapepairtests.h"
#include "std/zokxstlallocator.h"
#include "std/zokxthread.h"
#include "std/zokxvector.h"

class Component;
class kxCollisionGrid;

// Records of the deferred passes: 254 are used (127 contacts), the last two
// stay free.
struct kxCollisionContactBlock {
  static constexpr uint32_t kRecordCount = 256;
  kxCollisionContact records[kRecordCount];
  uint32_t count = 0;
};

class kxCollisionManager : public zokxStlAllocator {
 public:
  static constexpr int32_t kStateFree = 0, kStateEnabled = 1, kStateDisabled = 2;

  struct GridItem {
    Component* component;
    GridItem* prev;
    GridItem* next;
  };
  struct SlotEntry {
    int32_t state = kStateFree;
    Component* component = nullptr;
    SlotEntry* next = nullptr;
    SlotEntry* prev = nullptr;
    GridItem* gridItem = nullptr;
    int32_t gridCell = -1;
  };

  // Empty, with the shape-pair tests registered.
  kxCollisionManager();
  // Terminates.
  ~kxCollisionManager() override;
  kxCollisionManager(const kxCollisionManager&) = delete;
  kxCollisionManager& operator=(const kxCollisionManager&) = delete;

  // Allocates the slots, the bitmap, the grid (broad-phase kind not 0) and
  // contact block 0 in the manager's heap; returns 1.
  int32_t Initialize(const kxCollisionManagerParam& param);
  // Frees everything Initialize and the passes allocated.
  void Terminate();

  // The lowest free slot, the entry linked in front of the first entry of
  // greater priority (or a removed entry); -1 when none is free or the
  // component is null.
  int32_t Add(Component* component);
  // The entry is marked removed; its slot stays taken until the next purge.
  void Remove(int32_t handle);
  void Enable(int32_t handle);
  void Disable(int32_t handle);
  bool IsEnabled(int32_t handle) const;
  // The component a handle names, null for a free or removed slot or a
  // handle out of range.
  Component* GetComponent(int32_t handle) const;
  // The same without taking the lock: for the passes, which hold it, and for
  // the deliveries they make on the thread that runs them.
  Component* PeekComponent(int32_t handle) const {
    if (!ValidHandle(handle)) return nullptr;
    const SlotEntry& entry = slots_[static_cast<size_t>(handle)];
    return entry.state != kStateFree ? entry.component : nullptr;
  }
  // Unlinks the removed entries and frees their slots.
  void Purge();
  // Component::Update on every enabled component.
  void UpdateAll();
  // 0, 1 or 2: the lowest of the pass bits 0..2 that is set; -1 for none.
  static int32_t PassIndex(uint32_t passBits);

  // The immediate pass: the push pass takes the components with pass bit 0
  // set as the first side, the attack pass those with it clear; contacts
  // are delivered while the walk goes on.
  // With many components the pass first sorts their boxes along the axis of
  // their widest spread (a sphere's box covers its whole step) and tests
  // only the pairs whose boxes
  // meet, in the same order as the full walk; a delivery that adds, enables
  // or reshapes a component makes it sort again, so the contacts and their
  // order are those of the full walk.
  void ExecutePass(int32_t pushTiming, int32_t attackTiming);
  // The number of enabled components from which the pass sorts (test seam;
  // the default suits the battle).
  static constexpr int32_t kDefaultSortedPassMinimum = 16;
  void SetSortedPassMinimum(int32_t count) { sortedPassMinimum_ = count; }
  // The last immediate pass: pairs given to a shape test, contacts found.
  int32_t GetLastPassPairsTested() const { return lastPassPairsTested_; }
  int32_t GetLastPassContacts() const { return lastPassContacts_; }
  // Frame-task entries of the two immediate passes.
  void Execute_PushTimingQEL(uint32_t blockMask);
  void Execute_AttackTimmingQEL(uint32_t blockMask);
  // The deferred passes: every component sharing a pass bit is tested
  // against the later ones; the contacts are recorded into the blocks and
  // delivered after the walk.
  void ExecuteDeferred(uint32_t passBits);
  // Like ExecuteDeferred, repeated for components that the delivery
  // registered (without a grid).
  void ExecuteDeferredRepeating(uint32_t passBits);
  void ExecuteDeferred_Pass1(uint32_t blockMask);
  void ExecuteDeferred_Pass2(uint32_t blockMask);
  void ExecuteDeferredRepeating_Pass1(uint32_t blockMask);
  void ExecuteDeferredRepeating_Pass2(uint32_t blockMask);

  // A candidate pair whose cached boxes overlap (boundaries included).
  static bool PassesFilter(Component* a, Component* b);
  // 64 equal boxes on one actor through both deferred passes: the second
  // records 2016 contacts in 16 blocks.
  void SelfTest();

  void SetExecuteFlag(int32_t on) { executeFlag_ = on; }
  int32_t GetExecuteFlag() const { return executeFlag_; }
  bool IsInitialized() const { return initialised_ != 0; }
  int32_t GetSlotCount() const { return static_cast<int32_t>(slotCount_); }
  // Slots holding a component.
  int32_t GetRegisteredCount() const;
  // Blocks existing, blocks the last deferred pass wrote, and a block.
  int32_t GetBlockCount() const { return static_cast<int32_t>(blocks_.size()); }
  int32_t GetUsedBlockCount() const { return usedBlocks_; }
  const kxCollisionContactBlock* GetBlock(int32_t i) const { return blocks_[static_cast<size_t>(i)]; }
  // The grid, null without a broad phase.
  kxCollisionGrid* GetGrid() const { return grid_; }
  const kxShapePairTable& GetShapePairTable() const { return pairTests_; }

 private:
  class Guard;

  bool ValidHandle(int32_t handle) const { return handle >= 0 && static_cast<uint32_t>(handle) < slotCount_; }
  int32_t HandleOf(const SlotEntry* entry) const { return static_cast<int32_t>(entry - slots_.data()); }
  // Fills the manager's part of a record: the receiver and the other side.
  void FillRecord(kxCollisionContact& record, int32_t receiver, Component& other) const;
  // Deferred recording: the next two records of the current block.
  void RecordPair(SlotEntry* a, SlotEntry* b);
  void StartRecording();
  void DeliverRecorded();
  // The immediate pass's pair step; true when a contact was delivered.
  bool TestPassPair(SlotEntry* a, int32_t handleA, SlotEntry* b, kxCollisionContact& recordA,
                    kxCollisionContact& recordB);
  // The sorted pass: its boxes in list order and sorted along the sweep axis.
  struct SortedItem {
    SlotEntry* entry;
    uint32_t position;  // in the list, counting every linked entry
    bool wide;          // tested against every other entry
    float min[3];
    float max[3];
  };
  // The boxes of the items that are not wide, sorted along the sweep axis,
  // each with its item's position and sets: one flat array, so that a query
  // scans it without reaching into the items.
  struct SortedBox {
    float min[3];
    float max[3];
    uint32_t position;
    kxCollisionGroupSet group;  // the component's sets at the sort
    kxCollisionGroupSet mask;
    uint32_t setClass;  // index of its (group, mask) pair, kNoSetClass when none
  };
  // The distinct (group, mask) pairs of one sort, and which of them meet.
  static constexpr uint32_t kMaxSetClasses = 32, kNoSetClass = UINT32_MAX;
  uint32_t SetClassOf(const kxCollisionGroupSet& group, const kxCollisionGroupSet& mask);
  // `withPairs`: also finds every meeting pair of sorted boxes in one
  // forward sweep, which the queries then read instead of scanning.
  void SortPassItems(bool withPairs);
  void SweepSortedPairs();
  bool SortedItemsStale() const;
  // The enabled entries after `after` whose boxes meet a's, by position.
  void QuerySorted(const SortedItem& a, uint32_t after);
  // The deferred walk without a grid.
  void WalkPlain(uint32_t passBits);
  // The deferred walk over the grid; false (nothing recorded) when the grid
  // ran out of items.
  bool WalkGrid(uint32_t passBits);

  uint32_t bitmapLength_ = 0;
  zokxVector<uint8_t> bitmap_;
  uint32_t slotCount_ = 0;
  zokxVector<SlotEntry> slots_;
  SlotEntry head_;
  SlotEntry tail_;
  kxCollisionGrid* grid_ = nullptr;
  zokxVector<kxCollisionContactBlock*> blocks_;
  int32_t currentBlock_ = 0;
  int32_t usedBlocks_ = 0;
  kxShapePairTable pairTests_;
  zokxCriticalSection lock_;
  int32_t initialised_ = 0;
  int32_t executeFlag_ = 1;
  // Reused by the grid walk and the repeating pass.
  zokxVector<Component*> found_;
  zokxVector<SlotEntry*> candidates_;
  zokxVector<SlotEntry*> cycle_;
  // The sorted pass.
  int32_t sortedPassMinimum_ = kDefaultSortedPassMinimum;
  int32_t lastPassPairsTested_ = 0, lastPassContacts_ = 0;
  uint32_t listEpoch_ = 0;  // adds and enables
  uint32_t sortedListEpoch_ = 0, sortedShapeEpoch_ = 0;
  float sortedMaxWidth_ = 0.0f;
  zokxVector<uint32_t> positionOfSlot_;
  zokxVector<SortedItem> itemsByPosition_;
  zokxVector<SortedBox> sortedBoxes_;
  // The axis along which the boxes are sorted: the one along which their
  // centres spread the most, so that a query's window holds few of them.
  int32_t sortAxis_ = 0;
  zokxVector<const SortedItem*> wideItems_;
  zokxVector<const SortedItem*> sortedCandidates_;
  zokxVector<uint64_t> candidateMarks_;  // by position, cleared after each query
  // The meeting pairs of the sorted boxes by their lower position: the
  // higher positions of item p's pairs, ascending, are
  // pairHigh_[pairStart_[p] .. pairStart_[p + 1]). Valid only while
  // sortedPairsValid_; a sort made in the middle of a pass leaves them out.
  bool sortedPairsValid_ = false;
  zokxVector<uint8_t> inSortedBoxes_;  // by position
  zokxVector<uint32_t> pairStart_;
  zokxVector<uint32_t> pairHigh_;
  zokxVector<uint64_t> sweptPairs_;  // (low << 32 | high), in sweep order
  // The sorted boxes the sweep reads, in their order: the ends along the
  // axis, the index in sortedBoxes_ and the set class.
  struct SweepBox {
    float min;
    float max;
    uint32_t box;
    uint32_t setClass;
  };
  zokxVector<SweepBox> sweepBoxes_;
  zokxVector<uint32_t> candidateFill_;
  uint32_t setClassCount_ = 0;
  kxCollisionGroupSet setClassGroups_[kMaxSetClasses], setClassMasks_[kMaxSetClasses];
  bool setClassesMeet_[kMaxSetClasses][kMaxSetClasses] = {};
};

// The broad phase: three levels of cells over fixed bounds (each level's
// cells twice the size of the level below) and an overflow list; a
// component goes into the lowest level cell that holds its whole box.
class kxCollisionGrid : public zokxStlAllocator {
 public:
  using Item = kxCollisionManager::GridItem;
  using Entry = kxCollisionManager::SlotEntry;
  static constexpr int32_t kLevels = 3;

  // Bounds (-4000, -4000, -1000) .. (4000, 4000, 1000), cells of (800, 800,
  // 400) at level 0.
  void Build(int32_t capacity);
  void BuildWithBounds(const zokxVector3& min, const zokxVector3& max, int32_t capacity);
  void BuildWithCellSize(const zokxVector3& min, const zokxVector3& max, const zokxVector3& cellSize, int32_t capacity);
  // Empties every cell and frees every item.
  void Clear();
  // Takes the next item for the entry's component; false when every item is
  // in use (nothing is written then).
  bool Insert(Entry& entry);
  // Takes the entry's item out of its cell.
  void Unlink(Entry& entry);
  // The other components in the cells the box of a's entry touches and the
  // overflow list that pass the filter, by ascending priority (equal
  // priorities in the order found); a's own item is unlinked.
  void Query(Entry& a, zokxVector<Component*>& out);

  int32_t GetCellCount() const { return cellCount_; }
  int32_t GetOverflowCell() const { return cellCount_; }
  int32_t GetLevelCount(int32_t level, int32_t axis) const { return counts_[level][axis]; }
  int32_t GetCapacity() const { return static_cast<int32_t>(items_.size()); }
  int32_t GetItemsInUse() const { return used_; }

 private:
  // The cell of the box, or the overflow cell.
  int32_t CellOf(const zokxVector3& min, const zokxVector3& max) const;
  bool BeyondLevel(int32_t level, const zokxVector3& min, const zokxVector3& max) const;
  void CornerCell(int32_t level, const zokxVector3& p, int32_t out[3]) const;
  void UnlinkItem(Item* item, int32_t cell);

  zokxVector3 min_{-4000.0f, -4000.0f, -1000.0f};
  zokxVector3 max_{4000.0f, 4000.0f, 1000.0f};
  zokxVector3 cellSize_{800.0f, 800.0f, 400.0f};
  int32_t counts_[kLevels][3] = {};
  int32_t offsets_[kLevels] = {};
  zokxVector3 far_[kLevels];
  int32_t cellCount_ = 0;
  zokxVector<Item*> heads_;
  zokxVector<Item> items_;
  int32_t used_ = 0;
};

// Installs the framework's creation and destruction of the manager
// (kxFwServiceHooks createCollision / destroyCollision): the manager is
// made in the framework's heap and initialised with the framework's
// parameters.
void kxInstallCollisionManagerHooks();
// The framework's manager, null while there is none.
kxCollisionManager* kxGetCollisionManager();

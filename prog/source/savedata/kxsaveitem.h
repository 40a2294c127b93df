#pragma once
// The state word that every unlockable of the save record carries, its tests
// and its update rule, and the 40-byte item entry most item tables are made
// of. Bits: 0x1 and 0x2 listed (two kinds), 0x20 obtained and new, 0x40
// obtained and seen, 0x400 withheld, 0x800 used up, 0x8000/0x10000/0x20000
// the source group, 0x100000 an arrival notice; 0x1000 (clear withheld and
// used up) and 0x200000 (clear the notice) are commands of an incoming word
// and never stored.

#include <cstdint>

constexpr uint32_t kItemUntouched = 0x20000;
constexpr uint32_t kItemListedMask = 0x3;
constexpr uint32_t kItemListedFirst = 0x1;
constexpr uint32_t kItemObtainedNew = 0x20;
constexpr uint32_t kItemObtainedSeen = 0x40;
constexpr uint32_t kItemHaveMask = 0x63;  // listed and obtained bits together
constexpr uint32_t kItemWithheld = 0x400;
constexpr uint32_t kItemUsedUp = 0x800;
constexpr uint32_t kItemBlockedMask = 0xC00;  // withheld and used up
constexpr uint32_t kItemClearBlockedCommand = 0x1000;
constexpr uint32_t kItemSourceMask = 0x38000;
constexpr uint32_t kItemNotice = 0x100000;
constexpr uint32_t kItemClearNoticeCommand = 0x200000;

// One item of an item table.
struct kxSaveItemEntry {
  uint32_t state;    // reset 0x20000
  uint32_t value;    // count or value, meaning per table; reset 0
  uint8_t data[32];  // meaning per table; reset zero

  // {0x20000, 0, zero}.
  void Reset();
};
static_assert(sizeof(kxSaveItemEntry) == 40, "item entries are stored as 40 bytes");

// The tests on a state word.
constexpr bool IsItemUntouched(uint32_t s) { return (s & ~kItemUntouched) == 0; }
constexpr bool IsItemObtained(uint32_t s) {
  return (s & (kItemObtainedNew | kItemObtainedSeen)) != 0 && (s & kItemBlockedMask) == 0 && (s & kItemSourceMask) != 0;
}
constexpr bool IsItemObtainedAndNew(uint32_t s) { return IsItemObtained(s) && (s & kItemObtainedNew) != 0; }
constexpr bool IsItemListed(uint32_t s) { return (s & kItemListedMask) != 0 && (s & kItemBlockedMask) == 0; }
constexpr bool IsItemListedFirstKind(uint32_t s) { return IsItemListed(s) && (s & kItemListedFirst) != 0; }
constexpr bool IsItemObtainedOrListed(uint32_t s) { return IsItemObtained(s) || IsItemListed(s); }

// The update rule: an incoming 0 or 0x20000 returns the word to untouched;
// otherwise each group the incoming word carries (listed/obtained, source,
// notice) replaces the stored one, the two commands clear what they name,
// and the remaining incoming bits are added.
uint32_t MergeItemState(uint32_t state, uint32_t incoming);
// Obtained and new becomes obtained and seen; any other word is unchanged.
uint32_t MarkItemSeen(uint32_t state);

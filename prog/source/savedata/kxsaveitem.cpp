#include "savedata/kxsaveitem.h"

#include <cstring>

void kxSaveItemEntry::Reset() {
  state = kItemUntouched;
  value = 0;
  std::memset(data, 0, sizeof data);
}

uint32_t MergeItemState(uint32_t s, uint32_t f) {
  if ((f & ~kItemUntouched) == 0) return f | kItemUntouched;
  if (f & kItemHaveMask) s &= ~kItemHaveMask;
  if (f & kItemSourceMask) s &= ~kItemSourceMask;
  if (f & kItemNotice) s &= ~kItemNotice;
  if (f & kItemClearBlockedCommand) {
    s &= ~kItemBlockedMask;
    f &= ~kItemClearBlockedCommand;
  }
  if (f & kItemClearNoticeCommand) {
    s &= ~kItemNotice;
    f &= ~kItemClearNoticeCommand;
  }
  return s | f;
}

uint32_t MarkItemSeen(uint32_t s) { return IsItemObtainedAndNew(s) ? (s & ~kItemHaveMask) | kItemObtainedSeen : s; }

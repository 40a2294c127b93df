#include "std/zokxmemorylistold.h"

zokxMemoryListOld::zokxMemoryListOld(uint32_t count) {
  if (count == 0) return;
  PushHeap();
  slots_ = static_cast<void**>(zokxMemAllocInHeap(sizeof(void*) * count, heap_, __FILE__, __LINE__));
  PopHeap();
  if (slots_ == nullptr) return;
  count_ = count;
  for (uint32_t i = 0; i < count; ++i) slots_[i] = nullptr;
}

zokxMemoryListOld::~zokxMemoryListOld() { Release(); }

void zokxMemoryListOld::Release() {
  if (slots_ != nullptr) {
    PushHeap();
    zokxDelete(slots_);
    PopHeap();
    slots_ = nullptr;
  }
  count_ = 0;
}

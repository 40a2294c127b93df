#include "kxupdatestatetable.h"

const kxStateTableEntry* kxStateTable::FindFirst(int32_t phase) const {
  for (uint64_t i = 0; i < count; ++i)
    if (entries[i].phase == phase) return &entries[i];
  return nullptr;
}

void* UpdateStateTable(kxStateTable* table, void* context) {
  if (table == nullptr) return nullptr;
  if (const kxStateTableEntry* next = table->requested) {
    const kxStateTableEntry* leaving = table->current;
    if (leaving != nullptr && leaving->leave != nullptr) leaving->leave(context);
    table->previousPhase = leaving != nullptr ? leaving->phase : -1;
    table->current = next;
    table->requested = nullptr;
    if (next->enter != nullptr) next->enter(context);
  }
  const kxStateTableEntry* current = table->current;
  return current != nullptr && current->frame != nullptr ? current->frame(context) : nullptr;
}

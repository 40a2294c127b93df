#include "kxupdatestatetable.h"

const kxStateTableEntry* kxStateTable::FindFirst(int32_t phase) const {
  for (uint64_t i = 0; i < count; ++i)
    if (entries[i].phase == phase) return &entries[i];
  return nullptr;
}

int32_t kxStateTable::GetState() const {
  if (requested != nullptr) return requested->phase;
  return current != nullptr ? current->phase : -1;
}

void kxStateTable::RequestState(int32_t phase) {
  requested = nullptr;
  requested = FindFirst(phase);
}

void* UpdateStateTable(kxStateTable* table, void* context) {
  if (table == nullptr) return nullptr;
  if (table->requested != nullptr) {
    if (const kxStateTableEntry* leaving = table->current; leaving != nullptr && leaving->leave != nullptr)
      leaving->leave(context);
    // The leave may have changed the request (or the current entry).
    const kxStateTableEntry* left = table->current;
    const kxStateTableEntry* next = table->requested;
    table->previousPhase = left != nullptr ? left->phase : -1;
    table->requested = nullptr;
    table->current = next;
    if (next != nullptr && next->enter != nullptr) next->enter(context);
  }
  const kxStateTableEntry* current = table->current;
  return current != nullptr && current->frame != nullptr ? current->frame(context) : nullptr;
}

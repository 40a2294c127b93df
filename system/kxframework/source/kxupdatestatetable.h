#pragma once
// The generic step of a table-driven phase machine: a constant table of
// entries {phase id, enter, per-frame, leave}, a current and a requested
// entry. Screens, transitions and mode flows of the game share it.

#include <cstdint>

using kxStateTableFunction = void* (*)(void* context);

struct kxStateTableEntry {
  int32_t phase;
  kxStateTableFunction enter;
  kxStateTableFunction frame;
  kxStateTableFunction leave;
  void* reserved;
};

struct kxStateTable {
  uint64_t count = 0;
  const kxStateTableEntry* entries = nullptr;
  const kxStateTableEntry* current = nullptr;
  const kxStateTableEntry* requested = nullptr;
  int32_t previousPhase = -1;

  // The first entry of `phase`, null when the table has none.
  const kxStateTableEntry* FindFirst(int32_t phase) const;
};

// When an entry is requested: the current entry's leave runs, its phase
// (-1 without a current entry) becomes the previous phase, the requested
// entry becomes current, the request is cleared and the new entry's enter
// runs. Then, on every call, the current entry's per-frame function runs;
// its result is returned (null when there is none).
void* UpdateStateTable(kxStateTable* table, void* context);

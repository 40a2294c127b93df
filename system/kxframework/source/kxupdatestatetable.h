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
  // The requested entry's phase while a request is pending, else the
  // current entry's, else -1.
  int32_t GetState() const;
  // Drops any pending request, then requests the first entry of `phase`;
  // a phase the table lacks leaves no request. The change happens at the
  // next UpdateStateTable.
  void RequestState(int32_t phase);
};

// When an entry is requested: the current entry's leave runs; the request
// and the current entry are read again (the leave may have requested
// another entry); the current entry's phase (-1 without one) becomes the
// previous phase, the request is cleared, the requested entry becomes
// current and its enter runs. Then, on every call, the current entry's per-frame function runs;
// its result is returned (null when there is none).
void* UpdateStateTable(kxStateTable* table, void* context);

#pragma once
// The per-frame arbitration of queued player events of one name: when
// several are pending, only those with the highest priority key survive and
// the others are cancelled before the event manager dispatches them. The
// key of a record is the signed value of its last argument when it has two
// or more, and the lowest 32-bit value otherwise. The step keeps no state.

#include <cstdint>

#include "kxeventmanager.h"

class kxPlayerExclude {
 public:
  // The event name the step arbitrates.
  static constexpr const char* kEventName = "hoge";
  static constexpr int32_t kPriority = 53;

  // The task "kxPlayerExclude::CalculateCtrl": cancels every pending
  // record of the name whose key is below the highest.
  static void CalculateCtrl();

  static int32_t KeyOf(const kxEventRecord& record);
  // The records of `pending` with name `hash` that lose: their key is below
  // the highest key among the records of that name. In queue order.
  static zokxVector<kxEventRecord> SelectCancelled(const zokxVector<kxEventRecord>& pending, uint32_t hash);
};

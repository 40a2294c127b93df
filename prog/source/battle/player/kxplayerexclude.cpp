#include "battle/player/kxplayerexclude.h"

#include <algorithm>
#include <climits>

#include "kxframework.h"

int32_t kxPlayerExclude::KeyOf(const kxEventRecord& record) {
  if (record.argCount < 2 || record.argCount > kxEventRecord::kMaxArgs) return INT_MIN;
  return static_cast<int32_t>(record.args[record.argCount - 1].value);
}

zokxVector<kxEventRecord> kxPlayerExclude::SelectCancelled(const zokxVector<kxEventRecord>& pending, uint32_t hash) {
  zokxVector<kxEventRecord> cancelled;
  bool any = false;
  int32_t top = INT_MIN;
  for (const kxEventRecord& r : pending) {
    if (r.nameHash != hash) continue;
    top = any ? std::max(top, KeyOf(r)) : KeyOf(r);
    any = true;
  }
  if (!any) return cancelled;
  for (const kxEventRecord& r : pending)
    if (r.nameHash == hash && KeyOf(r) < top) cancelled.push_back(r);
  return cancelled;
}

void kxPlayerExclude::CalculateCtrl() {
  kxEventManager* events = kxFramework::Get().eventManager;
  if (events == nullptr) return;
  zokxVector<kxEventRecord>* pending = events->GetPendingEvents();
  if (pending == nullptr) return;
  if (!pending->empty()) {
    static const uint32_t hash = kxEventNameHash(kEventName);
    for (const kxEventRecord& r : SelectCancelled(*pending, hash)) events->CancelPendingEvent(r);
  }
  kxDelete(pending);
}

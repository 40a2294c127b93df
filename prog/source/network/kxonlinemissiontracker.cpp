#include "network/kxonlinemissiontracker.h"

#include <atomic>

namespace {
std::atomic<kxOnlineMissionTracker*> g_tracker{nullptr};
}  // namespace

void kxOnlineMissionTracker::SetInstance(kxOnlineMissionTracker* tracker) { g_tracker.store(tracker); }
kxOnlineMissionTracker* kxOnlineMissionTracker::GetInstance() { return g_tracker.load(); }

void kxOnlineMissionTracker::ReportAttackName(const char* name) {
  if (name == nullptr) return;
  if (kxOnlineMissionTracker* tracker = g_tracker.load()) tracker->OnAttackName(name);
}

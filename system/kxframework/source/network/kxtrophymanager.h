#pragma once
// The game's achievements on the game service. Game code asks for an
// achievement by index; the manager queues the request, waits 60 frames and
// lets a short worker, "TrophyUnlockThread", set the achievement and store
// the user's stats, one achievement at a time. It keeps the unlocked state of
// every registered achievement (read from the service when it answers the
// stats request) and unlocks the completion achievement by itself once every
// achievement that counts towards it is unlocked.

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "renderbridge/zorxthread.h"

namespace platform::gameservice {
struct Notice;
}

struct kxTrophyEntry {
  const char* name;  // the service's API name
  int32_t counted;   // non-zero: counts towards the completion achievement
};

class kxTrophyManager {
 public:
  // Frames an unlock waits at the head of the queue before its worker starts.
  static constexpr int32_t kWaitFrames = 60;
  enum State : int32_t { kIdle = 0, kRunning = 1, kFinished = 2 };

  kxTrophyManager();
  ~kxTrophyManager();
  kxTrophyManager(const kxTrophyManager&) = delete;
  kxTrophyManager& operator=(const kxTrophyManager&) = delete;

  // Replaces the list: `count` entries, every flag cleared, and asks the
  // service for the user's current stats. A running unlock ends first.
  void Register(int32_t count, const kxTrophyEntry* entries, int32_t completion);
  // The same with every counted flag 0.
  void RegisterNames(int32_t count, const char* const* names, int32_t completion);

  // Queues an unlock; an index outside the list, already unlocked or already
  // queued is ignored.
  void Unlock(int32_t index);
  // 0 outside the list.
  int32_t IsUnlocked(int32_t index) const;
  // 1 outside the list.
  int32_t IsCounted(int32_t index) const;
  // True when every achievement is unlocked, not counted, or the completion
  // achievement (true with none).
  bool AllCountedUnlocked() const;

  // The "Trophy" task, once a frame on the main thread.
  void Update();

  int32_t GetCount() const { return static_cast<int32_t>(names_.size()); }
  const char* GetName(int32_t index) const;
  int32_t GetCompletion() const { return completion_; }
  const std::deque<int32_t>& GetQueue() const { return queue_; }
  int32_t GetState() const { return state_.load(); }
  int32_t GetWaited() const { return waited_; }
  int32_t GetCurrent() const { return current_; }
  // Waits for a running unlock worker to end (shutdown, tests).
  void JoinUnlockThread();

 private:
  static void OnStatsReceived(void* user, const platform::gameservice::Notice& notice);
  static uint32_t UnlockThreadMain(void* argument);

  std::vector<std::string> names_;
  std::vector<int32_t> unlocked_;
  std::vector<int32_t> counted_;
  std::deque<int32_t> queue_;
  std::atomic<int32_t> state_{kIdle};
  int32_t waited_ = 0;
  int32_t current_ = -1;
  int32_t completion_ = 0;
  int statsHandle_ = 0;
  int storedHandle_ = 0;
  zorxThread thread_;
};

// The framework's "Trophy" task body (declared with the framework's hooks).
void kxStepTrophies(kxTrophyManager* trophies);

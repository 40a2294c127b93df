#pragma once
// The achievement manager as far as the application registers with it: it
// keeps the names and flags of the achievements for later unlocks. Asking
// the platform for the user's current achievement data and the unlock queue
// belong to the online layer and are not here yet.

#include <cstdint>
#include <string>
#include <vector>

struct kxTrophyEntry {
  const char* name;
  int32_t flag;
};

class kxTrophyManager {
 public:
  // Copies the names and flags of `count` entries.
  void Register(int32_t count, const kxTrophyEntry* entries, int32_t option);

  int32_t GetCount() const { return static_cast<int32_t>(names_.size()); }
  const char* GetName(int32_t index) const;
  int32_t GetFlag(int32_t index) const;
  // Asks for achievement `index` to be unlocked (again); the platform's
  // unlock queue takes the requests once the online layer stands. An index
  // outside the registered entries is ignored.
  void Unlock(int32_t index);
  // How often achievement `index` was asked for.
  int32_t GetUnlockRequests(int32_t index) const;

 private:
  std::vector<std::string> names_;
  std::vector<int32_t> flags_;
  std::vector<int32_t> unlockRequests_;
};

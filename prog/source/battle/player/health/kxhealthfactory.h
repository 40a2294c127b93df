#pragma once
// The process-wide map from status-condition id to the creator of its
// class. It exists while a battle is loaded: the battle's loading creates
// and fills it, the end of the battle scene destroys it. A request whose id
// has no creator (or no factory) starts nothing.

#include <cstdint>

#include "std/zokxmap.h"

class kxPlayer;
class kxHealthCondition;
struct kxHealthRequest;

class kxHealthFactory {
 public:
  // Allocates the condition in the current heap with the owner and a copy
  // of the request; null when the allocation fails.
  using Creator = kxHealthCondition* (*)(kxPlayer* owner, const kxHealthRequest& request);

  // The process-wide factory, created on the first call.
  static kxHealthFactory* Create();
  // Clears and frees the factory; nothing when there is none.
  static void Destroy();
  // Null while no battle is loaded.
  static kxHealthFactory* Get();

  // A later registration of an id replaces the earlier one.
  void Register(int32_t id, Creator creator);
  Creator Find(int32_t id) const;
  int32_t GetCount() const { return static_cast<int32_t>(creators_.size()); }

 private:
  zokxMap<int32_t, Creator> creators_;
};

// Fills the factory with the creators of the condition classes: ids 1..34
// and 36..78 (35 is split by the manager and has none).
void kxRegisterHealthConditions(kxHealthFactory& factory);

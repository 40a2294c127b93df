// The framework's broadcast channel: named events (by the CRC-32 of the name)
// with up to eight typed arguments, sent at once or after a number of frames
// and dispatched in send order to every listener. Listeners are called in the
// order they registered: the battle runs in lockstep on two machines, and an
// order taken from addresses would differ between them.
#pragma once

#include <atomic>
#include <cstdint>

#include "kxkernelmemory.h"

uint32_t kxEventNameHash(const char* name);

struct kxEventArg {
  uint32_t type;   // 0 integer, 1 float
  uint32_t value;  // the int32 or the float's bits
};

struct kxEventRecord {
  static constexpr uint32_t kMaxArgs = 8;
  uint32_t nameHash;
  uint32_t argCount;
  kxEventArg args[kMaxArgs];
};

class kxEventManagerImpl;

class kxEventManager {
 public:
  using Function = void (*)(void* listener, const kxEventRecord* record);

  kxEventManager();
  ~kxEventManager();
  kxEventManager(const kxEventManager&) = delete;
  kxEventManager& operator=(const kxEventManager&) = delete;

  // Each returns hash when the event was queued, 0 when it was dispatched at
  // once (negative delay).
  uint32_t Send(uint32_t hash, int32_t delay);
  uint32_t Send(uint32_t hash, int32_t delay, int a);
  uint32_t Send(uint32_t hash, int32_t delay, int a, int b);
  uint32_t Send(uint32_t hash, int32_t delay, float f);
  uint32_t Send(uint32_t hash, int32_t delay, uint32_t count, const kxEventArg* args);

  void Update();

  void AddListener(void* listener, Function function);
  void RemoveListener(void* listener);

  void SetEnabled(int32_t flag);
  const zokxVector<kxEventRecord>& GetDispatchedEvents() const;
  // A new vector with copies of the queued records (caller deletes it).
  zokxVector<kxEventRecord>* GetPendingEvents() const;
  void CancelPendingEvent(const kxEventRecord& record);
  void ClearPendingEvents();

 private:
  friend class kxEventManagerImpl;

  struct Listener {
    void* listener;
    Function function;  // null once removed during a dispatch
  };

  class ListenerTable : public zokxStlAllocator {
   public:
    zokxMap<void*, Listener*> entries;  // lookup by owner
    zokxVector<Listener*> order;        // dispatch order: registration order
    // Immediate sends may dispatch from other threads.
    std::atomic<int32_t> dispatchDepth{0};
    std::atomic<bool> hasRemoved{false};
  };

  void Dispatch(const kxEventRecord& record);

  kxEventManagerImpl* impl_;
  ListenerTable listeners_;
};

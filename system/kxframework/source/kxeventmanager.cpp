#include "kxeventmanager.h"

#include <algorithm>
#include <cstring>
#include <map>

uint32_t kxEventNameHash(const char* name) { return name != nullptr ? NameCrc32String(name) : 0u; }

namespace {

struct kxQueuedEvent {
  kxEventRecord record;
  int32_t countdown;
  int32_t sequence;
};

kxEventRecord MakeRecord(uint32_t hash, uint32_t count, const kxEventArg* args) {
  kxEventRecord record;
  std::memset(&record, 0, sizeof(record));
  record.nameHash = hash;
  if (count > kxEventRecord::kMaxArgs) count = kxEventRecord::kMaxArgs;
  record.argCount = count;
  for (uint32_t i = 0; i < count; ++i) record.args[i] = args[i];
  return record;
}

}  // namespace

class kxEventManagerImpl : public zokxStlAllocator {
 public:
  explicit kxEventManagerImpl(kxEventManager* owner) : owner_(owner) {
    lock_.Enable();
    PushHeap();
    dispatched_.reserve(32);
    due_.reserve(32);
    PopHeap();
  }

  ~kxEventManagerImpl() override {
    lock_.Disable();
    PushHeap();
    queue_.clear();
    cancelList_.clear();
    dispatched_.clear();
    due_.clear();
    PopHeap();
  }

  uint32_t Send(const kxEventRecord& record, int32_t delay) {
    PushHeap();
    uint32_t result = 0;
    if (delay < 0) {
      owner_->Dispatch(record);
    } else {
      lock_.Lock();
      queue_.insert({record.nameHash, kxQueuedEvent{record, delay, sequence_}});
      ++sequence_;
      lock_.Unlock();
      result = record.nameHash;
    }
    PopHeap();
    return result;
  }

  void Update() {
    PushHeap();
    lock_.Lock();
    if (enabled_ != 0) {
      dispatched_.clear();
      if (!queue_.empty()) {
        due_.clear();
        for (auto& entry : queue_) {
          --entry.second.countdown;
          if (entry.second.countdown < 0) due_.push_back(entry.second);
        }
        std::stable_sort(due_.begin(), due_.end(),
                         [](const kxQueuedEvent& a, const kxQueuedEvent& b) { return a.sequence < b.sequence; });
        // The due events stay queued while their listeners run, so that a
        // listener sees the whole frame's requests among the pending events
        // (two sides' simultaneous control requests are told apart that way).
        // Events a listener queues have a countdown of 0 or more and wait for
        // a later Update.
        for (const kxQueuedEvent& event : due_) {
          dispatched_.push_back(event.record);
          owner_->Dispatch(event.record);
        }
        for (auto it = queue_.begin(); it != queue_.end();) {
          if (it->second.countdown < 0) {
            it = queue_.erase(it);
          } else {
            ++it;
          }
        }
        if (!cancelList_.empty()) {
          for (uint32_t hash : cancelList_) queue_.erase(hash);
          cancelList_.clear();
        }
      }
      // The events still waiting are renumbered from 0 in their order and the
      // counter goes on after them: a post of a later frame must never sort
      // before one of an earlier frame that falls due in the same update.
      Renumber();
    }
    lock_.Unlock();
    PopHeap();
  }

  void Renumber() {
    waiting_.clear();
    for (auto& entry : queue_) waiting_.push_back(&entry.second);
    std::stable_sort(waiting_.begin(), waiting_.end(),
                     [](const kxQueuedEvent* a, const kxQueuedEvent* b) { return a->sequence < b->sequence; });
    int32_t next = 0;
    for (kxQueuedEvent* event : waiting_) event->sequence = next++;
    waiting_.clear();
    sequence_ = next;
  }

  zokxVector<kxEventRecord>* Pending() const {
    lock_.Lock();
    PushHeapId(GetHeapId());
    auto* copy = kxNew<zokxVector<kxEventRecord>>();
    copy->reserve(queue_.size());
    for (const auto& entry : queue_) copy->push_back(entry.second.record);
    PopHeapId();
    lock_.Unlock();
    return copy;
  }

  void Cancel(uint32_t hash) {
    PushHeap();
    lock_.Lock();
    cancelList_.push_back(hash);
    cancelList_.unique();
    lock_.Unlock();
    PopHeap();
  }

  void Clear() {
    PushHeap();
    lock_.Lock();
    queue_.clear();
    dispatched_.clear();
    lock_.Unlock();
    PopHeap();
  }

  kxEventManager* owner_;
  std::multimap<uint32_t, kxQueuedEvent, std::less<uint32_t>,
                zokxStdAllocator<std::pair<const uint32_t, kxQueuedEvent>>>
      queue_;
  zokxList<uint32_t> cancelList_;
  zokxVector<kxEventRecord> dispatched_;
  zokxVector<kxQueuedEvent> due_;
  zokxVector<kxQueuedEvent*> waiting_;
  int32_t sequence_ = 0;
  int32_t enabled_ = 1;
  mutable zokxCriticalSection lock_;
};

kxEventManager::kxEventManager() : impl_(kxNew<kxEventManagerImpl>(this)) {}

kxEventManager::~kxEventManager() {
  listeners_.PushHeap();
  for (Listener* listener : listeners_.order) kxDelete(listener);
  listeners_.entries.clear();
  listeners_.order.clear();
  listeners_.PopHeap();
  PushHeapId(impl_->GetHeapId());
  kxDelete(impl_);
  PopHeapId();
}

uint32_t kxEventManager::Send(uint32_t hash, int32_t delay) { return impl_->Send(MakeRecord(hash, 0, nullptr), delay); }

uint32_t kxEventManager::Send(uint32_t hash, int32_t delay, int a) {
  const kxEventArg args[1] = {{0, static_cast<uint32_t>(a)}};
  return impl_->Send(MakeRecord(hash, 1, args), delay);
}

uint32_t kxEventManager::Send(uint32_t hash, int32_t delay, int a, int b) {
  const kxEventArg args[2] = {{0, static_cast<uint32_t>(a)}, {0, static_cast<uint32_t>(b)}};
  return impl_->Send(MakeRecord(hash, 2, args), delay);
}

uint32_t kxEventManager::Send(uint32_t hash, int32_t delay, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof(bits));
  const kxEventArg args[1] = {{1, bits}};
  return impl_->Send(MakeRecord(hash, 1, args), delay);
}

uint32_t kxEventManager::Send(uint32_t hash, int32_t delay, uint32_t count, const kxEventArg* args) {
  if (args == nullptr) count = 0;
  return impl_->Send(MakeRecord(hash, count, args), delay);
}

void kxEventManager::Update() { impl_->Update(); }

void kxEventManager::Dispatch(const kxEventRecord& record) {
  // Listeners may add or remove listeners while they are called: removed
  // entries stay in the table (without a function) until the outermost
  // dispatch ends, and listeners added during the walk wait for the next
  // event, so the walk's position stays valid and its order fixed.
  ++listeners_.dispatchDepth;
  const size_t count = listeners_.order.size();
  for (size_t i = 0; i < count; ++i) {
    Listener* listener = listeners_.order[i];
    if (listener->function != nullptr) listener->function(listener->listener, &record);
  }
  if (--listeners_.dispatchDepth == 0 && listeners_.hasRemoved) {
    listeners_.PushHeap();
    size_t kept = 0;
    for (Listener* listener : listeners_.order) {
      if (listener->function == nullptr) {
        listeners_.entries.erase(listener->listener);
        kxDelete(listener);
      } else {
        listeners_.order[kept++] = listener;
      }
    }
    listeners_.order.resize(kept);
    listeners_.hasRemoved = false;
    listeners_.PopHeap();
  }
}

void kxEventManager::AddListener(void* listener, Function function) {
  if (function == nullptr) return;
  listeners_.PushHeap();
  auto it = listeners_.entries.find(listener);
  if (it == listeners_.entries.end()) {
    Listener* entry = kxNew<Listener>(Listener{listener, function});
    listeners_.entries.emplace(listener, entry);
    listeners_.order.push_back(entry);
  } else if (it->second->function == nullptr) {
    // Removed earlier in the current dispatch and registered again: it keeps
    // its place.
    it->second->function = function;
  }
  listeners_.PopHeap();
}

void kxEventManager::RemoveListener(void* listener) {
  auto it = listeners_.entries.find(listener);
  if (it == listeners_.entries.end()) return;
  if (listeners_.dispatchDepth > 0) {
    it->second->function = nullptr;
    listeners_.hasRemoved = true;
    return;
  }
  listeners_.PushHeap();
  Listener* entry = it->second;
  listeners_.entries.erase(it);
  listeners_.order.erase(std::find(listeners_.order.begin(), listeners_.order.end(), entry));
  kxDelete(entry);
  listeners_.PopHeap();
}

void kxEventManager::SetEnabled(int32_t flag) { impl_->enabled_ = flag; }

const zokxVector<kxEventRecord>& kxEventManager::GetDispatchedEvents() const { return impl_->dispatched_; }

zokxVector<kxEventRecord>* kxEventManager::GetPendingEvents() const { return impl_->Pending(); }

void kxEventManager::CancelPendingEvent(const kxEventRecord& record) { impl_->Cancel(record.nameHash); }

void kxEventManager::ClearPendingEvents() { impl_->Clear(); }

#include "battle/player/kxstatemanager.h"

#include "memory/zokxmemory.h"

std::atomic<int32_t> kxStateManager::liveCallbacks_{0};

kxStateManager::StateCallback::StateCallback() { liveCallbacks_.fetch_add(1); }
kxStateManager::StateCallback::~StateCallback() { liveCallbacks_.fetch_sub(1); }
kxStateManager::EventHandler::EventHandler() { liveCallbacks_.fetch_add(1); }
kxStateManager::EventHandler::~EventHandler() { liveCallbacks_.fetch_sub(1); }
kxStateManager::ChangeListener::ChangeListener() { liveCallbacks_.fetch_add(1); }
kxStateManager::ChangeListener::~ChangeListener() { liveCallbacks_.fetch_sub(1); }

kxStateManager::kxStateManager() : current_("Default") {}

void* kxStateManager::AllocateCallback(size_t size) {
  heap_.PushHeap();
  void* memory = zokxNew(size, __FILE__, __LINE__);
  heap_.PopHeap();
  return memory;
}

template <class T>
void kxStateManager::DestroyCallback(T* callback) {
  if (callback == nullptr) return;
  heap_.PushHeap();
  zokxDestroy(callback);
  heap_.PopHeap();
}

// Deletes every callback object; none is invoked (the current state is not
// left).
kxStateManager::~kxStateManager() {
  for (auto& [name, state] : states_) {
    DestroyCallback(state.enter);
    DestroyCallback(state.leave);
    for (auto& [event, handler] : state.events) DestroyCallback(handler);
  }
  DestroyCallback(listener_);
}

int32_t kxStateManager::InsertState(const zokxString& name, StateCallback* enter, StateCallback* leave) {
  State state;
  state.name = name;
  state.enter = enter;
  state.leave = leave;
  states_.emplace(name, static_cast<State&&>(state));
  return 1;
}

int32_t kxStateManager::InsertEvent(const zokxString& stateName, const zokxString& eventName, EventHandler* handler) {
  if (handler == nullptr) return 0;
  State& state = states_.find(stateName)->second;
  auto it = state.events.find(eventName);
  if (it == state.events.end()) {
    state.events.emplace(eventName, handler);
  } else {
    EventHandler* old = it->second;
    it->second = handler;
    DestroyCallback(old);
  }
  return 1;
}

int32_t kxStateManager::InstallListener(ChangeListener* listener) {
  if (listener == nullptr) return 0;
  ChangeListener* old = listener_;
  listener_ = listener;
  DestroyCallback(old);
  return 1;
}

int32_t kxStateManager::RequestState(const zokxString& name) {
  if (name.empty() || states_.find(name) == states_.end()) return 0;
  requested_ = name;
  return 1;
}

int32_t kxStateManager::ApplyRequestedState() {
  // A callback's own request waits for the next Update.
  if (inCallback_ || requested_.empty()) return 0;
  if (requested_ == current_) {
    requested_.clear();
    return 0;
  }
  auto next = states_.find(requested_);
  if (next == states_.end()) return 0;
  // The request is taken before any callback runs, so that a request made
  // by a callback stays pending.
  zokxString nextName = static_cast<zokxString&&>(requested_);
  requested_.clear();

  inCallback_ = true;
  auto previous = states_.find(current_);
  if (previous != states_.end() && previous->second.leave != nullptr) previous->second.leave->Invoke(nextName);
  if (next->second.enter != nullptr) next->second.enter->Invoke(current_);
  if (listener_ != nullptr) listener_->Invoke(current_, nextName);
  inCallback_ = false;

  current_ = static_cast<zokxString&&>(nextName);
  frameCount_ = 0;
  return 1;
}

int32_t kxStateManager::ChangeState(const zokxString& name) {
  if (RequestState(name) == 0) return 0;
  return ApplyRequestedState();
}

int32_t kxStateManager::Update() {
  const int32_t changed = ApplyRequestedState();
  if (changed == 0) ++frameCount_;
  return changed;
}

int32_t kxStateManager::SendEvent(const zokxString& eventName, int32_t argument) {
  auto state = states_.find(current_);
  if (state == states_.end()) return 0;
  auto handler = state->second.events.find(eventName);
  if (handler == state->second.events.end()) return 1;
  return handler->second->Invoke(argument);
}

#pragma once
// Named-state machine of battle objects (actions, Stands, horses, skill
// actors, stage gimmicks). The owner registers states by name, each with an
// optional enter and leave callback and any number of named event handlers
// ("Update" above all), requests changes by name, applies them once per frame
// (Update) and forwards events to the current state (SendEvent).
//
//   class Door {
//     kxStateManager states_;
//     void EnterOpen(zokxString previous);
//     int32_t UpdateOpen(int32_t argument);
//    public:
//     Door() {
//       states_.AddState("Open", this, &Door::EnterOpen, nullptr);
//       states_.AddStateEvent("Open", "Update", this, &Door::UpdateOpen);
//     }
//     void Step() { states_.Update(); states_.SendEvent("Update", 0); }
//   };
//
// States are never removed. The manager owns every callback object and
// deletes each once: when an event handler is replaced, or with the
// manager. A request or change made from inside an enter, leave or listener
// callback only sets the pending request; the next Update applies it.
// Names up to 15 characters stay in the string's inline buffer, so Update,
// SendEvent and RequestState allocate nothing for them.

#include <atomic>
#include <new>
#include <cstdint>
#include <type_traits>

#include "std/zokxmap.h"
#include "std/zokxstlallocator.h"
#include "std/zokxstring.h"

class kxStateManager {
 public:
  // Enter and leave callbacks get a state name; an event handler gets one
  // integer and answers one; a change listener gets (previous, new).
  class StateCallback {
   public:
    StateCallback();
    virtual ~StateCallback();
    virtual void Invoke(zokxString name) = 0;
  };
  class EventHandler {
   public:
    EventHandler();
    virtual ~EventHandler();
    virtual int32_t Invoke(int32_t argument) = 0;
  };
  class ChangeListener {
   public:
    ChangeListener();
    virtual ~ChangeListener();
    virtual void Invoke(zokxString previous, zokxString next) = 0;
  };

  struct State {
    zokxString name;
    StateCallback* enter = nullptr;
    StateCallback* leave = nullptr;
    zokxMap<zokxString, EventHandler*> events;
  };

  kxStateManager();
  virtual ~kxStateManager();
  kxStateManager(const kxStateManager&) = delete;
  kxStateManager& operator=(const kxStateManager&) = delete;

  // 1 when inserted; 0 without change for an empty name, a null owner or a
  // name already present (that state keeps its callbacks). Either function
  // may be null.
  template <class Owner>
  int32_t AddState(const zokxString& name, Owner* owner, std::type_identity_t<void (Owner::*)(zokxString)> enter,
                   std::type_identity_t<void (Owner::*)(zokxString)> leave) {
    if (name.empty() || owner == nullptr || states_.count(name) != 0) return 0;
    return InsertState(name, enter != nullptr ? MakeStateCallback(owner, enter) : nullptr,
                       leave != nullptr ? MakeStateCallback(owner, leave) : nullptr);
  }

  // 1 when stored; 0 without change for an empty name, a null owner or
  // handler, or an unknown state. A handler already stored under the event
  // name is deleted and replaced.
  template <class Owner>
  int32_t AddStateEvent(const zokxString& stateName, const zokxString& eventName, Owner* owner,
                        std::type_identity_t<int32_t (Owner::*)(int32_t)> handler) {
    if (stateName.empty() || eventName.empty() || owner == nullptr || handler == nullptr) return 0;
    if (states_.count(stateName) == 0) return 0;
    return InsertEvent(stateName, eventName, MakeEventHandler(owner, handler));
  }

  // 0 when either is null; otherwise the listener (replacing an earlier one)
  // and 1.
  template <class Owner>
  int32_t SetChangeListener(Owner* owner, std::type_identity_t<void (Owner::*)(zokxString, zokxString)> function) {
    if (owner == nullptr || function == nullptr) return 0;
    return InstallListener(MakeChangeListener(owner, function));
  }

  // 1 when the state exists: it becomes the pending request (replacing an
  // earlier one). 0 for an empty or unknown name; a pending request stays.
  int32_t RequestState(const zokxString& name);
  // 1 when the current state changed.
  int32_t ApplyRequestedState();
  // RequestState, then at once ApplyRequestedState (deferred to the next
  // Update when called from a callback of this manager).
  int32_t ChangeState(const zokxString& name);
  // ApplyRequestedState; when nothing changed the frame count goes up.
  int32_t Update();
  // 0 when the current name is not a registered state, 1 when the state has
  // no handler for the event, else the handler's answer.
  int32_t SendEvent(const zokxString& eventName, int32_t argument);
  bool IsState(const zokxString& name) const { return current_ == name; }

  const zokxString& GetCurrentStateName() const { return current_; }
  const zokxString& GetRequestedStateName() const { return requested_; }
  int32_t GetFrameCount() const { return frameCount_; }

  // Callback objects alive in the process (every manager's together).
  static int32_t GetLiveCallbackCount() { return liveCallbacks_.load(); }

 private:
  template <class Owner>
  class MemberStateCallback final : public StateCallback {
   public:
    MemberStateCallback(Owner* owner, void (Owner::*function)(zokxString)) : owner_(owner), function_(function) {}
    void Invoke(zokxString name) override {
      if (owner_ != nullptr && function_ != nullptr) (owner_->*function_)(static_cast<zokxString&&>(name));
    }

   private:
    Owner* owner_;
    void (Owner::*function_)(zokxString);
  };
  template <class Owner>
  class MemberEventHandler final : public EventHandler {
   public:
    MemberEventHandler(Owner* owner, int32_t (Owner::*function)(int32_t)) : owner_(owner), function_(function) {}
    int32_t Invoke(int32_t argument) override {
      return owner_ != nullptr && function_ != nullptr ? (owner_->*function_)(argument) : 0;
    }

   private:
    Owner* owner_;
    int32_t (Owner::*function_)(int32_t);
  };
  template <class Owner>
  class MemberChangeListener final : public ChangeListener {
   public:
    MemberChangeListener(Owner* owner, void (Owner::*function)(zokxString, zokxString))
        : owner_(owner), function_(function) {}
    void Invoke(zokxString previous, zokxString next) override {
      if (owner_ != nullptr && function_ != nullptr)
        (owner_->*function_)(static_cast<zokxString&&>(previous), static_cast<zokxString&&>(next));
    }

   private:
    Owner* owner_;
    void (Owner::*function_)(zokxString, zokxString);
  };

  // Made in the manager's heap; null when it is exhausted.
  template <class Owner>
  StateCallback* MakeStateCallback(Owner* owner, void (Owner::*function)(zokxString)) {
    return NewCallback<MemberStateCallback<Owner>>(owner, function);
  }
  template <class Owner>
  EventHandler* MakeEventHandler(Owner* owner, int32_t (Owner::*function)(int32_t)) {
    return NewCallback<MemberEventHandler<Owner>>(owner, function);
  }
  template <class Owner>
  ChangeListener* MakeChangeListener(Owner* owner, void (Owner::*function)(zokxString, zokxString)) {
    return NewCallback<MemberChangeListener<Owner>>(owner, function);
  }
  template <class T, class Owner, class Function>
  T* NewCallback(Owner* owner, Function function) {
    void* memory = AllocateCallback(sizeof(T));
    return memory != nullptr ? new (memory) T(owner, function) : nullptr;
  }
  void* AllocateCallback(size_t size);
  // Deletes a callback object inside the manager's heap.
  template <class T>
  void DestroyCallback(T* callback);

  int32_t InsertState(const zokxString& name, StateCallback* enter, StateCallback* leave);
  int32_t InsertEvent(const zokxString& stateName, const zokxString& eventName, EventHandler* handler);
  int32_t InstallListener(ChangeListener* listener);

  // The heap current at construction: callback objects live there.
  zokxStlAllocator heap_;
  zokxMap<zokxString, State> states_;
  zokxString current_;
  zokxString requested_;
  int32_t frameCount_ = 0;
  ChangeListener* listener_ = nullptr;
  // Set while enter, leave and listener callbacks run.
  bool inCallback_ = false;

  static std::atomic<int32_t> liveCallbacks_;
};

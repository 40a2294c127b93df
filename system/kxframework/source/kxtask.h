// Tasks (per-frame callbacks with a priority and a block mask) and task owners.
#pragma once

#include <atomic>
#include <cstdint>

#include "kxkernelmemory.h"

// Base of every task. A task registers itself with the framework's task
// manager when constructed and unregisters when destroyed.
class kxTask : public zokxStlAllocator {
 public:
  kxTask(const char* name, int32_t priority, uint32_t mask);
  ~kxTask() override;
  kxTask(const kxTask&) = delete;
  kxTask& operator=(const kxTask&) = delete;

  virtual void Run(uint32_t blockMask) = 0;
  virtual void SetActive(int32_t flag) { enabled_.store(flag, std::memory_order_relaxed); }

  // Runs the task when it is enabled and none of its mask bits are blocked.
  void Execute(uint32_t blockMask) {
    if (enabled_.load(std::memory_order_relaxed) != 0 && (mask_ & blockMask) == 0) Run(blockMask);
  }

  // The name given at construction (cut to kNameSize - 1 bytes).
  const char* GetName() const { return name_; }
  int32_t GetPriority() const { return priority_; }
  uint32_t GetMask() const { return mask_; }
  int32_t IsEnabled() const { return enabled_.load(std::memory_order_relaxed); }

  // The part of mask a task of this priority keeps: the update band (2-80)
  // keeps the low half, the draw band (85-127) the high half.
  static uint32_t CutMaskToBand(int32_t priority, uint32_t mask);

  static constexpr int kNameSize = 64;

 private:
  char name_[kNameSize] = {};
  int32_t priority_;
  uint32_t mask_;
  // Written on the main thread, read by the task workers.
  std::atomic<int32_t> enabled_{1};
};

// The callback object a callback task owns.
class kxTaskCallback {
 public:
  virtual ~kxTaskCallback() = default;
  virtual void Invoke(uint32_t blockMask) = 0;
};

// A plain function, called without arguments.
class kxTaskFunctionCallback final : public kxTaskCallback {
 public:
  using Function = void (*)();
  explicit kxTaskFunctionCallback(Function function) : function_(function) {}
  void Invoke(uint32_t) override {
    if (function_ != nullptr) function_();
  }

 private:
  Function function_;
};

// A member function called with the block mask.
template <class T>
class kxTaskMemberCallback final : public kxTaskCallback {
 public:
  using Method = void (T::*)(uint32_t);
  kxTaskMemberCallback(T* object, Method method) : object_(object), method_(method) {}
  void Invoke(uint32_t blockMask) override {
    if (object_ != nullptr && method_ != nullptr) (object_->*method_)(blockMask);
  }

 private:
  T* object_;
  Method method_;
};

// A member function called without arguments.
template <class T>
class kxTaskMemberNoArgCallback final : public kxTaskCallback {
 public:
  using Method = void (T::*)();
  kxTaskMemberNoArgCallback(T* object, Method method) : object_(object), method_(method) {}
  void Invoke(uint32_t) override {
    if (object_ != nullptr && method_ != nullptr) (object_->*method_)();
  }

 private:
  T* object_;
  Method method_;
};

// A task that owns one callback object and invokes it from Run.
class kxCallbackTask final : public kxTask {
 public:
  kxCallbackTask(const char* name, int32_t priority, uint32_t mask, kxTaskCallback* callback)
      : kxTask(name, priority, mask), callback_(callback) {}
  ~kxCallbackTask() override;
  void Run(uint32_t blockMask) override {
    if (callback_ != nullptr) callback_->Invoke(blockMask);
  }

 private:
  kxTaskCallback* callback_;
};

// Base of every task owner: owns the tasks it adds, in the order added.
class kxTaskBase : public zokxStlAllocator {
 public:
  kxTaskBase();
  explicit kxTaskBase(int heapId);
  ~kxTaskBase() override;
  kxTaskBase(const kxTaskBase&) = delete;
  kxTaskBase& operator=(const kxTaskBase&) = delete;

  kxTask* AddTask(const char* name, int32_t priority, uint32_t mask, void (*function)());

  template <class T>
  kxTask* AddTask(const char* name, int32_t priority, uint32_t mask, T* object, void (T::*method)(uint32_t)) {
    PushHeap();
    kxTask* task = kxNew<kxCallbackTask>(name, priority, mask, kxNew<kxTaskMemberCallback<T>>(object, method));
    tasks_.push_back(task);
    PopHeap();
    return task;
  }

  template <class T>
  kxTask* AddTask(const char* name, int32_t priority, uint32_t mask, T* object, void (T::*method)()) {
    PushHeap();
    kxTask* task = kxNew<kxCallbackTask>(name, priority, mask, kxNew<kxTaskMemberNoArgCallback<T>>(object, method));
    tasks_.push_back(task);
    PopHeap();
    return task;
  }

  void DeleteTasks();
  void RemoveTask(kxTask* task);
  void EnableTasks();
  void DisableTasks();

  const zokxList<kxTask*>& GetTasks() const { return tasks_; }

 private:
  zokxList<kxTask*> tasks_;
};

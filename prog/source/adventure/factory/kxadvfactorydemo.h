#pragma once
// The adventure demo factory: while the loading screen shows, its
// three-state task requests the adventure parameter file and the script
// container of the story part, parses the parameters once the file is in
// and ends ("2") once the script container is loaded, at the earliest one
// run after the parse. The adventure manager owns the factory; its prepare
// scene creates the task, starts it, runs it from its background update
// and deletes it, and the loading scene waits for IsDone.

#include <cstdint>

#include "adventure/base/kxstatetabletask.h"
#include "std/zokxstlallocator.h"

class kxAdvFactoryDemo;
class kxAdvScriptParam;

class kxAdvFactoryDemoTask : public kxStateTableTask {
 public:
  static constexpr int32_t kStart = 0, kLoad = 1, kDone = 2, kStateCount = 3;

  explicit kxAdvFactoryDemoTask(kxAdvFactoryDemo* owner);
  kxAdvFactoryDemo* GetOwner() const { return owner_; }

 private:
  static void UpdateStart(kxStateTableTask* self);
  static void EnterLoad(kxStateTableTask* self);
  static void UpdateLoad(kxStateTableTask* self);
  static const State kTable[kStateCount];

  kxAdvFactoryDemo* owner_;
};

class kxAdvFactoryDemo : public zokxStlAllocator {
 public:
  // `managerPart`: the story part number of the adventure manager that
  // owns the factory (null: no manager, so no files are asked for).
  explicit kxAdvFactoryDemo(const int32_t* managerPart = nullptr) : managerPart_(managerPart) {}
  // The task is not deleted here: DeleteTask comes first.
  ~kxAdvFactoryDemo() override = default;
  kxAdvFactoryDemo(const kxAdvFactoryDemo&) = delete;
  kxAdvFactoryDemo& operator=(const kxAdvFactoryDemo&) = delete;

  // A new idle task (an existing one is not deleted: every CreateTask is
  // paired with a DeleteTask).
  void CreateTask();
  void DeleteTask();
  // Running from now on; a task is sent to "0" (a finished one starts over).
  void Start();
  // One step of the task while running.
  void Run();
  // The task has reached "2"; false without a task.
  bool IsDone() const;

  kxAdvFactoryDemoTask* GetTask() const { return task; }
  bool HasManager() const { return managerPart_ != nullptr; }
  int32_t GetManagerPart() const { return managerPart_ != nullptr ? *managerPart_ : 0; }

  int32_t running = 0;
  kxAdvFactoryDemoTask* task = nullptr;

 private:
  const int32_t* managerPart_;
};

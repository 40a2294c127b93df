#include "kxtask.h"

#include <cstdio>

#include "kxframework.h"
#include "kxtaskmanager.h"

uint32_t kxTask::CutMaskToBand(int32_t priority, uint32_t mask) {
  if (priority >= 2 && priority <= 80) return mask & 0x0000FFFFu;
  if (priority >= 85 && priority <= 127) return mask & 0xFFFF0000u;
  return mask;
}

kxTask::kxTask(const char* name, int32_t priority, uint32_t mask)
    : priority_(priority), mask_(CutMaskToBand(priority, mask)) {
  if (name != nullptr) std::snprintf(name_, sizeof name_, "%s", name);
  if (kxTaskManager* manager = kxFramework::Get().taskManager) manager->AddTask(this);
}

kxTask::~kxTask() {
  if (kxTaskManager* manager = kxFramework::Get().taskManager) manager->RemoveTask(this);
}

kxCallbackTask::~kxCallbackTask() { kxDelete(callback_); }

kxTaskBase::kxTaskBase() = default;

kxTaskBase::kxTaskBase(int heapId) : zokxStlAllocator(heapId), tasks_(zokxStdAllocator<kxTask*>(heapId)) {}

kxTaskBase::~kxTaskBase() {
  PushHeap();
  for (kxTask* task : tasks_) kxDelete(task);
  tasks_.clear();
  PopHeap();
}

kxTask* kxTaskBase::AddTask(const char* name, int32_t priority, uint32_t mask, void (*function)()) {
  PushHeap();
  kxTask* task = kxNew<kxCallbackTask>(name, priority, mask, kxNew<kxTaskFunctionCallback>(function));
  tasks_.push_back(task);
  PopHeap();
  return task;
}

void kxTaskBase::DeleteTasks() {
  PushHeap();
  for (kxTask* task : tasks_) kxDelete(task);
  tasks_.clear();
  PopHeap();
}

void kxTaskBase::RemoveTask(kxTask* task) {
  PushHeap();
  tasks_.remove(task);
  kxDelete(task);
  PopHeap();
}

void kxTaskBase::EnableTasks() {
  for (kxTask* task : tasks_) task->SetActive(1);
}

void kxTaskBase::DisableTasks() {
  for (kxTask* task : tasks_) task->SetActive(0);
}

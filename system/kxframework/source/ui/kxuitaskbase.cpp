#include "ui/kxuitaskbase.h"

#include "kxtask.h"
#include "memory/zokxmemoryblockmanager.h"
#include "ui/kxuilayout.h"

namespace {

int DefaultHeapId() {
  zokxMemoryBlockManager* heaps = GetMemoryBlockManager();
  return heaps != nullptr ? heaps->applicationHeapId : -1;
}

// A screen's frame task: the screen's step between its PushHeap and PopHeap.
class kxUiScreenTask final : public kxTask {
 public:
  using Step = void (kxUiTaskBase::*)();
  kxUiScreenTask(const char* name, int32_t priority, uint32_t mask, kxUiTaskBase* owner, Step step)
      : kxTask(name, priority, mask), owner_(owner), step_(step) {}
  void Run(uint32_t) override {
    owner_->PushHeap();
    (owner_->*step_)();
    owner_->PopHeap();
  }

 private:
  kxUiTaskBase* owner_;
  Step step_;
};

}  // namespace

kxUiTaskBase::kxUiTaskBase() : zokxStlAllocator(DefaultHeapId()) {}

kxUiTaskBase::kxUiTaskBase(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                           int32_t drawPriority, uint32_t drawMask)
    : zokxStlAllocator(DefaultHeapId()),
      drawPriority_(drawPriority),
      drawMask_(drawMask),
      ctrlPriority_(ctrlPriority),
      ctrlMask_(ctrlMask) {
  PushHeap();
  ctrlTask_ = new (__FILE__, __LINE__)
      kxUiScreenTask(ctrlName, ctrlPriority, ctrlMask | kCtrlMaskBit, this, &kxUiTaskBase::Ctrl);
  drawTask_ = new (__FILE__, __LINE__)
      kxUiScreenTask(drawName, drawPriority, drawMask | kDrawMaskBit, this, &kxUiTaskBase::Draw);
  PopHeap();
}

kxUiTaskBase::~kxUiTaskBase() {
  PushHeap();
  kxDelete(ctrlTask_);
  ctrlTask_ = nullptr;
  kxDelete(drawTask_);
  drawTask_ = nullptr;
  PopHeap();
}

void kxUiTaskBase::SetTasksEnable(int32_t flag) {
  if (ctrlTask_ == nullptr || drawTask_ == nullptr) return;
  ctrlTask_->SetActive(flag);
  drawTask_->SetActive(flag);
}

void kxUiTaskBase::SetCtrlEnable(int32_t flag) {
  if (ctrlTask_ != nullptr) ctrlTask_->SetActive(flag);
}

void kxUiTaskBase::SetDrawEnable(int32_t flag) {
  if (drawTask_ != nullptr) drawTask_->SetActive(flag);
}

int32_t kxUiTaskBase::IsCtrlEnabled() const { return ctrlTask_ != nullptr ? ctrlTask_->IsEnabled() : 0; }

int32_t kxUiTaskBase::IsDrawEnabled() const { return drawTask_ != nullptr ? drawTask_->IsEnabled() : 0; }

kxUiLayout* kxUiTaskBase::CreateLayout(const char* file, const char* name) {
  auto* layout = new kxUiLayout();
  layout->Load(file, name);
  return layout;
}

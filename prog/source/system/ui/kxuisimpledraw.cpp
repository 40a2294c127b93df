#include "system/ui/kxuisimpledraw.h"

#include <atomic>

#include "ui/kxuiobject.h"
#include "ui/kxuisprite.h"

namespace {
std::atomic<kxUiSimpleDraw::ElementMaker> g_maker{nullptr};
}

void kxUiSimpleDraw::SetElementMaker(ElementMaker maker) { g_maker.store(maker); }
kxUiSimpleDraw::ElementMaker kxUiSimpleDraw::GetElementMaker() { return g_maker.load(); }

kxUiSimpleDraw::kxUiSimpleDraw(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                               int32_t drawPriority, uint32_t drawMask) {
  AddTask(ctrlName, ctrlPriority, ctrlMask, this, &kxUiSimpleDraw::Ctrl);
  AddTask(drawName, drawPriority, drawMask, this, &kxUiSimpleDraw::Draw);
}

kxUiSimpleDraw::~kxUiSimpleDraw() {
  DeleteTasks();
  Release();
}

bool kxUiSimpleDraw::Load(const char* file, const char* node, int32_t kind) {
  Release();
  if (ElementMaker maker = g_maker.load()) {
    PushHeap();
    element_ = maker(file, node, kind);
    PopHeap();
  }
  return element_ != nullptr;
}

void kxUiSimpleDraw::Fit() {
  if (kxUiSprite* sprite = IsKindOf<kxUiSprite>(element_)) {
    sprite->size.x *= kLineRatio;
    sprite->size.y *= kLineRatio;
  }
}

void kxUiSimpleDraw::Release() {
  if (element_ == nullptr) return;
  PushHeap();
  delete element_;
  PopHeap();
  element_ = nullptr;
}

void kxUiSimpleDraw::SetTasksEnable(int32_t flag) {
  if (flag != 0) {
    EnableTasks();
  } else {
    DisableTasks();
  }
}

void kxUiSimpleDraw::Ctrl() {
  if (element_ != nullptr) element_->CtrlIfActive();
}

void kxUiSimpleDraw::Draw() {
  if (element_ != nullptr) element_->RequestDraw();
}

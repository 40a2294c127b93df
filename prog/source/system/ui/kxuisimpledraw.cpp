#include "system/ui/kxuisimpledraw.h"

#include "cmn/kxgame.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuiobject.h"
#include "ui/kxuisprite.h"

namespace {

kxUiObjectList* DefaultList() { return kxGame::Get().owned.uiObjectList; }

}  // namespace

kxUiSimpleDraw::kxUiSimpleDraw(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                               int32_t drawPriority, uint32_t drawMask)
    : kxUiTaskBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiObject* kxUiSimpleDraw::SetElement(const char* file, const char* node, int32_t kind) {
  Release();
  kxUiObjectList* list = DefaultList();
  if (list == nullptr) return nullptr;
  switch (kind) {
    case kAnm: element_ = list->CreateAnm(file, node, kLayer); break;
    case kClump: element_ = list->CreateClump(file, node, kLayer); break;
    case kSprite: element_ = list->CreateSprite(file, node, kLayer); break;
    default: break;
  }
  return element_;
}

void kxUiSimpleDraw::FitSpriteToScreen() {
  if (kxUiSprite* sprite = IsKindOf<kxUiSprite>(element_)) {
    sprite->size.x *= kScreenFit;
    sprite->size.y *= kScreenFit;
  }
}

void kxUiSimpleDraw::Release() {
  if (element_ == nullptr) return;
  if (kxUiObjectList* list = DefaultList()) list->Remove(element_);
  element_ = nullptr;
}

void kxUiSimpleDraw::Ctrl() {
  if (element_ != nullptr) element_->CtrlIfActive();
}

void kxUiSimpleDraw::Draw() {
  if (element_ != nullptr) element_->RequestDraw();
}

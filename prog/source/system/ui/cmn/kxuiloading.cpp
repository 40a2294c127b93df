#include "system/ui/cmn/kxuiloading.h"

#include "memory/zokxmemory.h"
#include "system/ui/cmn/kxuiiconfader.h"
#include "ui/kxuianm.h"

const zokxVector3 kxUiLoading::kDefaultPosition(1130.0f, 600.0f, -250.0f);

kxUiLoading::kxUiLoading(kxUiObjectList* sharedList) : sharedList_(sharedList), heapId_(CurrentHeapId()) {}

kxUiLoading::~kxUiLoading() { Release(); }

void kxUiLoading::Show() {
  if (!icon_) {
    {
      // Made and deleted in the heap that made the loading icon.
      zokxScopedHeapId heap(heapId_);
      icon_ = ZOKX_NEW kxUiIconFader(sharedList_);
    }
    if (icon_ == nullptr) return;
    icon_->Load(kIconFile, kIconNode);
    if (kxUiAnm* element = icon_->GetElement())
      element->SetPosition(kDefaultPosition.x, kDefaultPosition.y, kDefaultPosition.z);
  }
  if (!caption_) {
    caption_ = elements_.CreateAnm(kCaptionFile, kCaptionNode, kxUiIconFader::kLayer);
    if (caption_) {
      const zokxVector3 offset(0.0f, 0.0f, -0.1f);
      caption_->SetOffset(&offset);
      caption_->SetTime(0);
      if (kxUiAnm* element = icon_->GetElement()) caption_->AttachTo(element, kCaptionAnchor, "matrix", 1);
    }
  }
}

int32_t kxUiLoading::GetState() const { return icon_ ? icon_->GetState() : kxUiIconFader::kHidden; }

int32_t kxUiLoading::IsHidden() const { return GetState() == kxUiIconFader::kShown ? 0 : 1; }

void kxUiLoading::Restart(int32_t flag) {
  if (flag == 0) StartShowing();
}

void kxUiLoading::StartShowing() {
  if (icon_) icon_->Show(1);
}

void kxUiLoading::StartHiding() {
  if (icon_) icon_->Hide();
}

void kxUiLoading::Release() {
  if (icon_ != nullptr) {
    zokxScopedHeapId heap(heapId_);
    zokxDestroy(icon_);
  }
  icon_ = nullptr;
  elements_.Clear();
  caption_ = nullptr;
}

void kxUiLoading::Ctrl() {
  if (!icon_ || icon_->GetState() == kxUiIconFader::kHidden) return;
  icon_->Ctrl();
  elements_.CtrlAll();
}

void kxUiLoading::Draw() {
  if (!icon_ || icon_->GetState() == kxUiIconFader::kHidden) return;
  icon_->Draw();
  elements_.RequestDrawAll();
}

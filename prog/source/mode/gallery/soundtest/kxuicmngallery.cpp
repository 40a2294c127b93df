#include "mode/gallery/soundtest/kxuicmngallery.h"

#include "cmntypeinfo.h"
#include "ui/kxuianm.h"

namespace {

const kxUiPartDesc kCmnGalleryParts[] = {
    {kxUiCmnGallery::kFile, kxUiCmnGallery::kElement, nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1, 1, 0},
};

}  // namespace

void kxUiCmnGallery::ResetState() {
  kxUiCmnBase::ResetState();
  CreateParts(kCmnGalleryParts, 1, nullptr, 0, nullptr);
  partIndex_ = 0;
}

kxUiAnm* kxUiCmnGallery::GetBackdrop() const { return IsKindOf<kxUiAnm>(GetPart(partIndex_)); }

bool kxUiCmnGallery::BackdropFinished() const {
  const kxUiAnm* backdrop = GetBackdrop();
  return backdrop == nullptr || backdrop->IsFinished() != 0;
}

void kxUiCmnGallery::RequestOpenClose(int32_t kind) {
  if (kind == kRequestOpen) {
    SetState(kCmnOpenStart);
  } else if (kind == kRequestClose) {
    StartClose();
  } else {
    kxUiCmnBase::RequestOpenClose(kind);
  }
}

void kxUiCmnGallery::StartClose() {
  if (kxUiAnm* backdrop = GetBackdrop()) {
    backdrop->SetSpeed(-1.0f);
    backdrop->Play();
  }
  SetDoneFlag(0);
  SetState(kCmnClosing);
}

void kxUiCmnGallery::OnOpenStart() {
  if (kxUiAnm* backdrop = GetBackdrop()) {
    backdrop->SetVisible(1);
    backdrop->SetTime(0);
    backdrop->SetSpeed(1.0f);
    backdrop->Play();
  }
  SetState(kCmnOpening);
}

void kxUiCmnGallery::OnOpening() {
  if (!BackdropFinished()) return;
  SetState(kCmnOpen);
  SetDoneFlag(1);
}

void kxUiCmnGallery::OnClosed() {
  if (BackdropFinished()) SetState(kCmnClosed);
}

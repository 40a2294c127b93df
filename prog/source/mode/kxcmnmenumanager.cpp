#include "mode/kxcmnmenumanager.h"

#include "tgbin/zokxtgbindocument.h"

#include "ui/kxuianm.h"
#include "ui/kxuiobject.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "ui/kxmessagetext.h"

kxUiIconFader::kxUiIconFader(kxUiObjectList* list) : list_(list) {}

kxUiIconFader::~kxUiIconFader() { Release(); }

bool kxUiIconFader::Load(const char* file, const char* node) {
  Release();
  if (!list_) return false;
  element_ = list_->CreateAnm(file, node, kLayer);
  if (!element_) return false;
  if (element_->GetPlayer() == nullptr) ReportMissingAnimation(file, node);
  element_->SetVisible(1);
  element_->unscaledTime = 1;
  element_->SetTime(0);
  element_->Play();
  return true;
}

// A file that has loaded and holds no animation of the icon's name (another
// file in its place, or one built without it) is said once per file; the
// icon's states still run, with nothing to draw.
void kxUiIconFader::ReportMissingAnimation(const char* file, const char* node) {
  kxUiObject::ReportMissingInFile(file, "animation", node, "the icon is not drawn");
}

void kxUiIconFader::Release() {
  if (element_ && list_) list_->Remove(element_);
  element_ = nullptr;
}

void kxUiIconFader::Show(int32_t holdCount) {
  state_ = kShown;
  holdCount_ = holdCount;
  if (element_) element_->SetAlpha(1.0f);
}

void kxUiIconFader::Hide() { state_ = state_ == kShown ? kFading : kHidden; }

void kxUiIconFader::Ctrl() {
  if (state_ == kHidden) return;
  if (element_) {
    if (holdCount_ > 0) {
      if (element_->GetTime() >= element_->GetEndTime()) --holdCount_;
    } else if (state_ == kFading) {
      const float alpha = element_->GetAlpha();
      if (alpha > 0.0f) {
        // Five float steps of 0.2 from 1 leave a rounding rest; it counts as 0.
        const float next = alpha - kFadeStep;
        element_->SetAlpha(next < 1e-4f ? 0.0f : (next > 1.0f ? 1.0f : next));
      } else {
        state_ = kHidden;
      }
    }
    element_->CtrlIfActive();
  }
}

void kxUiIconFader::Draw() {
  if (state_ != kHidden && element_) element_->RequestDraw();
}

void kxCmnMenuManager::SetTitleText(const char* textId) {
  kxUiCmnMenu* menu = CurrentMenu();
  kxUiScrollFontApp* line = menu != nullptr ? menu->GetHelpLine() : nullptr;
  if (line != nullptr) line->SetText(textId != nullptr ? kxGetText(textId) : "");
}

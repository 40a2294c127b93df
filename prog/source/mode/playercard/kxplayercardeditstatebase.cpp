#include "mode/playercard/kxplayercardeditstatebase.h"

#include "cmntypeinfo.h"
#include "kxkernelmemory.h"
#include "memory/zokxmemory.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/playercard/kxplayercardmanager.h"
#include "mode/playercard/kxuiplayercardbase.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/kxuicmnbase.h"
#include "ui/kxuianm.h"

kxPlayerCardEditStateBase::~kxPlayerCardEditStateBase() { kxPlayerCardEditStateBase::ReleaseAll(); }

kxUiAnm* kxPlayerCardEditStateBase::Part(int32_t index) const { return IsKindOf<kxUiAnm>(GetPart(index)); }

int32_t kxPlayerCardEditStateBase::WrappedStep(int32_t value, int32_t step, int32_t n, int32_t wrap) {
  if (n <= 0) return value;
  int32_t v = value + step;
  if (wrap != 0) {
    if (v >= n) v -= n;
    if (v < 0) v = n - 1;
    return v;
  }
  return v < 0 ? 0 : (v >= n ? n - 1 : v);
}

void kxPlayerCardEditStateBase::SetupPaging(int32_t pageSize) {
  pageSize_ = pageSize;
  cursor_ = 0;
  cursorWrap_ = 1;
  pageWrap_ = 1;
  pageCount_ = (ItemCount() + pageSize - 1) / pageSize;
}

void kxPlayerCardEditStateBase::CreateTexts() {
  for (kxUiFontApp** text : {&headingText_, &pageText_}) {
    if (*text != nullptr) continue;
    *text = kxUiFontApp::CreateText(5, kElementLayer, -1);
    if (*text == nullptr) continue;
    elements.Add(*text);
    (*text)->SetColorRGB(1.0f, 1.0f, 1.0f);
    (*text)->SetAnchor(1);
  }
}

void kxPlayerCardEditStateBase::Ctrl() {
  switch (phase_) {
    case kOpening: Opening(); break;
    case kActive: Active(); break;
    case kClosing: Closing(); break;
    default: break;
  }
  kxUiObjectBase::Ctrl();
}

void kxPlayerCardEditStateBase::Draw() {
  kxUiObjectBase::Draw();
  if (pageText_ != nullptr) pageText_->SetTextF("%d/%d", page_ + 1, pageCount_);
}

void kxPlayerCardEditStateBase::Opening() {
  if (kxUiCmnMenu* menu = kxSoundTestCmnMenu()) {
    OpenKeyHelp(menu);
    OpenWindow(menu);
  }
  if (!kxSoundTestAnmFinished(Part(0))) return;
  active_ = 1;
  phase_ = kActive;
}

void kxPlayerCardEditStateBase::Active() {
  if (active_ != 0) HandleInput();
}

void kxPlayerCardEditStateBase::Closing() {
  if (kxUiCmnMenu* menu = kxSoundTestCmnMenu()) {
    CloseKeyHelp(menu);
    CloseWindow(menu);
  }
  if (kxSoundTestAnmFinished(Part(0))) SetPhase(phaseAfterClose_);
}

void kxPlayerCardEditStateBase::SetPhase(int32_t phase) {
  phase_ = phase;
  if (phase == kDone) finished_ = 1;
}

void kxPlayerCardEditStateBase::StartClose(int32_t next, int32_t reverse) {
  if (kxUiAnm* root = Part(0)) {
    root->SetVisible(1);
    root->SetTime(reverse != 0 ? root->GetEndTime() : 0);
    root->SetSpeed(reverse != 0 ? -1.0f : 1.0f);
    root->Play();
  }
  phaseAfterClose_ = next;
  phase_ = kClosing;
}

void kxPlayerCardEditStateBase::Cancel() {
  kxSoundTestPlaySound(2);
  active_ = 0;
  StartClose(kDone, 1);
  RequestManagerState(kxPlayerCardManager::kTop);
  if (card_ != nullptr) card_->StopTitleMusic();
}

void kxPlayerCardEditStateBase::ReleaseAll() {
  if (kxUiKeyHelpApp* bar = kxSoundTestKeyHelp()) {
    bar->SetEnable(1);
    if (kxCmnMenuManager* menus = kxCmnMenuManager::Get())
      menus->SetKeyHelp(kxCmnMenuManager::kKeyConfirm | kxCmnMenuManager::kKeyBack, 1);
    bar->Refresh();
  }
  if (ownsCard_ != 0 && ownedCard_ != nullptr) {
    ownedCard_->ReleaseAll();
    kxDelete(ownedCard_);
  }
  ownedCard_ = nullptr;
  card_ = nullptr;
  ownsCard_ = 0;
}

void kxPlayerCardEditStateBase::ClampCursorToLastPage() {
  const int32_t count = ItemCount();
  if (count <= 0) {
    cursor_ = 0;
    return;
  }
  if (page_ == pageCount_ - 1 && page_ * pageSize_ + cursor_ >= count) cursor_ = (count - 1) % pageSize_;
}

bool kxPlayerCardEditStateBase::StepCursor(int32_t step, uint32_t triggered) {
  if (cursorHold_ != 0) {
    if ((triggered & (step < 0 ? kUpBit : kDownBit)) == 0) return false;
    cursorHold_ = 0;
  }
  const int32_t count = ItemCount();
  cursor_ = WrappedStep(cursor_, step, pageSize_, cursorWrap_);
  if (count <= 0) {
    cursor_ = 0;
  } else if (page_ == pageCount_ - 1 && page_ * pageSize_ + cursor_ >= count) {
    cursor_ = step > 0 ? 0 : (count - 1) % pageSize_;
  }
  if ((step < 0 && cursor_ == 0) || (step > 0 && cursor_ == pageSize_ - 1) ||
      (step > 0 && page_ == pageCount_ - 1 && page_ * pageSize_ + cursor_ == count - 1))
    cursorHold_ = 1;
  return true;
}

bool kxPlayerCardEditStateBase::StepPage(int32_t step, uint32_t triggered, int32_t arrowBack, int32_t arrowOn) {
  if (pageHold_ != 0) {
    if ((triggered & (step < 0 ? kPageBackBits : kPageOnBits)) == 0) return false;
    pageHold_ = 0;
  }
  page_ = WrappedStep(page_, step, pageCount_, pageWrap_);
  if (kxUiAnm* arrow = Part(step < 0 ? arrowBack : arrowOn)) {
    arrow->SetTime(0);
    arrow->PlayTo(arrow->GetEndTime());
  }
  if ((step < 0 && page_ == 0) || (step > 0 && page_ == pageCount_ - 1)) pageHold_ = 1;
  return true;
}

#include "mode/versusonline/kxuivsonlinebase.h"

#include "mode/kxcmnmenumanager.h"
#include "mode/versusonline/kxuinetbattlemanager.h"
#include "system/ui/cmn/kxuiscrollbarapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "tgbin/zokxtgbindocument.h"
#include "ui/kxuiobject.h"

void kxUiVsOnlineBase::ResetState() {
  kxUiCmnBase::ResetState();
  ready = 1;
}

void kxUiVsOnlineBase::ReleaseAll() {
  kxUiObjectBase::ReleaseAll();
  ready = 0;
}

namespace {

// Steps 1 and 2 of a hand-over; false when the target does not exist.
bool HandOverTo(kxUiVsOnlineBase* const screens[kVsOnlineScreenCount], int32_t target, int32_t* current) {
  kxUiVsOnlineBase* next = nullptr;
  int32_t value = 0;
  for (int32_t i = 0; i < kVsOnlineScreenCount; ++i) {
    kxUiVsOnlineBase* screen = screens[i];
    if (screen == nullptr) continue;
    if (i == target) {
      next = screen;
      continue;
    }
    if (screen->IsReady() == 0) continue;
    value = screen->GetExitValue();
    screen->ReleaseAll();
  }
  if (next == nullptr) return false;
  next->Enter(value);
  next->ResetState();
  next->RequestOpenClose(kxUiObjectBase::kRequestOpen);
  *current = target;
  return true;
}

}  // namespace

bool kxUiVsOnlineHandOver(kxUiVsOnlineBase* const screens[kVsOnlineScreenCount], int32_t target, int32_t* current) {
  if (HandOverTo(screens, target, current)) return true;
  if (target < 0) {
    *current = target;
    return false;
  }
  // The wanted screen is not there: back to the current one, which waits
  // when it is missing as well.
  if (*current >= 0 && *current != target) return HandOverTo(screens, *current, current);
  return false;
}

kxUiVsOnlineScrollBar::kxUiVsOnlineScrollBar() {
  if (bar_ != nullptr) return;
  bar_ = new kxUiScrollBarApp("ScrollBarType::Ctrl", 28, 0, "ScrollBarType::Draw", 115, 0);
  bar_->Setup(5);
  bar_->SetRange(1.0f, 1.0f, 1);
}

kxUiVsOnlineScrollBar::~kxUiVsOnlineScrollBar() { delete bar_; }

zokxTransformNode* kxUiFindPartByName(kxUiObject* element, const char* name) {
  if (element == nullptr || name == nullptr) return nullptr;
  return element->FindNode(zokxChunkKey::Make(name));
}

void kxUiVsOnlineShowGuideText(const char* textId) {
  if (kxUiNetBattleManager* manager = kxUiNetBattleManager::Get()) {
    manager->SetGuideText(textId);
    return;
  }
  kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu();
  if (menu == nullptr || menu->GetHelpLine() == nullptr) return;
  menu->GetHelpLine()->SetTextById(textId);
}

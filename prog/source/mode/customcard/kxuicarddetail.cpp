#include "mode/customcard/kxuicarddetail.h"

#include <string>

#include "memory/zokxmemory.h"
#include "mode/customcard/kxcustomcardparam.h"
#include "mode/customcard/kxcustomcardshop.h"
#include "mode/customcard/kxuiselectlistscroll.h"
#include "mode/customcard/kxuiselectwindowscroll.h"
#include "mode/kxcmnmenumanager.h"
#include "network/kxbuttonsetting.h"
#include "system/ui/cmn/kxuiscrollbarapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxmessagetext.h"

namespace {

constexpr uint32_t kDetailMask = static_cast<uint32_t>(-0x2000C);
constexpr float kDetailRowWidth = 400.0f;
constexpr int32_t kScrollBarRows = 8;
constexpr float kDetailDepth = -110.0f;

}  // namespace

kxUiSelectWindowScroll* kxOpenCardDetailWindow(const kxCustomCardItem* item, int32_t charaId) {
  const kxCustomCardParam* table = kxCustomCardParam::Get();
  if (table == nullptr || item == nullptr) return nullptr;
  const kxCardListDetail detail = kxCardListGetDetail(item, charaId);
  // An empty list opens no window at all.
  if (detail.rows.empty()) return nullptr;
  kxUiSelectWindowScroll* window = kxNew<kxUiSelectWindowScroll>("kxBattleEndMenu::Ctrl", 28, kDetailMask,
                                                                 "kxBattleEndMenu::Draw", 115, kDetailMask);
  if (window == nullptr) return nullptr;
  window->CreateDefault();
  window->kxUiTransition::Open();
  kxUiSelectListScroll* list = new kxUiSelectListScroll();
  if (list == nullptr) {
    kxDelete(window);
    return nullptr;
  }
  std::string title;
  table->GetItemNameText(title, item->name.c_str(), true, false, false);
  for (const kxCardListDetailRow& row : detail.rows) {
    if (row.byHash) {
      const char* text = kxGetTextByHash(row.hash);
      list->AddRow(text != nullptr ? text : "", 0, 0);
    } else {
      list->AddRow(row.text.c_str(), row.byId ? 1 : 0, 0);
    }
  }
  if (detail.fixedWidth) list->SetFixedWidth(kDetailRowWidth);
  window->AttachListWide(list);
  if (kxUiFontApp* font = window->GetMessage()) window->SetTitleHeight(font->GetDrawSize().y);
  window->SetScrollTitle(title.c_str());
  window->soundFlags = 1;
  window->Ctrl();
  if (list->GetPlainRowCount() >= kScrollBarRows) {
    window->GetScrollBar();
    if (kxUiScrollBarApp* bar = window->GetListScrollBar()) bar->Ctrl();
  }
  list->flags = kxUiSelectListApp::kCancel | kxUiSelectListApp::kMove;
  list->cancelMask = kxGetCancelButton();
  const zokxVector3 at = window->GetPosition();
  window->SetWindowPosition(at.x, at.y, kDetailDepth);
  window->Ctrl();
  list->SetCursor(0, 0);
  if (kxCmnMenuManager* manager = kxCmnMenuManager::Get()) manager->SetKeyHelp(kxCmnMenuManager::kKeyBack, 1);
  return window;
}

#include "ui/kxuiselectwindow.h"

#include <algorithm>
#include <cstdio>

#include "ui/kxmessagetext.h"
#include "ui/kxuifont.h"
#include "ui/kxuikeyhelp.h"
#include "ui/kxuiscrollbar.h"
#include "ui/kxuiscrollfont.h"
#include "zokxrapidxml.h"
#include "zokxsystem.h"

namespace {

float ScreenWidth() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr ? static_cast<float>(static_cast<uint16_t>(system->GetScreenWidth())) : 0.0f;
}

// Rows lie in front of the window; the scroll bar just in front of it.
constexpr float kScrollBarDepth = 0.05f;
constexpr float kScrollBarInset = 30.0f, kScrollBarShorter = 110.0f;

}  // namespace

kxUiSelectWindow::kxUiSelectWindow() { playSounds = 1; }

kxUiSelectWindow::kxUiSelectWindow(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                                   int32_t drawPriority, uint32_t drawMask)
    : kxUiFrameWindow(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {
  playSounds = 1;
}

kxUiSelectWindow::~kxUiSelectWindow() {
  PushHeap();
  delete list;
  delete keyHelp;
  PopHeap();
  list = nullptr;
  keyHelp = nullptr;
}

void kxUiSelectWindow::Release() {
  PushHeap();
  delete list;
  delete keyHelp;
  PopHeap();
  list = nullptr;
  keyHelp = nullptr;
  kxUiFrameWindow::Release();
}

void kxUiSelectWindow::GetClassName(char* buffer, uint32_t bufferSize) const {
  if (buffer == nullptr || bufferSize == 0) return;
  std::snprintf(buffer, bufferSize, "%s", "kxUiSelectWindow");
}

void kxUiSelectWindow::CreateContent() {
  PushHeap();
  if (list == nullptr) list = new kxUiSelectList();
  PopHeap();
  list->Setup(text);
  list->rowGap = 12.0f;
  list->SetFontColor(0x000000ffu);
  list->barOffsetY = 0.0f;
  list->SetFontAnchor(3);
}

void kxUiSelectWindow::SetItems(const char* const* strings, int32_t count, bool localize, bool clear) {
  if (list == nullptr) return;
  ClearTitle(clear);
  list->SetItems(strings, count, localize, clear);
  layoutDirty = 1;
}

void kxUiSelectWindow::AddItem(const char* itemText, bool localize, bool clear) {
  if (list == nullptr) return;
  ClearTitle(clear);
  list->AddItem(itemText, localize, clear);
  layoutDirty = 1;
}

void kxUiSelectWindow::AddItemWithHelp(const char* itemText, const char* helpText, bool localize, bool clear) {
  if (list == nullptr) return;
  ClearTitle(clear);
  list->AddItemWithHelp(itemText, helpText, localize, clear);
  layoutDirty = 1;
}

void kxUiSelectWindow::SetItemRecords(const kxUiSelectListRecord* records, int32_t count, bool clear) {
  if (list == nullptr) return;
  ClearTitle(clear);
  list->SetItemRecords(records, count, clear);
  layoutDirty = 1;
}

bool kxUiSelectWindow::SetItemsFromXml(const char* xml, bool clear) {
  if (list == nullptr || xml == nullptr) return false;
  ClearTitle(clear);
  zokxXmlDocument document;
  zokxString copy(xml);
  if (document.Parse(copy.data(), zokxXmlDocument::kParseCopy))
    if (const zokxXmlNode* root = document.GetFirstNode())
      if (const zokxXmlAttribute* titleId = root->first_attribute("titleId")) title = kxGetText(titleId->value());
  layoutDirty = 1;
  return list->SetItemsFromXml(xml, clear);
}

void kxUiSelectWindow::SetYesNo(const char* titleId, int32_t ignored, bool defaultNo) {
  if (list == nullptr) return;
  title = kxGetText(titleId);
  list->SetYesNo(ignored, defaultNo);
  layoutDirty = 1;
}

void kxUiSelectWindow::ClearItems(bool showAll) {
  if (list == nullptr) return;
  list->ClearItems();
  title.clear();
  if (showAll) list->visibleRows = -1;
  layoutDirty = 1;
}

void kxUiSelectWindow::SetTitleById(const char* textId) {
  title = kxGetText(textId);
  layoutDirty = 1;
}

void kxUiSelectWindow::SetTitle(const char* newTitle) { title = newTitle != nullptr ? newTitle : ""; }

void kxUiSelectWindow::Open(bool resetCursor) {
  if (resetCursor && list != nullptr) list->ResetCursor();
  kxUiTransition::Open();
}

void kxUiSelectWindow::DisableCancel() {
  if (list != nullptr) list->cancelButtons = 0;
}

kxUiKeyHelp* kxUiSelectWindow::CreateKeyHelp() {
  if (keyHelp != nullptr) return keyHelp;
  PushHeap();
  keyHelp = new kxUiKeyHelp();
  PopHeap();
  keyHelp->Setup();
  return keyHelp;
}

kxUiScrollFont* kxUiSelectWindow::CreateListHelp() { return list != nullptr ? list->CreateHelp() : nullptr; }
kxUiScrollFont* kxUiSelectWindow::GetListHelp() const { return list != nullptr ? list->GetHelp() : nullptr; }
kxUiScrollBar* kxUiSelectWindow::CreateListScrollBar() {
  if (list == nullptr) return nullptr;
  layoutDirty = 1;
  return list->CreateScrollBar();
}
kxUiScrollBar* kxUiSelectWindow::GetListScrollBar() const { return list != nullptr ? list->GetScrollBar() : nullptr; }

void kxUiSelectWindow::SetScrollBarPosition(float x, float y, float z, bool relative) {
  kxUiScrollBar* bar = GetListScrollBar();
  if (bar == nullptr) return;
  if (relative) {
    const zokxVector2 topLeft = GetTopLeft();
    x += topLeft.x;
    y += topLeft.y;
  }
  bar->SetBasePosition(x, y, z);
}

void kxUiSelectWindow::SetTextWrap(kxUiFont* element) {
  if (element != nullptr) element->SetFit(2, 0.9f * ScreenWidth());
}

void kxUiSelectWindow::UpdateDepths() {
  if (kxUiScrollFont* help = GetListHelp()) help->SetPosition(help->position.x, help->position.y, position.z);
  if (keyHelp != nullptr) keyHelp->SetDepth(position.z);
}

void kxUiSelectWindow::Layout() {
  layoutDirty = 0;
  if (list == nullptr || text == nullptr) return;
  float a = kNoTitleBlock, titleWidth = 0.0f;
  if (!title.empty()) {
    const float wrap = 0.9f * ScreenWidth();
    text->SetFit(2, wrap);
    text->SetScale(1.0f, 1.0f);
    zokxVector2 measured(0, 0);
    text->GetTextSize(&measured, title.c_str());
    // A title wider than the wrap width takes that width and the height
    // of its wrapped lines.
    titleWidth = std::min(measured.x, wrap);
    const float titleHeight = text->GetWrappedHeight(title.c_str());
    text->SetFit(0, 0);
    a = titleHeight + kTitleGap;
  }
  text->SetScale(1.0f, 1.0f);
  zokxVector2 rows(0, 0);
  list->MeasureAll(&rows, true);
  float w = rows.x, h = rows.y;
  if (list->GetScrollBar() != nullptr) w += kScrollBarRoom;
  w = std::max(w, titleWidth);
  h += a;
  SetContentSize(w, h);
  const zokxVector2 topLeft = GetTopLeft();
  list->SetRowStart(topLeft.x + size.x / 2, topLeft.y + cornerHeight + a);
  UpdateDepths();
}

void kxUiSelectWindow::PlaceScrollBar() {
  kxUiScrollBar* bar = GetListScrollBar();
  if (bar == nullptr) return;
  const zokxVector2 topLeft = GetTopLeft();
  bar->SetBasePositionAndLength(topLeft.x + size.x - kScrollBarInset, position.y, position.z - kScrollBarDepth,
                                size.y - kScrollBarShorter);
}

void kxUiSelectWindow::DrawTitle() {
  if (title.empty() || text == nullptr) return;
  text->SetPosition(position.x, GetTopLeft().y + cornerHeight);
  text->SetFit(2, 0.9f * ScreenWidth());
  text->AddText(title.c_str());
  text->SetFit(0, 0);
}

void kxUiSelectWindow::CtrlContent() {
  if (IsClosed()) return;
  if (keyHelp != nullptr) keyHelp->Ctrl();
  if (table.current != nullptr && table.current->phase == kOpened && list != nullptr) {
    if (layoutDirty != 0) Layout();
    PlaceScrollBar();
    list->Ctrl();
  }
  DrawTitle();
  if (closeOnResult != 0 && list != nullptr && list->result != kxUiSelectList::kChoosing) Close();
}

void kxUiSelectWindow::DrawContent() {
  if (IsClosed()) return;
  if (keyHelp != nullptr) keyHelp->Draw();
  if (table.current != nullptr && table.current->phase == kOpened && list != nullptr) list->Draw();
}

void kxUiSelectWindow::EnterOpening() {
  if (layoutDirty != 0) Layout();
  kxUiFrameWindow::EnterOpening();
  if (keyHelp != nullptr) keyHelp->Open();
  if (list != nullptr) {
    list->OpenHelp();
    list->result = kxUiSelectList::kChoosing;
  }
}

void kxUiSelectWindow::EnterClosing() {
  kxUiFrameWindow::EnterClosing();
  if (list != nullptr) list->CloseHelp();
  if (keyHelp != nullptr) keyHelp->Close();
}

#include "mode/customcard/kxuiselectwindowscroll.h"

#include "memory/zokxmemory.h"
#include "mode/customcard/kxuiselectlistscroll.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuiclump.h"

const char* const kxUiSelectWindowScroll::kFramePieceNames[kFramePieces] = {
    "cmn_menu_window01_center", "cmn_menu_window01_up",  "cmn_menu_window01_down",
    "cmn_menu_window01_left",   "cmn_menu_window01_lup", "cmn_menu_window01_ldown",
    "cmn_menu_window01_right",  "cmn_menu_window01_rup", "cmn_menu_window01_rdown",
};

kxUiSelectWindowScroll::kxUiSelectWindowScroll(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                               const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiSelectWindowApp(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

// The base window deletes the attached list as its own.
kxUiSelectWindowScroll::~kxUiSelectWindowScroll() { scrollList_ = nullptr; }

void kxUiSelectWindowScroll::Attach(kxUiSelectListScroll* made, bool wide) {
  if (made == nullptr) return;
  PushHeap();
  delete list;
  PopHeap();
  list = made;
  scrollList_ = made;
  list->SetTextElement(message);
  list->keyHelp = keyHelp;
  list->SetTextColor(255);
  list->spacing = message != nullptr && message->GetRuby() == 0 ? 16.0f : 8.0f;
  wideList_ = wide;
  // Centred across the window and on the middle of each line.
  if (wide && message != nullptr) message->SetAnchor(kWideAnchor);
  made->SetWindowWidth(requestedSize.x);
  fitPending = 1;
  layoutDirty = 1;
}

void kxUiSelectWindowScroll::AttachList(kxUiSelectListScroll* made) { Attach(made, false); }

void kxUiSelectWindowScroll::AttachListWide(kxUiSelectListScroll* made) { Attach(made, true); }

void kxUiSelectWindowScroll::SetWindowPosition(float x, float y, float z) {
  SetPosition(x, y, z);
  if (scrollList_ != nullptr) scrollList_->SetDepth(z);
}

// The plate comes from the window's own title; the text is printed by
// this window, lower on the plate than the window's own title line.
void kxUiSelectWindowScroll::SetScrollTitle(const char* text) {
  SetTitle(text);
  scrollTitle_ = titleText.c_str();
  titleText.clear();
}

void kxUiSelectWindowScroll::LayoutFrame() {
  kxUiClump* plate = GetTitlePlate();
  piecesFound_ = 0;
  if (plate == nullptr) return;
  for (const char* name : kFramePieceNames)
    if (plate->FindNode(zokxChunkKey::Make(name)) != nullptr) ++piecesFound_;
  if (scrollList_ != nullptr) scrollList_->SetWindowWidth(requestedSize.x);
}

void kxUiSelectWindowScroll::PrintScrollTitle() {
  kxUiFontApp* font = GetMessage();
  kxUiClump* plate = GetTitlePlate();
  if (scrollTitle_.empty() || font == nullptr || plate == nullptr || font->GetTextObject() == nullptr) return;
  const int32_t savedAnchor = font->GetAnchor();
  const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  font->SetColor(white, 1);
  font->SetAnchor(3);
  const float h = titleHeight_ >= 0.0f ? titleHeight_ : font->GetDrawSize().y;
  zokxVector2 extra;
  GetTitleTextOffset(&extra);
  // The plate's centre, as the window places it.
  zokxVector2 o;
  GetOrigin(&o, 0);
  const float x = o.x + requestedSize.x / 2.0f;
  const float y = o.y - plate->GetHeight() / 2.0f + GetTitleExtra();
  titleAt_ = zokxVector2(x + extra.x, y - kTitleDrop * h + extra.y);
  font->SetPosition(titleAt_.x, titleAt_.y, position.z);
  font->Print(scrollTitle_.c_str());
  font->SetAnchor(savedAnchor);
}

void kxUiSelectWindowScroll::OnCtrl() {
  LayoutFrame();
  // The window places and stretches the plate's nine pieces to its width.
  kxUiSelectWindowApp::OnCtrl();
  PrintScrollTitle();
}

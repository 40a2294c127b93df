#include "ui/kxuiselectlist.h"

#include <algorithm>

#include "kxpadinput.h"
#include "kxpadquery.h"
#include "std/zokxstring.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuifont.h"
#include "ui/kxuiscrollbar.h"
#include "ui/kxuiscrollfont.h"
#include "ui/kxuisoundhooks.h"
#include "ui/kxuistretchframe.h"
#include "zokxrapidxml.h"
#include "zokxsystem.h"

KX_IMPLEMENT_ROOT_TYPEINFO(kxUiSelectList, "kxUiSelectList");

namespace {

// The bar lies just behind the selected row.
constexpr float kBarDepth = 0.1f;
// The pulse clock runs 0 ... 1000; its step is a third of a frame's UI time.
constexpr int32_t kBlinkPeriod = 1000;

const char* Localized(const char* text, bool localize) {
  if (text == nullptr) return nullptr;
  return localize ? kxGetText(text) : text;
}

// a x p + b x (1 - p) per byte of two 0xRRGGBBAA colours.
uint32_t MixColor(uint32_t a, uint32_t b, float p) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const float ca = static_cast<float>(a >> shift & 0xffu), cb = static_cast<float>(b >> shift & 0xffu);
    const float c = std::clamp(ca * p + cb * (1.0f - p) + 0.5f, 0.0f, 255.0f);
    out |= static_cast<uint32_t>(c) << shift;
  }
  return out;
}

}  // namespace

kxUiSelectList::kxUiSelectList() : cancelButtons(kxGetCancelButton()) { ResetList(); }

kxUiSelectList::~kxUiSelectList() {
  Release();
  Reset();
}

void kxUiSelectList::Setup(kxUiFont* textElement) {
  PushHeap();
  // A second set-up replaces a text element the list made itself.
  if (ownsFont != 0 && font != textElement) delete font;
  if (textElement != nullptr) {
    font = textElement;
    ownsFont = 0;
  } else {
    font = new kxUiFont(kOwnFontLayer);
    ownsFont = 1;
  }
  PopHeap();
  if (ownsFont != 0) font->LoadFont(kFont, kFontPart);
  font->SetRuby(0);
  font->SetRubyDraw(0);
  PushHeap();
  delete cursorBar;
  delete barFrame;
  cursorBar = new kxUiAnm(kBarLayer);
  barFrame = new kxUiStretchFrame(kFile, kBarStem, 0, kxUiStretchFrame::kHeadCenterTail);
  rowPositions.clear();
  rowPositions.push_back(zokxVector2(0, 0));
  PopHeap();
  cursorBar->Load(kFile, kBarPart);
}

void kxUiSelectList::Release() {
  PushHeap();
  delete barFrame;
  barFrame = nullptr;
  if (ownsFont != 0) delete font;
  font = nullptr;
  ownsFont = 0;
  delete cursorBar;
  cursorBar = nullptr;
  delete scrollBar;
  scrollBar = nullptr;
  if (ownsHelp != 0) delete help;
  help = nullptr;
  ownsHelp = 0;
  PopHeap();
  ResetList();
}

void kxUiSelectList::ResetList() {
  PushHeap();
  items.clear();
  rowPositions.clear();
  savedStates.clear();
  PopHeap();
  snapshot = State{};
  result = kChoosing;
  positionMode = 0;
  lastMove = 0;
  SetHelpText(nullptr);
  ResetCursor();
}

const kxUiSelectListItem* kxUiSelectList::GetItem(int32_t index) const {
  return index >= 0 && index < GetItemCount() ? &items[static_cast<size_t>(index)] : nullptr;
}

void kxUiSelectList::Append(const char* text, const char* helpText, int32_t itemValue) {
  PushHeap();
  items.push_back({text, helpText, itemValue});
  PopHeap();
}

void kxUiSelectList::ClearForSetter(bool clear) {
  if (!clear) return;
  PushHeap();
  items.clear();
  PopHeap();
}

void kxUiSelectList::FinishSetter() {
  SetItemCount(GetItemCount(), true);
  result = kChoosing;
  ShowHelpOf(cursor);
}

void kxUiSelectList::SetItems(const char* const* strings, int32_t count, bool localize, bool clear) {
  ClearForSetter(clear);
  for (int32_t i = 0; strings != nullptr && i < count; ++i) Append(Localized(strings[i], localize), nullptr, -2);
  FinishSetter();
}

void kxUiSelectList::AddItem(const char* text, bool localize, bool clear) {
  ClearForSetter(clear);
  Append(Localized(text, localize), nullptr, -2);
  FinishSetter();
}

void kxUiSelectList::AddItemWithHelp(const char* text, const char* helpText, bool localize, bool clear) {
  ClearForSetter(clear);
  Append(Localized(text, localize), Localized(helpText, localize), -2);
  FinishSetter();
}

void kxUiSelectList::SetItemRecords(const kxUiSelectListRecord* records, int32_t count, bool clear) {
  ClearForSetter(clear);
  bool anyHelp = false;
  for (int32_t i = 0; records != nullptr && i < count; ++i) anyHelp = anyHelp || records[i].helpId != nullptr;
  if (anyHelp && help == nullptr) CreateHelp();
  for (int32_t i = 0; records != nullptr && i < count; ++i)
    Append(kxGetText(records[i].textId), records[i].helpId != nullptr ? kxGetText(records[i].helpId) : nullptr,
           records[i].value);
  FinishSetter();
}

bool kxUiSelectList::SetItemsFromXml(const char* xml, bool clear) {
  ClearForSetter(clear);
  zokxXmlDocument document;
  zokxString copy(xml != nullptr ? xml : "");
  const zokxXmlNode* root =
      document.Parse(copy.data(), zokxXmlDocument::kParseCopy) ? document.GetFirstNode() : nullptr;
  if (xml == nullptr || root == nullptr) {
    // A list emptied for a text that does not parse counts no items either.
    if (clear) SetItemCount(0, true);
    return false;
  }
  for (const zokxXmlNode* node = root->first_node("Item"); node != nullptr; node = node->next_sibling("Item"))
    if (const zokxXmlAttribute* id = node->first_attribute("textId")) Append(kxGetText(id->value()), nullptr, -2);
  FinishSetter();
  return true;
}

void kxUiSelectList::SetYesNo(int32_t ignored, bool defaultNo) {
  (void)ignored;
  ClearForSetter(true);
  Append(kxGetText("MSG_Yes"), nullptr, 0);
  Append(kxGetText("MSG_No"), nullptr, 1);
  SetVisibleRows(-1, true);
  FinishSetter();
  if (defaultNo) SetCursorAndHelp(1);
}

void kxUiSelectList::SetItemCountOnly(int32_t n) {
  SetItemCount(n, true);
  result = kChoosing;
}

void kxUiSelectList::ClearItems() {
  PushHeap();
  items.clear();
  PopHeap();
  cursor = itemCount = windowRow = visibleRows = value = 0;
  SetHelpText(nullptr);
}

void kxUiSelectList::ResetSelection() { FinishSetter(); }

void kxUiSelectList::SetCursorAndHelp(int32_t index) {
  SetCursor(index, 0);
  ShowHelpOf(cursor);
}

void kxUiSelectList::PushState() {
  PushHeap();
  savedStates.push_back(CurrentState());
  PopHeap();
}

void kxUiSelectList::PopState() {
  if (savedStates.empty()) return;
  const State s = savedStates.back();
  PushHeap();
  savedStates.pop_back();
  PopHeap();
  cursor = s.cursor;
  itemCount = s.itemCount;
  windowRow = s.windowRow;
  visibleRows = s.visibleRows;
  value = s.value;
}

void kxUiSelectList::SetFontAnchor(int32_t anchor) {
  if (font != nullptr) font->SetAnchor(anchor);
}
void kxUiSelectList::SetFontColor(uint32_t rgba) {
  if (font != nullptr) font->SetColor(rgba, 1);
}
void kxUiSelectList::SetFontColorVector(const zokxColor& colour) {
  if (font != nullptr) font->SetColor(colour);
}
void kxUiSelectList::SetFontAlpha(float a) {
  if (font != nullptr) font->SetAlpha(a);
}
float kxUiSelectList::GetFontAlpha() const { return font != nullptr ? font->GetAlpha() : 0.0f; }

kxUiScrollBar* kxUiSelectList::CreateScrollBar() {
  if (scrollBar != nullptr) return scrollBar;
  PushHeap();
  scrollBar = new kxUiScrollBar();
  PopHeap();
  scrollBar->Setup();
  RefreshScrollBar();
  return scrollBar;
}

void kxUiSelectList::DeleteScrollBar() {
  PushHeap();
  delete scrollBar;
  PopHeap();
  scrollBar = nullptr;
}

void kxUiSelectList::RefreshScrollBar() {
  if (scrollBar == nullptr) return;
  scrollBar->SetRange(static_cast<float>(itemCount), static_cast<float>(GetRowCount()), false);
  scrollBar->SetPosition(static_cast<float>(cursor - windowRow));
  snapshot = CurrentState();
}

void kxUiSelectList::UpdateScrollBar() {
  if (scrollBar == nullptr) return;
  if (!(snapshot == CurrentState())) RefreshScrollBar();
  scrollBar->Ctrl();
}

kxUiScrollFont* kxUiSelectList::CreateHelp() {
  if (help != nullptr) return help;
  PushHeap();
  help = new kxUiScrollFont();
  PopHeap();
  ownsHelp = 1;
  help->Setup(1, true, 5);
  help->SetRubyAuto(0);
  return help;
}

void kxUiSelectList::SetHelp(kxUiScrollFont* line) {
  DeleteHelp();
  help = line;
  ownsHelp = 0;
}

void kxUiSelectList::DeleteHelp() {
  if (ownsHelp == 0) return;
  PushHeap();
  delete help;
  PopHeap();
  help = nullptr;
  ownsHelp = 0;
}

void kxUiSelectList::SetHelpText(const char* text) {
  if (help != nullptr) help->SetText(text);
}

void kxUiSelectList::SetHelpTextById(const char* textId) {
  if (textId != nullptr) SetHelpText(kxGetText(textId));
}

void kxUiSelectList::ShowHelpOf(int32_t index) {
  if (const kxUiSelectListItem* item = GetItem(index)) SetHelpText(item->help);
}

void kxUiSelectList::OpenHelp() {
  if (help != nullptr) help->Open();
}

void kxUiSelectList::CloseHelp() {
  if (help != nullptr) help->Close();
}

void kxUiSelectList::SetRowStart(float x, float y) {
  PushHeap();
  if (rowPositions.empty()) rowPositions.push_back(zokxVector2(x, y));
  PopHeap();
  rowPositions[0] = zokxVector2(x, y);
  positionMode = 0;
}

void kxUiSelectList::MeasureAll(zokxVector2* out, bool useRowCount) {
  if (out == nullptr) return;
  float width = 0.0f, height = 0.0f;
  if (font != nullptr) {
    for (const kxUiSelectListItem& item : items) {
      zokxVector2 size(0, 0);
      font->GetTextSize(&size, item.text);
      width = std::max(width, size.x);
      height += rowGap + size.y;
    }
    if (useRowCount) height = (rowGap + font->GetDrawHeight()) * static_cast<float>(std::min(itemCount, GetRowCount()));
  }
  *out = zokxVector2(width, height - rowGap);
}

void kxUiSelectList::MeasureSelected(zokxVector2* out) {
  const kxUiSelectListItem* item = GetItem(cursor);
  if (out == nullptr || item == nullptr || font == nullptr) return;
  zokxVector2 size(0, 0);
  font->GetTextSize(&size, item->text);
  *out = zokxVector2(size.x, size.y + rowGap);
}

void kxUiSelectList::LayoutCursorBar() {
  if (cursorBar == nullptr || barFrame == nullptr) return;
  zokxVector2 size(0, 0);
  if (uniformBar != 0) {
    MeasureAll(&size, true);
  } else {
    MeasureSelected(&size);
  }
  barFrame->Layout(cursorBar, size.x, false);
}

void kxUiSelectList::DrawRows() {
  if (items.empty() || font == nullptr) return;
  int32_t i = cursor - windowRow;
  const zokxVector2 start = rowPositions.empty() ? zokxVector2(0, 0) : rowPositions[0];
  float x = start.x, y = start.y;
  const float h = font->GetDrawHeight();
  const uint32_t normal = font->GetColor();
  uint32_t selected = kSelectedColor;
  if ((flags & kPulse) != 0) {
    const float p = static_cast<float>(blinkTime > 500 ? kBlinkPeriod - blinkTime : blinkTime) / 500.0f;
    selected = MixColor(kSelectedColor, normal, p);
  }
  const int32_t rows = GetRowCount();
  for (int32_t j = 0; j < rows && i < itemCount && i < GetItemCount(); ++j, ++i) {
    if ((flags & kColorSelected) != 0) font->SetColor(i == cursor ? selected : normal, 1);
    if (positionMode == 0) {
      font->SetPosition(x, y);
      y += h + rowGap;
    } else if (j < static_cast<int32_t>(rowPositions.size())) {
      font->SetPosition(rowPositions[j].x, rowPositions[j].y);
      font->SetPositionZ(rowZ);
    }
    font->SetRuby(0);
    font->AddText(items[static_cast<size_t>(i)].text);
    if (i == cursor && cursorBar != nullptr) {
      const zokxVector3 offset(font->GetX(), font->GetY() + font->GetCellHeight() / 2 + barOffsetY,
                               font->GetZ() - kBarDepth);
      cursorBar->SetOffset(&offset);
    }
  }
  font->SetColor(normal, 1);
}

void kxUiSelectList::UpdateInput() {
  lastMove = 0;
  if (ownsInput != 0 && input != nullptr) input->Update();
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 60;
  blinkTime += 3000 / rate / 3;
  if (blinkTime >= kBlinkPeriod) blinkTime -= kBlinkPeriod;
  const uint32_t pressed = input != nullptr ? input->GetTriggered() : 0;
  if ((flags & kDecideAllowed) != 0 && (pressed & kxGetDecideButton()) != 0) {
    result = cursor;
    kxUiSoundHooks::Call(kSoundDecide);
  } else if ((flags & kCancelAllowed) != 0 && (pressed & cancelButtons) != 0) {
    result = kCancelled;
    kxUiSoundHooks::Call(kSoundCancel);
  } else if ((flags & kPadMoves) != 0) {
    int32_t out = 0;
    const int32_t r = Process(out);
    lastMove = r;
    if (r != 0) {
      if (scrollBar != nullptr) scrollBar->SetPosition(static_cast<float>(cursor - windowRow));
      ShowHelpOf(cursor);
      if (out == 1) kxUiSoundHooks::Call(kSoundMove);
      if (out == 2) kxUiSoundHooks::Call(kSoundPage);
    }
  }
}

void kxUiSelectList::Ctrl() {
  if (enabled == 0 || shown == 0 || items.empty()) return;
  if (result == kChoosing) UpdateInput();
  if (ownsFont != 0) font->CtrlIfActive();
  DrawRows();
  if (cursorBar != nullptr) cursorBar->CtrlIfActive();
  if (scrollBar != nullptr) UpdateScrollBar();
  if (ownsHelp != 0) help->Ctrl();
}

void kxUiSelectList::Draw() {
  if (shown == 0 || items.empty()) return;
  if (ownsFont != 0 && font != nullptr) font->RequestDraw();
  if (scrollBar != nullptr) scrollBar->Draw();
  if (ownsHelp != 0) help->Draw();
  if (cursorBar != nullptr && (flags & kShowBar) != 0) {
    cursorBar->RequestDraw();
    LayoutCursorBar();
  }
}

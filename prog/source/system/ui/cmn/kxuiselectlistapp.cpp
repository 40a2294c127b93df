#include "system/ui/cmn/kxuiselectlistapp.h"

#include <algorithm>
#include <cstdlib>

#include "cmn/kxgame.h"
#include "kxpadinput.h"
#include "model/zokxtransformnode.h"
#include "network/kxbuttonsetting.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollbarapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuiobject.h"

namespace {

const char* Lookup(const char* text, int32_t byId) {
  if (text == nullptr) return nullptr;
  return byId != 0 ? kxGetText(text) : text;
}

const float kNormalColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// Red, green and blue at 80/255 of a packed colour, alpha kept.
uint32_t Dimmed(uint32_t c) {
  uint32_t out = c & 0xFFu;
  for (int shift = 8; shift < 32; shift += 8) out |= (((c >> shift & 0xFFu) * 80u + 127u) / 255u) << shift;
  return out;
}

}  // namespace

// ---- arrow indicator

kxUiSelectListArrows::~kxUiSelectListArrows() {
  PushHeap();
  for (Record*& r : records) {
    delete r;
    r = nullptr;
  }
  PopHeap();
}

void kxUiSelectListArrows::Flash(uint32_t mask, int32_t hold) {
  for (int32_t i = 0; i < kRecordCount; ++i) {
    Record* r = records[i];
    if ((mask & (1u << i)) == 0 || r == nullptr) continue;
    r->timer = 360.0f;
    if (kxUiObject* shown = r->first != nullptr ? r->first : r->second) shown->visible = 1;
    r->state = 0;
    if (hold != 0) r->state = 1;
  }
}

// ---- construction

kxUiSelectListApp::kxUiSelectListApp() : cancelMask(kxGetCancelButton()) { Clear(); }

kxUiSelectListApp::~kxUiSelectListApp() { Release(); }

void kxUiSelectListApp::SetTextElement(kxUiFontApp* element) {
  if (element != nullptr) {
    text = element;
    ownsText = 0;
  } else {
    PushHeap();
    text = kxUiFontApp::CreateText(0, kOwnTextLayer, -1);
    PopHeap();
    ownsText = text != nullptr ? 1 : 0;
    if (text != nullptr) {
      if (kxUiObjectList* list = kxGame::Get().owned.uiObjectList) list->Add(text);
      text->SetColorBytes(0xFFFFFFFFu, 0);
      text->SetShadow(1);
    }
  }
  PushHeap();
  positions.push_back(zokxVector2(0.0f, 0.0f));
  PopHeap();
}

void kxUiSelectListApp::Release() {
  if (ownsText != 0 && text != nullptr) {
    if (kxUiObjectList* list = kxGame::Get().owned.uiObjectList; list != nullptr && list->Contains(text)) {
      list->Remove(text);
    } else {
      PushHeap();
      delete text;
      PopHeap();
    }
  }
  text = nullptr;
  ownsText = 0;
  PushHeap();
  delete arrows;
  arrows = nullptr;
  PopHeap();
  DeleteScrollBar();
  DeleteDescription();
  Clear();
  PushHeap();
  items.clear();
  valueCursors.clear();
  PopHeap();
}

void kxUiSelectListApp::Clear() {
  PushHeap();
  rows.clear();
  positions.clear();
  nodes.clear();
  savedCursors.clear();
  PopHeap();
  scrollSnapshot = SavedCursor{0, 0, 0, 0, 0};
  positionMode = 0;
  decided = kNothing;
  if (description != nullptr) description->SetText(nullptr);
  cursor = windowRow = 0;
}

// ---- rows

void kxUiSelectListApp::AppendRow(const char* textIn, const char* descriptionIn, int32_t id) {
  Row row;
  row.text = textIn;
  row.description = descriptionIn;
  row.id = id;
  PushHeap();
  rows.push_back(row);
  PopHeap();
}

void kxUiSelectListApp::AddRow(const char* textIn, int32_t byId, int32_t clear) {
  if (clear != 0) {
    PushHeap();
    rows.clear();
    PopHeap();
  }
  AppendRow(Lookup(textIn, byId), nullptr, -2);
  updateDescription = 1;
  SetItemCount(GetPlainRowCount(), true);
  decided = kNothing;
  RefreshDescription(cursor);
}

void kxUiSelectListApp::SetRows(const kxUiSelectListAppRowSource* sources, int32_t count, int32_t byId, int32_t clear) {
  if (clear != 0) {
    PushHeap();
    rows.clear();
    PopHeap();
  }
  bool anyDescription = false;
  for (int32_t i = 0; sources != nullptr && i < count; ++i) {
    AppendRow(Lookup(sources[i].text, byId), Lookup(sources[i].description, byId), sources[i].id);
    anyDescription = anyDescription || sources[i].description != nullptr;
  }
  if (anyDescription) GetDescription();
  updateDescription = 1;
  SetItemCount(GetPlainRowCount(), true);
  decided = kNothing;
  RefreshDescription(cursor);
}

void kxUiSelectListApp::ResetValueCursor(kxUiSelectCursor& vc, int32_t count) {
  vc.Init(std::clamp(count, 0, kMaxValues), count > 0 ? 1 : 0);
  vc.direction = 2;
  vc.SetInput(input);
}

void kxUiSelectListApp::FillItem(Item& item, const kxUiSelectListAppItemSource& source, int32_t byId) {
  item = Item{};
  item.label = Lookup(source.label, byId);
  item.description = Lookup(source.description, byId);
  // A value row holds at most kMaxValues values whatever the source says.
  const int32_t n = std::clamp(source.valueCount, 0, kMaxValues);
  for (int32_t v = 0; v < n; ++v) {
    item.values[v].text = Lookup(source.values[v].text, byId);
    item.values[v].id = source.values[v].id;
  }
}

void kxUiSelectListApp::SetItems(const kxUiSelectListAppItemSource* sources, int32_t count, int32_t byId,
                                 int32_t clear) {
  PushHeap();
  if (clear != 0) {
    items.clear();
    valueCursors.clear();
  }
  bool anyDescription = false;
  for (int32_t i = 0; sources != nullptr && i < count; ++i) {
    items.emplace_back();
    FillItem(items.back(), sources[i], byId);
    valueCursors.emplace_back();
    ResetValueCursor(valueCursors.back(), sources[i].valueCount);
    items.back().noValues = valueCursors.back().GetRowCount() <= 0 ? 1 : 0;
    anyDescription = anyDescription || sources[i].description != nullptr;
  }
  PopHeap();
  if (anyDescription) GetDescription();
  SetItemCount(GetItemRowCount(), true);
  decided = kNothing;
  RefreshDescription(cursor);
}

void kxUiSelectListApp::SetItem(int32_t index, const kxUiSelectListAppItemSource& source, int32_t byId) {
  if (index < 0 || index >= static_cast<int32_t>(valueCursors.size()) || index >= GetItemRowCount()) return;
  Item& item = items[static_cast<size_t>(index)];
  FillItem(item, source, byId);
  kxUiSelectCursor& vc = valueCursors[static_cast<size_t>(index)];
  ResetValueCursor(vc, source.valueCount);
  item.noValues = vc.GetRowCount() <= 0 ? 1 : 0;
}

void kxUiSelectListApp::SetYesNo() { SetTwoRows("MSG_GAME_Yes", "MSG_GAME_No"); }

void kxUiSelectListApp::SetTwoRows(const char* textId0, const char* textId1) {
  updateDescription = 0;
  PushHeap();
  rows.clear();
  PopHeap();
  AppendRow(kxGetText(textId0), nullptr, 0);
  AppendRow(kxGetText(textId1), nullptr, 1);
  SetItemCount(2, true);
  decided = kNothing;
}

void kxUiSelectListApp::ClearRows() {
  PushHeap();
  rows.clear();
  PopHeap();
  cursor = windowRow = value = 0;
}

// ---- per-row state

const kxUiSelectListApp::Row* kxUiSelectListApp::GetRow(int32_t row) const {
  return row >= 0 && row < GetPlainRowCount() ? &rows[static_cast<size_t>(row)] : nullptr;
}

const kxUiSelectListApp::Item* kxUiSelectListApp::GetItem(int32_t row) const {
  return row >= 0 && row < GetItemRowCount() ? &items[static_cast<size_t>(row)] : nullptr;
}

kxUiSelectCursor* kxUiSelectListApp::GetValueCursor(int32_t row) {
  return row >= 0 && row < static_cast<int32_t>(valueCursors.size()) ? &valueCursors[static_cast<size_t>(row)]
                                                                     : nullptr;
}

const kxUiSelectCursor* kxUiSelectListApp::GetValueCursor(int32_t row) const {
  return row >= 0 && row < static_cast<int32_t>(valueCursors.size()) ? &valueCursors[static_cast<size_t>(row)]
                                                                     : nullptr;
}

void kxUiSelectListApp::SetRowEnabled(int32_t row, int32_t flag) {
  if (row >= 0 && row < GetPlainRowCount()) {
    rows[static_cast<size_t>(row)].enabled = flag;
  } else if (row >= 0 && row < GetItemRowCount()) {
    items[static_cast<size_t>(row)].enabled = flag;
  }
}

int32_t kxUiSelectListApp::IsRowEnabled(int32_t row) const {
  if (const Row* r = GetRow(row)) return r->enabled;
  if (const Item* item = GetItem(row)) return item->enabled;
  return 0;
}

void kxUiSelectListApp::SetRowColors(const float* const* colours, int32_t count) {
  if (colours == nullptr || count != GetPlainRowCount()) return;
  for (int32_t i = 0; i < count; ++i) rows[static_cast<size_t>(i)].colour = colours[i];
}

void kxUiSelectListApp::SetDecideLocked(int32_t row, int32_t flag) {
  if (row >= 0 && row < GetItemRowCount()) items[static_cast<size_t>(row)].decideLocked = flag;
}

void kxUiSelectListApp::SetValueLocked(int32_t row, int32_t flag) {
  if (row >= 0 && row < GetItemRowCount()) items[static_cast<size_t>(row)].valueLocked = flag;
}

int32_t kxUiSelectListApp::IsValueLocked(int32_t row) const {
  const Item* item = GetItem(row);
  return item != nullptr ? item->valueLocked : 0;
}

void kxUiSelectListApp::SetValueText(int32_t row, int32_t index, const char* textIn, int32_t byId) {
  if (row < 0 || row >= GetItemRowCount() || index < 0 || index >= kMaxValues) return;
  items[static_cast<size_t>(row)].values[index].text = Lookup(textIn, byId);
}

void kxUiSelectListApp::SetValueId(int32_t row, int32_t index, int32_t id) {
  if (row < 0 || row >= GetItemRowCount() || index < 0 || index >= kMaxValues) return;
  items[static_cast<size_t>(row)].values[index].id = id;
}

int32_t kxUiSelectListApp::GetValueId(int32_t row, int32_t index) const {
  const Item* item = GetItem(row);
  if (item == nullptr || index < 0 || index >= kMaxValues) return -1;
  return item->values[index].id;
}

void kxUiSelectListApp::SetValueDimmed(int32_t row, int32_t index, int32_t flag) {
  if (row < 0 || row >= GetItemRowCount() || index < 0 || index >= kMaxValues) return;
  items[static_cast<size_t>(row)].values[index].dimmed = flag;
}

int32_t kxUiSelectListApp::IsValueRefused(int32_t row) const {
  const Item* item = GetItem(row);
  const kxUiSelectCursor* vc = GetValueCursor(row);
  if (item == nullptr || vc == nullptr) return 0;
  if (item->decideLocked != 0) return 1;
  if (vc->GetRowCount() <= 0 || vc->cursor < 0 || vc->cursor >= kMaxValues) return 0;
  return item->values[vc->cursor].dimmed;
}

int32_t kxUiSelectListApp::GetValueIndex(int32_t row) const {
  const kxUiSelectCursor* vc = GetValueCursor(row);
  return vc != nullptr ? vc->cursor : -1;
}

int32_t kxUiSelectListApp::GetValueCount(int32_t row) const {
  const kxUiSelectCursor* vc = GetValueCursor(row);
  return vc != nullptr ? vc->itemCount : 0;
}

int32_t kxUiSelectListApp::GetSelectedValueId(int32_t row) const {
  const kxUiSelectCursor* vc = GetValueCursor(row);
  if (vc == nullptr) return -1;
  return GetValueId(row, vc->cursor);
}

int32_t kxUiSelectListApp::GetCursorValueIndex() const {
  const kxUiSelectCursor* vc = GetValueCursor(cursor);
  return vc != nullptr ? vc->cursor : 0;
}

int32_t kxUiSelectListApp::GetCursorValueCount() const { return GetValueCount(cursor); }

int32_t kxUiSelectListApp::GetValueDirection(int32_t row) const {
  const kxUiSelectCursor* vc = GetValueCursor(row);
  return vc != nullptr ? vc->direction : 0;
}

void kxUiSelectListApp::SetValueIndex(int32_t row, int32_t index) {
  if (kxUiSelectCursor* vc = GetValueCursor(row)) vc->SetCursor(index, index);
}

void kxUiSelectListApp::SelectValueById(int32_t row, int32_t id) {
  const Item* item = GetItem(row);
  kxUiSelectCursor* vc = GetValueCursor(row);
  if (item == nullptr || vc == nullptr) return;
  for (int32_t v = 0; v < vc->itemCount && v < kMaxValues; ++v) {
    if (item->values[v].id == id) {
      vc->SetCursor(v, v);
      return;
    }
  }
}

void kxUiSelectListApp::SetValueDirection(int32_t row, int32_t dir) {
  if (kxUiSelectCursor* vc = GetValueCursor(row)) vc->direction = dir;
}

void kxUiSelectListApp::SetValueInput(kxPadInput* reader) {
  for (kxUiSelectCursor& vc : valueCursors) vc.SetInput(reader);
}

void kxUiSelectListApp::StepValue(int32_t row, int32_t left) {
  kxUiSelectCursor* vc = GetValueCursor(row);
  if (decided != kNothing || vc == nullptr || vc->direction != 2 || IsValueLocked(row) != 0) return;
  int32_t out = 0;
  vc->MoveBy(left != 0 ? kLeft : kRight, out);
}

// ---- text element

void kxUiSelectListApp::SetFirstPosition(float x, float y) {
  if (positions.empty()) {
    PushHeap();
    positions.push_back(zokxVector2(x, y));
    PopHeap();
  }
  positions[0] = zokxVector2(x, y);
  positionMode = 0;
}

void kxUiSelectListApp::SetTextAnchor(int32_t anchor) {
  if (text != nullptr) text->SetAnchor(anchor);
}

void kxUiSelectListApp::SetTextColor(uint32_t rgba) {
  if (text != nullptr) text->SetColorBytes(rgba, 1);
}

void kxUiSelectListApp::SetDepth(float z) {
  if (text != nullptr) text->SetDepth(z);
}

int32_t kxUiSelectListApp::CanPrint() const { return text != nullptr && text->GetTextObject() != nullptr ? 1 : 0; }

void kxUiSelectListApp::ApplyNormal() {
  if (text != nullptr) text->SetColor(kNormalColour, 1);
}

void kxUiSelectListApp::ApplyDimmed() {
  if (text != nullptr) text->SetColorBytes(Dimmed(text->GetColor()), 1);
}

// ---- measuring and placing

float kxUiSelectListApp::GetRowPitch() const {
  if (text == nullptr) return spacing;
  return spacing + text->GetDrawSize().y;
}

float kxUiSelectListApp::GetRowTextOffset() const {
  if (text == nullptr) return 0.0f;
  float share = text->GetRuby() != 0 ? 0.15f : 0.05f;
  const int32_t anchor = text->GetAnchor();
  if (anchor == 0 || anchor == 3 || anchor == 6) share += 0.5f;
  return share * text->GetDrawSize().y;
}

void kxUiSelectListApp::Measure(zokxVector2* out, int32_t countVisible) {
  if (out == nullptr) return;
  float width = 0.0f, height = 0.0f;
  if (text != nullptr) {
    for (const Row& row : rows) {
      const zokxVector2 size = text->MeasureString(row.text);
      width = std::max(width, size.x);
      height += spacing + size.y;
    }
    if (countVisible == 1) {
      const int32_t shown = GetRowCount();
      const int32_t n = fixedHeight == 1 || itemCount >= shown ? shown : itemCount;
      height = (spacing + text->GetDrawSize().y) * static_cast<float>(n);
    }
  }
  *out = zokxVector2(width, height - spacing);
}

bool kxUiSelectListApp::RowPlace(int32_t k, zokxVector2* out) const {
  switch (positionMode) {
    case 0: {
      const zokxVector2 p0 = positions.empty() ? zokxVector2(0, 0) : positions[0];
      *out = zokxVector2(p0.x, p0.y + static_cast<float>(k) * pitch);
      return true;
    }
    case 1:
      if (k < 0 || k >= static_cast<int32_t>(positions.size())) return false;
      *out = positions[static_cast<size_t>(k)];
      return true;
    case 2: {
      // A row beyond the anchors has no place, as in mode 1.
      if (k < 0 || k >= static_cast<int32_t>(nodes.size()) || nodes[static_cast<size_t>(k)] == nullptr) return false;
      kxUiObject* element = nodes[static_cast<size_t>(k)];
      const zokxTransformNode* node = element->FindNode(element->nodeKey);
      if (node == nullptr) return false;
      const zokxVector3 t = node->GetWorldMatrix().GetTranslation();
      *out = zokxVector2(t.x, t.y);
      return true;
    }
    default: return false;
  }
}

void kxUiSelectListApp::GetRowPosition(zokxVector2* out, int32_t row) const {
  if (out == nullptr) return;
  *out = zokxVector2(0, 0);
  const int32_t first = cursor - windowRow;
  const int32_t k = row - first;
  if (k < 0 || k >= GetRowCount() || row >= itemCount) return;
  zokxVector2 p;
  if (!RowPlace(k, &p)) return;
  *out = zokxVector2(p.x, p.y + GetRowTextOffset());
}

void kxUiSelectListApp::CollectPlainRowPositions(zokxVector<zokxVector2>* out) const {
  if (out == nullptr) return;
  out->clear();
  const int32_t first = cursor - windowRow;
  for (int32_t k = 0; k < GetRowCount() && first + k < itemCount; ++k) {
    zokxVector2 p;
    if (RowPlace(k, &p)) out->push_back(p);
  }
}

void kxUiSelectListApp::CollectRowPositions(zokxVector<zokxVector2>* out) const {
  if (out == nullptr) return;
  out->clear();
  const int32_t first = cursor - windowRow;
  for (int32_t k = 0; k < GetRowCount() && first + k < GetItemRowCount(); ++k) {
    const Item& item = items[static_cast<size_t>(first + k)];
    zokxVector2 p(labelOffset.x, 0.0f);
    if (item.noValues != 0) {
      zokxVector2 modePlace(0, 0);
      RowPlace(k, &modePlace);
      p.x = modePlace.x;
    }
    p.y = labelOffset.y + static_cast<float>(k) * pitch;
    out->push_back(p);
  }
}

// ---- scroll bar and description

kxUiScrollBarApp* kxUiSelectListApp::GetScrollBar(int32_t layer) {
  if (scrollBar == nullptr) {
    PushHeap();
    scrollBar = new kxUiScrollBarApp();
    PopHeap();
    if (scrollBar == nullptr) return nullptr;
    scrollBar->Setup(layer);
  }
  RefreshScrollBar();
  return scrollBar;
}

void kxUiSelectListApp::RefreshScrollBar() {
  if (scrollBar == nullptr) return;
  scrollBar->SetRange(static_cast<float>(itemCount), static_cast<float>(GetRowCount()), 1);
  scrollBar->SetPosition(static_cast<float>(cursor - windowRow));
  scrollSnapshot = CurrentCursor();
}

void kxUiSelectListApp::DeleteScrollBar() {
  PushHeap();
  delete scrollBar;
  PopHeap();
  scrollBar = nullptr;
}

kxUiScrollFontApp* kxUiSelectListApp::GetDescription() {
  if (description != nullptr) return description;
  PushHeap();
  description = new kxUiScrollFontApp();
  PopHeap();
  if (description == nullptr) return nullptr;
  ownsDescription = 1;
  description->CreateDefault(0, kOwnTextLayer);
  return description;
}

void kxUiSelectListApp::DeleteDescription() {
  if (ownsDescription != 0) {
    PushHeap();
    delete description;
    PopHeap();
  }
  description = nullptr;
  ownsDescription = 0;
}

void kxUiSelectListApp::RefreshDescription(int32_t row) {
  if (description == nullptr) return;
  if (const Row* r = GetRow(row)) {
    description->SetText(r->description);
  } else if (const Item* item = GetItem(row)) {
    description->SetText(item->description);
  }
}

void kxUiSelectListApp::PushCursor() {
  PushHeap();
  savedCursors.push_back(CurrentCursor());
  PopHeap();
}

void kxUiSelectListApp::PopCursor() {
  if (savedCursors.empty()) return;
  const SavedCursor s = savedCursors.back();
  cursor = s.cursor;
  itemCount = s.itemCount;
  windowRow = s.windowRow;
  visibleRows = s.visibleRows;
  value = s.value;
  RefreshDescription(cursor);
  PushHeap();
  savedCursors.pop_back();
  PopHeap();
}

// ---- per frame

void kxUiSelectListApp::PlaySound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

void kxUiSelectListApp::HandleInput() {
  if (decided != kNothing) return;
  if (ownsInput != 0 && input != nullptr) input->Update();
  // The common menu screen's bar is not consulted: only the owner's bar
  // counts clicks.
  const uint32_t clicks = keyHelp != nullptr ? keyHelp->HitTest() : 0u;
  const uint32_t pressed = input != nullptr ? input->GetTriggered() : 0u;
  int32_t sound = -1;
  bool handled = false;
  if ((flags & kDecide) != 0) {
    const uint32_t decideMask = kxGetDecideButton();
    const bool pressedDecide = (decideMask & (clicks | pressed)) != 0 && IsValueRefused(cursor) == 0;
    const bool barDecide = keyHelpDecideRow >= 0 && (clicks & decideMask) != 0;
    if (pressedDecide || barDecide) {
      if (IsRowEnabled(cursor) != 0) {
        if ((pressed & decideMask) != 0 && input != nullptr) deciderPad = input->lastPad;
        decided = barDecide ? keyHelpDecideRow : cursor;
        sound = kSoundDecide;
      } else {
        sound = kSoundRefused;
      }
      handled = true;
    }
  }
  if (!handled && (flags & kCancel) != 0 && ((clicks | pressed) & cancelMask) != 0) {
    decided = kCancelled;
    sound = kSoundCancel;
    handled = true;
  }
  if (!handled && (flags & kMove) != 0) {
    int32_t kind = 0;
    const int32_t result = Process(kind);
    if (result == 0) {
      kxUiSelectCursor* vc = GetValueCursor(cursor);
      if (vc != nullptr && IsRowEnabled(cursor) != 0 && IsValueLocked(cursor) == 0) vc->Update();
    } else {
      if (arrows != nullptr) {
        const int32_t hold = (result == 2 || result == -2) && (wrapMode == 0 || wrapMode == 3) ? 1 : 0;
        arrows->Flash(result > 0 ? 10u : 5u, hold);
      }
      if (scrollBar != nullptr) scrollBar->SetPosition(static_cast<float>(cursor - windowRow));
      if (updateDescription == 1) RefreshDescription(cursor);
      if (kind == 1 || kind == 2) sound = kSoundMove;
    }
  }
  if (sound >= 0) PlaySound(sound);
}

void kxUiSelectListApp::PointerSelect(int32_t row, int32_t clicked) {
  if (decided != kNothing) return;
  if ((flags & kDecide) != 0 && (flags & kPointerDecide) != 0 && clicked != 0 && IsValueRefused(cursor) == 0 &&
      IsRowEnabled(cursor) != 0) {
    decided = cursor;
    PlaySound(kSoundDecide);
    return;
  }
  if ((flags & kMove) != 0 && SetIndex(row) != 0) {
    if (updateDescription == 1) RefreshDescription(cursor);
    PlaySound(kSoundMove);
  }
}

void kxUiSelectListApp::Ctrl() {
  if (visible == 0 || itemCount == 0) return;
  if (enabled != 0) {
    HandleInput();
    if (ownsText != 0 && text != nullptr) text->CtrlIfActive();
    if (arrows != nullptr) arrows->Ctrl();
    if (scrollBar != nullptr) {
      const SavedCursor now = CurrentCursor();
      const SavedCursor& s = scrollSnapshot;
      if (now.cursor != s.cursor || now.itemCount != s.itemCount || now.windowRow != s.windowRow ||
          now.visibleRows != s.visibleRows || now.value != s.value)
        RefreshScrollBar();
      scrollBar->Ctrl();
    }
    if (ownsDescription != 0 && description != nullptr) description->Ctrl();
  }
  // Placed also while the pad does not move the cursor: an owner that moves
  // it itself still has its highlight drawn on the cursor row.
  pitch = GetRowPitch();
  GetRowPosition(&cursorPos, cursor);
  PrintRows();
  PrintValueRows();
}

void kxUiSelectListApp::Draw() {
  if (visible == 0 || itemCount == 0) return;
  if (ownsText != 0 && text != nullptr) text->RequestDraw();
  if (arrows != nullptr) arrows->Draw();
  if (scrollBar != nullptr) scrollBar->Draw();
  if (ownsDescription != 0 && description != nullptr) description->Draw();
}

// ---- printing

void kxUiSelectListApp::PrintRows() {
  if (rows.empty() || text == nullptr) return;
  const uint32_t savedColour = text->GetColor();
  const int32_t savedOutline = text->IsOutline();
  const Fit savedFit{text->GetFitMode(), text->GetFitWidth()};
  text->SetFit(labelFit.mode, labelFit.width);
  const float z = text->GetTextPositionZ();
  const float h = text->GetDrawSize().y;
  const int32_t first = cursor - windowRow;
  const zokxVector2 p0 = positions.empty() ? zokxVector2(0, 0) : positions[0];
  for (int32_t k = 0; k < GetRowCount(); ++k) {
    const int32_t i = first + k;
    if (i < 0 || i >= GetPlainRowCount()) break;
    const Row& row = rows[static_cast<size_t>(i)];
    text->SetShadow(0);
    if ((flags & kColoring) != 0) {
      if (row.colour != nullptr) {
        text->SetColor(row.colour, 1);
      } else {
        ApplyNormal();
      }
      text->SetOutline(i == cursor ? 1 : 0);
      if (row.enabled == 0) {
        ApplyDimmed();
        text->SetOutline(0);
      }
    }
    zokxVector2 p;
    if (positionMode == 0) {
      p = zokxVector2(p0.x, p0.y + static_cast<float>(k) * (h + spacing));
    } else if (!RowPlace(k, &p)) {
      continue;
    }
    text->SetPosition(p.x, p.y, z);
    if (CanPrint() != 0) text->Print(row.text);
  }
  text->SetFit(savedFit.mode, savedFit.width);
  text->SetColorBytes(savedColour, 1);
  text->SetOutline(savedOutline);
}

void kxUiSelectListApp::PrintValueRows() {
  if (items.empty() || text == nullptr) return;
  const uint32_t savedColour = text->GetColor();
  const Fit savedFit{text->GetFitMode(), text->GetFitWidth()};
  const int32_t savedAnchor = text->GetAnchor();
  const float ownX = text->GetTextPositionX();
  const float z = text->GetTextPositionZ();
  const int32_t first = cursor - windowRow;
  for (int32_t k = 0; k < GetRowCount(); ++k) {
    const int32_t i = first + k;
    if (i < 0 || i >= GetItemRowCount()) break;
    const Item& item = items[static_cast<size_t>(i)];
    const kxUiSelectCursor& vc = valueCursors[static_cast<size_t>(i)];
    text->SetColorBytes(savedColour, 1);
    text->SetOutline(0);
    text->SetShadow(0);
    if ((flags & kColoring) != 0) {
      if (item.enabled != 0) {
        ApplyNormal();
        text->SetOutline(i == cursor ? 1 : 0);
      } else {
        ApplyDimmed();
      }
    }
    const float y = static_cast<float>(k) * pitch;
    if (item.noValues != 0) {
      text->SetAnchor(3);
      text->SetPosition(ownX, labelOffset.y + y, z);
    } else {
      text->SetAnchor(0);
      text->SetPosition(labelOffset.x, labelOffset.y + y, z);
    }
    if (CanPrint() != 0) {
      text->SetFit(labelFit.mode, labelFit.width);
      text->Print(item.label);
    }
    if (vc.GetRowCount() > 0 && vc.cursor >= 0 && vc.cursor < kMaxValues) {
      text->SetAnchor(3);
      text->SetPosition(valueOffset.x, valueOffset.y + y, z);
      const Value& v = item.values[vc.cursor];
      if (v.text != nullptr && CanPrint() != 0) {
        if (item.enabled != 0 && v.dimmed != 0) ApplyDimmed();
        text->SetFit(valueFit.mode, valueFit.width);
        text->Print(v.text);
      }
    }
  }
  text->SetFit(savedFit.mode, savedFit.width);
  text->SetAnchor(savedAnchor);
  text->SetColorBytes(savedColour, 1);
}

// ---- per-row text elements

void kxUiSelectListAppRowTexts::Ctrl() {
  kxUiSelectListApp::Ctrl();
  if (text == nullptr) return;
  for (kxUiFontApp* element : rowTexts) {
    if (element == nullptr) continue;
    element->SetDepth(text->GetTextPositionZ());
    element->SetAnchor(text->GetAnchor());
    element->CtrlIfActive();
  }
}

void kxUiSelectListAppRowTexts::Draw() {
  kxUiSelectListApp::Draw();
  for (kxUiFontApp* element : rowTexts)
    if (element != nullptr) element->RequestDraw();
}

void kxUiSelectListAppRowTexts::PrintRows() {
  if (rows.empty() || text == nullptr) return;
  const int32_t first = cursor - windowRow;
  const float h = text->GetDrawSize().y;
  const zokxVector2 p0 = positions.empty() ? zokxVector2(0, 0) : positions[0];
  for (int32_t k = 0; k < GetRowCount(); ++k) {
    const int32_t i = first + k;
    if (i < 0 || i >= GetPlainRowCount()) break;
    kxUiFontApp* element = i < static_cast<int32_t>(rowTexts.size()) && rowTexts[static_cast<size_t>(i)] != nullptr
                               ? rowTexts[static_cast<size_t>(i)]
                               : text;
    const Row& row = rows[static_cast<size_t>(i)];
    const uint32_t savedColour = element->GetColor();
    const int32_t savedOutline = element->IsOutline();
    const Fit savedFit{element->GetFitMode(), element->GetFitWidth()};
    element->SetFit(labelFit.mode, labelFit.width);
    element->SetShadow(0);
    if ((flags & kColoring) != 0) {
      if (row.colour != nullptr) {
        element->SetColor(row.colour, 1);
      } else {
        element->SetColor(kNormalColour, 1);
      }
      element->SetOutline(i == cursor ? 1 : 0);
      if (row.enabled == 0) {
        element->SetColorBytes(Dimmed(element->GetColor()), 1);
        element->SetOutline(0);
      }
    }
    zokxVector2 p;
    if (positionMode == 0) {
      p = zokxVector2(p0.x, p0.y + static_cast<float>(k) * (h + spacing));
    } else if (!RowPlace(k, &p)) {
      continue;
    }
    element->SetPosition(p.x, p.y, element->GetTextPositionZ());
    if (element->GetTextObject() != nullptr) element->Print(row.text);
    element->SetFit(savedFit.mode, savedFit.width);
    element->SetColorBytes(savedColour, 1);
    element->SetOutline(savedOutline);
  }
}

#include "ui/kxuikeyhelp.h"

#include <algorithm>
#include <iterator>

#include "ui/kxmessagetext.h"
#include "ui/kxuibutton.h"
#include "ui/kxuiclump.h"
#include "ui/kxuifont.h"
#include "ui/kxuisprite.h"
#include "ui/kxuistretchframe.h"
#include "zokxsystem.h"

namespace {

const kxUiKeyHelpRecord kPresets[kxUiKeyHelp::kPresetCount] = {
    {kxUiButton::kDecide, "MSG_Confirm"}, {kxUiButton::kCancel, "MSG_Cancel"}, {kxUiButton::kDecide, "MSG_Continue"},
    {kxUiButton::kDecide, "MSG_Next"},    {kxUiButton::kDecide, "MSG_Skip"},   {kxUiButton::kCancel, "MSG_Skip"},
    {kxUiButton::kDecide, "MSG_OK"},      {kxUiButton::kCancel, "MSG_Back"},   {kxUiButton::kDecide, "MSG_Close"},
    {kxUiButton::kCancel, "MSG_Close"},
};

// The labels' place in front of the frame.
constexpr float kLabelDepth = 0.2f;
// Room of an entry without label, and the gap between icon and label.
constexpr float kNoLabelRoom = 16.0f, kIconGap = 4.0f;

// The margin is kept to the configured screen width (the game installs its
// screen setting as the UI elements' screen size); without it, the width of
// the screen the system shows.
float ConfiguredScreenWidth() {
  if (kxUiSprite::ScreenSizeSource source = kxUiSprite::GetScreenSizeSource()) {
    int32_t width = 0, height = 0;
    source(&width, &height);
    return static_cast<float>(width);
  }
  return static_cast<float>(zokxSystem::Get() != nullptr ? zokxSystem::Get()->GetScreenWidth() : 0u);
}

float CurrentScreenWidth() {
  return static_cast<float>(zokxSystem::Get() != nullptr ? zokxSystem::Get()->GetScreenWidth() : 0u);
}

// Entries without icon first, then by resolved button kind; -1 for none.
int32_t SortKind(const kxUiKeyHelpItem* entry) { return entry->button != nullptr ? entry->button->kind : -1; }

}  // namespace

kxUiKeyHelpParam& kxGetUiKeyHelpParam() {
  static kxUiKeyHelpParam param;
  return param;
}

kxUiKeyHelp::kxUiKeyHelp()
    : position(kxGetUiKeyHelpParam().position),
      textColor(kxGetUiKeyHelpParam().textColor),
      spacing(kxGetUiKeyHelpParam().spacing),
      iconScale(kxGetUiKeyHelpParam().iconScale) {}

kxUiKeyHelp::kxUiKeyHelp(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                         int32_t drawPriority, uint32_t drawMask)
    : kxUiTaskBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask),
      position(kxGetUiKeyHelpParam().position),
      textColor(kxGetUiKeyHelpParam().textColor),
      spacing(kxGetUiKeyHelpParam().spacing),
      iconScale(kxGetUiKeyHelpParam().iconScale) {}

kxUiKeyHelp::~kxUiKeyHelp() { Release(); }

const kxUiKeyHelpRecord& kxUiKeyHelp::GetPreset(int32_t index) {
  return kPresets[std::clamp(index, 0, kPresetCount - 1)];
}

float kxUiKeyHelp::KindScale(int32_t kind) {
  const kxUiKeyHelpParam& p = kxGetUiKeyHelpParam();
  if (kind == kxUiButton::kStart) return p.startScale;
  if (kind == kxUiButton::kSelect) return p.selectScale;
  return 1.0f;
}

void kxUiKeyHelp::Setup() {
  PushHeap();
  delete frame;
  delete stretch;
  frame = new kxUiClump(layer);
  stretch = new kxUiStretchFrame(kFile, kFramePart, 0, kxUiStretchFrame::kHeadCenterTail);
  PopHeap();
  frame->Load(kFile, kFramePart);
  frame->SetOffset(&position);
  dirty = 1;
  state = 1;
  SetSteps(5);
  Open();
}

void kxUiKeyHelp::SetLayer(int32_t newLayer) {
  if (newLayer < 0 || newLayer > 9) return;
  layer = newLayer;
  Setup();
}

void kxUiKeyHelp::SetupWithEntries(const kxUiKeyHelpRecord* records, int32_t count) {
  Setup();
  for (int32_t i = 0; records != nullptr && i < count; ++i) AddEntryRecord(records[i]);
}

int32_t kxUiKeyHelp::AddEntry(int32_t kind, const char* text) {
  const kxUiKeyHelpParam& p = kxGetUiKeyHelpParam();
  PushHeap();
  auto* entry = new kxUiKeyHelpItem();
  if (kind != -1) {
    entry->button = new kxUiButton();
    entry->button->Setup(kind, 0, true, layer);
    entry->button->SetScale(iconScale * KindScale(entry->button->kind));
    entry->button->SetTextSize(p.textScale);
  }
  if (text != nullptr) {
    entry->text = text;
    entry->label = new kxUiFont(layer);
    entry->label->LoadFont(kFont, kFontPart);
    entry->label->SetScale(p.textScale, p.textScale);
    entry->label->SetAnchor(1);
    entry->label->SetRuby(0);
    entry->label->SetText(text);
  }
  entry->id = nextId++;
  entries.push_back(entry);
  PopHeap();
  dirty = 1;
  return entry->id;
}

int32_t kxUiKeyHelp::AddEntryRecord(const kxUiKeyHelpRecord& record) {
  return AddEntry(record.kind, record.textId != nullptr ? kxGetText(record.textId) : nullptr);
}

int32_t kxUiKeyHelp::AddEntries(const kxUiKeyHelpRecord* records, int32_t count) {
  int32_t first = -1;
  for (int32_t i = 0; records != nullptr && i < count; ++i) {
    const int32_t id = AddEntryRecord(records[i]);
    if (i == 0) first = id;
  }
  return first;
}

int32_t kxUiKeyHelp::AddPreset(int32_t index) {
  if (index < 0 || index >= kPresetCount) return -1;
  return AddEntryRecord(kPresets[index]);
}

kxUiKeyHelpItem* kxUiKeyHelp::Find(int32_t id) const {
  for (kxUiKeyHelpItem* entry : entries)
    if (entry->id == id) return entry;
  return nullptr;
}

void kxUiKeyHelp::DeleteEntry(kxUiKeyHelpItem* entry) {
  PushHeap();
  delete entry->button;
  delete entry->label;
  delete entry;
  PopHeap();
}

void kxUiKeyHelp::DeleteAll() {
  PushHeap();
  for (kxUiKeyHelpItem* entry : entries) DeleteEntry(entry);
  entries.clear();
  PopHeap();
}

int32_t kxUiKeyHelp::RemoveEntry(int32_t id) {
  kxUiKeyHelpItem* entry = Find(id);
  if (entry == nullptr) return 0;
  PushHeap();
  entries.remove(entry);
  PopHeap();
  DeleteEntry(entry);
  dirty = 1;
  return 1;
}

void kxUiKeyHelp::Clear() {
  DeleteAll();
  dirty = 1;
  nextId = 0;
}

void kxUiKeyHelp::ApplyVisible(kxUiKeyHelpItem* entry, int32_t visible) {
  if (visible != 0) {
    entry->flags |= kxUiKeyHelpItem::kVisible;
  } else {
    entry->flags &= ~kxUiKeyHelpItem::kVisible;
  }
  if (entry->button != nullptr) entry->button->active = visible;
  if (entry->label != nullptr) entry->label->visible = visible;
}

int32_t kxUiKeyHelp::SetEntryVisible(int32_t visible, int32_t id) {
  dirty = 1;
  kxUiKeyHelpItem* entry = Find(id);
  if (entry == nullptr) return 0;
  ApplyVisible(entry, visible);
  return 1;
}

void kxUiKeyHelp::SetAllVisible(int32_t visible) {
  for (kxUiKeyHelpItem* entry : entries) ApplyVisible(entry, visible);
  dirty = 1;
}

int32_t kxUiKeyHelp::SetVisibleMask(uint32_t mask, int32_t first) {
  if (first < 0 || first >= GetEntryCount()) return 0;
  auto it = std::next(entries.begin(), first);
  for (int32_t i = 0; i < 32 && it != entries.end(); ++i, ++it) ApplyVisible(*it, static_cast<int32_t>(mask >> i & 1u));
  dirty = 1;
  return 1;
}

int32_t kxUiKeyHelp::GetVisibleMask(uint32_t* out, int32_t first) const {
  if (out == nullptr || first < 0 || first >= GetEntryCount()) return 0;
  uint32_t mask = 0;
  auto it = std::next(entries.begin(), first);
  for (int32_t i = 0; i < 32 && it != entries.end(); ++i, ++it)
    if (((*it)->flags & kxUiKeyHelpItem::kVisible) != 0) mask |= 1u << i;
  *out = mask;
  return 1;
}

int32_t kxUiKeyHelp::IsEntryVisible(int32_t id) const {
  const kxUiKeyHelpItem* entry = Find(id);
  return entry != nullptr ? static_cast<int32_t>(entry->flags & kxUiKeyHelpItem::kVisible) : 0;
}

kxUiFont* kxUiKeyHelp::GetEntryLabel(int32_t id) const {
  const kxUiKeyHelpItem* entry = Find(id);
  return entry != nullptr ? entry->label : nullptr;
}

void kxUiKeyHelp::SetPositionXY(float x, float y) {
  position.x = x;
  position.y = y;
  dirty = 1;
}

void kxUiKeyHelp::SetDepth(float z) {
  position.z = z;
  dirty = 1;
}

void kxUiKeyHelp::SetFrameVisible(int32_t visible) {
  if (frame != nullptr) frame->visible = visible;
}

void kxUiKeyHelp::SetSpacing(float gap) {
  if (gap > 0.0f) spacing = gap;
}

void kxUiKeyHelp::SetIconScale(float s) {
  if (s <= 0.0f) return;
  iconScale = s;
  for (kxUiKeyHelpItem* entry : entries)
    if (entry->button != nullptr) entry->button->SetScale(s * KindScale(entry->button->kind));
  dirty = 1;
}

void kxUiKeyHelp::SetEnabled(int32_t on) {
  if (on != 0) {
    flags |= kEnabled;
  } else {
    flags &= ~kEnabled;
  }
}

void kxUiKeyHelp::SetSuspended(int32_t on) {
  if (on != 0) {
    flags &= ~kNotSuspended;
  } else {
    flags |= kNotSuspended;
  }
}

void kxUiKeyHelp::Layout(float x) {
  const kxUiKeyHelpParam& p = kxGetUiKeyHelpParam();
  PushHeap();
  // Stable: entries of one kind keep their insertion order.
  entries.sort([](const kxUiKeyHelpItem* a, const kxUiKeyHelpItem* b) { return SortKind(a) < SortKind(b); });
  PopHeap();
  const float margin = 0.05f * ConfiguredScreenWidth();
  const float depth = position.z - kLabelDepth;
  float cursor = 0.0f;
  for (int32_t pass = 0;; ++pass) {
    cursor = position.x + p.offsetX;
    const float t = p.textScale * x;
    float fixed = 0.0f;  // the icons' width, which the fit cannot shrink
    for (kxUiKeyHelpItem* entry : entries) {
      entry->flags &= ~kxUiKeyHelpItem::kPlaced;
      if ((entry->flags & kxUiKeyHelpItem::kVisible) == 0) continue;
      if (kxUiFont* label = entry->label) {
        label->SetScaleX(t);
        cursor -= label->MeasureAll();
        label->SetColor(textColor, 0);
        label->SetPosition(cursor, position.y, depth);
        label->SetPositionZ(depth);
        label->active = 1;
        label->CtrlIfActive();
      } else {
        cursor += kNoLabelRoom * x;
      }
      cursor -= kIconGap * x;
      if (kxUiButton* button = entry->button) {
        float w = button->GetWidth();
        if (button->IsIcon()) {
          fixed += w;
        } else {
          button->SetTextScale(t);
          w = button->GetWidth();
        }
        cursor -= w;
        button->SetPosition(cursor + w / 2, position.y, depth);
        button->Ctrl();
      }
      entry->flags |= kxUiKeyHelpItem::kPlaced;
      cursor -= x * spacing;
    }
    if (cursor >= margin || pass >= kMaxFitPasses) break;
    const float room = position.x - cursor - fixed;
    if (room <= 0.0f) break;
    const float next = std::max(kMinFitScale, (position.x - margin - 1.0f - fixed) * x / room);
    if (next >= x) break;  // at the floor already
    x = next;
  }
  if (frame != nullptr) {
    const float w = CurrentScreenWidth() - cursor;
    if (stretch != nullptr) stretch->Layout(frame, w, true);
    const zokxVector3 offset(cursor + w / 2, position.y, position.z);
    frame->SetOffset(&offset);
  }
}

bool kxUiKeyHelp::IsClosed() const {
  return (table.requested != nullptr && table.requested->phase == kClosed) ||
         (table.current != nullptr && table.current->phase == kClosed);
}

void kxUiKeyHelp::Ctrl() {
  if (flags != (kEnabled | kNotSuspended)) return;
  Step();
  if (IsClosed()) return;
  if (dirty != 0) {
    Layout(1.0f);
    dirty = 0;
  } else {
    for (kxUiKeyHelpItem* entry : entries) {
      if ((entry->flags & kxUiKeyHelpItem::kVisible) == 0) continue;
      if (entry->label != nullptr) entry->label->CtrlIfActive();
      if (entry->button != nullptr) entry->button->Ctrl();
    }
  }
  if (frame != nullptr) frame->CtrlIfActive();
}

void kxUiKeyHelp::Draw() {
  if (flags != (kEnabled | kNotSuspended) || IsClosed()) return;
  if (frame != nullptr) frame->RequestDraw();
  constexpr uint32_t kShown = kxUiKeyHelpItem::kVisible | kxUiKeyHelpItem::kPlaced;
  for (kxUiKeyHelpItem* entry : entries) {
    if ((entry->flags & kShown) != kShown) continue;
    if (entry->button != nullptr) entry->button->Draw();
    if (entry->label != nullptr) entry->label->RequestDraw();
  }
}

void kxUiKeyHelp::SetAlpha(float a) {
  for (kxUiKeyHelpItem* entry : entries) {
    if (entry->button != nullptr) entry->button->SetAlpha(a);
    if (entry->label != nullptr) entry->label->SetAlpha(a);
  }
  if (frame != nullptr) frame->SetAlpha(a);
  progress = a;
}

void kxUiKeyHelp::Release() {
  PushHeap();
  DeleteAll();
  delete stretch;
  delete frame;
  PopHeap();
  stretch = nullptr;
  frame = nullptr;
  dirty = 1;
  nextId = 0;
  state = 2;
}

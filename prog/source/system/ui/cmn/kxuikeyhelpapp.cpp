#include "system/ui/cmn/kxuikeyhelpapp.h"

#include <algorithm>

#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxkeyicon.h"
#include "kxpadinput.h"
#include "kxscreeninputmanager.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"
#include "model/zokxtransformnode.h"
#include "network/kxbuttonsetting.h"
#include "network/kxnetworkwrapper.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

namespace {

constexpr int32_t kConfirm = 29, kCancel = 30, kStart = 18;

bool g_recordDrawnKeys = false;
std::vector<kxUiKeyHelpApp::DrawnKey> g_drawnKeys;

const kxUiKeyHelpKeyRow kPresets[kxUiKeyHelpApp::kPresetCount] = {
    {kConfirm, "MSG_Confirm"}, {kCancel, "MSG_Cancel"}, {kConfirm, "MSG_Continue"}, {kConfirm, "MSG_Next"},
    {kConfirm, "MSG_Skip"},    {kConfirm, "MSG_OK"},    {kCancel, "MSG_Back"},      {kConfirm, "MSG_Close"},
    {kCancel, "MSG_Close"},    {kStart, "cmn_default"},
};

// The right reference point after Setup.
const zokxVector3 kSetupPosition(1240.0f, 650.0f, -110.0f);
// Room right of the first entry, between entries, and of an entry without
// text; the key icons' scale.
constexpr float kRightRoom = 60.0f, kEntryGap = 30.0f, kNoTextRoom = 16.0f, kIconScale = 0.7f;
// The frame's fixed part (its right end and left cap) and the length of its
// centre piece at scale 1.
constexpr float kFrameFixed = 70.0f, kFrameCentre = 8.0f;
// Half the height of an entry's pointer rectangle; hovered entries grow.
constexpr float kHitHalfHeight = 30.0f, kHoverScale = 1.15f;
// The key icon's width at scale 1 and the overlap it is measured with.
constexpr float kIconSize = 48.0f, kIconOverlap = 8.0f;

constexpr uint32_t kActiveColour = 0x000000FFu, kInactiveColour = 0xA0A0A0FFu;

bool IsCjkLanguage(int32_t language) {
  return language == kxGame::kJapanese || language == kxGame::kKorean || language == kxGame::kTraditionalChinese ||
         language == kxGame::kSimplifiedChinese;
}

kxUiObjectList* DefaultList() { return kxGame::Get().owned.uiObjectList; }

// Removes (deleting) an element from the default element list; an element
// made while no list existed is deleted directly.
void RemoveElement(kxUiObject* element) {
  if (element == nullptr) return;
  if (kxUiObjectList* list = DefaultList()) {
    list->Remove(element);
  } else {
    delete element;
  }
}

kxPadInput* UiPadInput() {
  kxUiManager* manager = kxFramework::Get().uiManager;
  return manager != nullptr ? manager->padInput : nullptr;
}

int32_t FrameSteps() {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr && system->GetFrameRate() > 0 ? system->GetFrameRate() : 60;
  return static_cast<int32_t>(5.0f / (30.0f / static_cast<float>(rate))) % 256;
}

}  // namespace

// ---- kxUiKeyHelpIcon

kxUiKeyHelpIcon::kxUiKeyHelpIcon(kxPadInput* input) : padInput(input) {}

kxUiKeyHelpIcon::~kxUiKeyHelpIcon() {
  if (state != kReleased) Release();
}

void kxUiKeyHelpIcon::Release() {
  RemoveElement(iconElement);
  RemoveElement(anmElement);
  RemoveElement(textElement);
  iconElement = nullptr;
  anmElement = nullptr;
  textElement = nullptr;
  mainElement = nullptr;
  state = kReleased;
}

void kxUiKeyHelpIcon::Ctrl() {
  if (enabled != 0 && mainElement != nullptr) mainElement->CtrlIfActive();
}

void kxUiKeyHelpIcon::Draw() {
  if (enabled != 0 && mainElement != nullptr) mainElement->RequestDraw();
}

int32_t kxUiKeyHelpIcon::IconNumber(int32_t player) const {
  return kxShownKeyIcon(padInput != nullptr ? padInput->GetKeyIconNumber(button, variant, 1, player, -1, 1, 0, nullptr)
                                            : 0);
}

void kxUiKeyHelpIcon::SetKey(int32_t key, int32_t keyVariant, int32_t keyLayer) {
  layer = 5;
  button = kxResolveButton(key);
  variant = keyVariant;
  if (iconElement == nullptr) {
    if (kxUiObjectList* list = DefaultList()) iconElement = list->CreateClump(kFile, kNode, keyLayer);
  }
  if (iconElement != nullptr && iconElement->GetClump() != nullptr)
    iconElement->GetClump()->SetModelPattern(static_cast<uint32_t>(IconNumber(-1)));
  mainElement = iconElement;
  mode = kModeKey;
  enabled = 1;
  state = kSet;
}

void kxUiKeyHelpIcon::RefreshIcon(int32_t player) {
  if (mode != kModeKey || iconElement == nullptr || iconElement->GetClump() == nullptr) return;
  iconElement->GetClump()->SetModelPattern(static_cast<uint32_t>(IconNumber(player)));
}

int32_t kxUiKeyHelpIcon::GetPattern() const {
  if (iconElement == nullptr || iconElement->GetClump() == nullptr) return -1;
  const zokxModel* model = iconElement->GetClump()->GetModel(0, 0);
  return model != nullptr ? static_cast<int32_t>(model->pattern) : -1;
}

float kxUiKeyHelpIcon::GetWidth() const {
  if (mode == kModeKey) return scale * kIconSize - kIconOverlap;
  if (anmElement != nullptr) return scale * kIconSize;
  if (textElement != nullptr) return textElement->GetTextWidth();
  return 0.0f;
}

void kxUiKeyHelpIcon::SetScale(float s) {
  scale = s;
  if (iconElement != nullptr) iconElement->SetScale(s, s, s);
}

void kxUiKeyHelpIcon::SetSize(float x, float y, float) {
  if (iconElement != nullptr) iconElement->SetPostScale(zokxVector3(x, y, 1.0f));
}

void kxUiKeyHelpIcon::SetPosition(float x, float y, float z) {
  if (mainElement != nullptr) mainElement->SetPosition(x, y, z);
}

void kxUiKeyHelpIcon::SetAlpha(float a) {
  if (mainElement != nullptr) mainElement->SetAlpha(std::clamp(a, 0.0f, 1.0f));
}

// ---- kxUiKeyHelpApp

kxUiKeyHelpApp::kxUiKeyHelpApp() : screenInput(kxFramework::Get().screenInput), padInput(UiPadInput()) {}

kxUiKeyHelpApp::kxUiKeyHelpApp(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                               int32_t drawPriority, uint32_t drawMask)
    : kxUiTaskBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask),
      screenInput(kxFramework::Get().screenInput),
      padInput(UiPadInput()) {}

kxUiKeyHelpApp::~kxUiKeyHelpApp() {
  if (setupState != kReleased) Release();
}

int32_t kxUiKeyHelpApp::GetPresetButton(int32_t index) {
  return index >= 0 && index < kPresetCount ? kPresets[index].button : -1;
}

const char* kxUiKeyHelpApp::GetPresetTextId(int32_t index) {
  return index >= 0 && index < kPresetCount ? kPresets[index].textId : nullptr;
}

float kxUiKeyHelpApp::GetIconGap(int32_t button) {
  if (button >= 0 && button <= 3) return -4.0f;
  if (button >= 4 && button <= 7) return -5.0f;
  if (button >= 10 && button <= 13) return -3.0f;
  if (button == 18 || button == 19) return kxGame::GetLanguage() == kxGame::kJapanese ? -5.0f : 0.0f;
  if (button == kConfirm || button == kCancel) return -4.0f;
  return 0.0f;
}

void kxUiKeyHelpApp::Setup() {
  dirty = 1;
  position = kSetupPosition;
  setupState = kSetUp;
  if (kxUiObjectList* list = DefaultList()) {
    if (frame == nullptr) frame = list->CreateClump(kFile, kFrameNode, kLayer);
    if (frameEffect == nullptr) frameEffect = list->CreateClump(kFile, kFrameEffectNode, kLayer);
  }
  if (frame != nullptr) frame->SetPosition(position.x, position.y, position.z);
  if (frameEffect != nullptr) {
    frameEffect->SetPosition(position.x, position.y, position.z - 0.01f);
    frameEffect->SetAlpha(0.0f);
  }
  SetSteps(FrameSteps());
  Open();
}

kxUiKeyHelpEntry* kxUiKeyHelpApp::MakeEntry(int32_t button, const char* text) {
  PushHeap();
  auto* entry = new kxUiKeyHelpEntry();
  entry->id = nextId++;
  const float textScale = IsCjkLanguage(kxGame::GetLanguage()) ? 0.976f : 0.8f;
  if (button != -1) {
    entry->icon = new kxUiKeyHelpIcon(padInput);
    entry->icon->SetKey(button, 0, kLayer);
    entry->icon->SetScale(kIconScale);
  }
  if (text != nullptr) {
    entry->string = text;
    entry->text = kxUiFontApp::CreateText(1, kLayer, -1);
    if (entry->text != nullptr) {
      if (kxUiObjectList* list = DefaultList()) list->Add(entry->text);
      entry->text->SetAnchor(1);
      entry->text->SetScale(textScale, textScale, 1.0f);
      entry->text->SetSizeFactor(1.0f, 1.0f);
      entry->text->SetRuby(0);
      entry->text->SetText(text);
      entry->textWidth = entry->text->GetTextWidth();
    }
  }
  entries.push_back(entry);
  PopHeap();
  dirty = 1;
  return entry;
}

int32_t kxUiKeyHelpApp::AddPreset(int32_t index) {
  if (index < 0 || index >= kPresetCount) return -1;
  const int32_t id = MakeEntry(kPresets[index].button, kxGetText(kPresets[index].textId))->id;
  lastPlayer = -1;
  return id;
}

int32_t kxUiKeyHelpApp::AddKey(int32_t button, const char* text) {
  kxUiKeyHelpEntry* last = nullptr;
  if (button == 12 || button == 14) {
    MakeEntry(10, text);
    last = MakeEntry(12, nullptr);
  } else if (button == 15) {
    MakeEntry(11, text);
    last = MakeEntry(13, nullptr);
  } else {
    last = MakeEntry(button, text);
  }
  lastPlayer = -1;
  return last->id;
}

int32_t kxUiKeyHelpApp::AddKeyEntry(const kxUiKeyHelpKeyRow& row) {
  return AddKey(row.button, row.textId != nullptr ? kxGetText(row.textId) : nullptr);
}

int32_t kxUiKeyHelpApp::AddKeys(const kxUiKeyHelpKeyRow* rows, int32_t count) {
  int32_t first = -1;
  for (int32_t i = 0; rows != nullptr && i < count; ++i) {
    const int32_t id = AddKeyEntry(rows[i]);
    if (i == 0) first = id;
  }
  return first;
}

kxUiKeyHelpEntry* kxUiKeyHelpApp::FindEntry(int32_t id) const {
  for (kxUiKeyHelpEntry* entry : entries)
    if (entry->id == id) return entry;
  return nullptr;
}

void kxUiKeyHelpApp::DeleteEntry(kxUiKeyHelpEntry* entry) {
  PushHeap();
  if (entry->icon != nullptr) {
    entry->icon->Release();
    delete entry->icon;
  }
  RemoveElement(entry->text);
  delete entry;
  PopHeap();
}

int32_t kxUiKeyHelpApp::RemoveEntry(int32_t id) {
  dirty = 1;
  kxUiKeyHelpEntry* entry = FindEntry(id);
  if (entry == nullptr) return 0;
  PushHeap();
  entries.remove(entry);
  PopHeap();
  DeleteEntry(entry);
  return 1;
}

void kxUiKeyHelpApp::Clear() {
  PushHeap();
  for (kxUiKeyHelpEntry* entry : entries) DeleteEntry(entry);
  entries.clear();
  PopHeap();
  nextId = 0;
  dirty = 1;
}

void kxUiKeyHelpApp::Release() {
  Clear();
  RemoveElement(frame);
  RemoveElement(frameEffect);
  frame = nullptr;
  frameEffect = nullptr;
  setupState = kReleased;
}

void kxUiKeyHelpApp::SetPosition(float x, float y) {
  position.x = x;
  position.y = y;
  dirty = 1;
}

void kxUiKeyHelpApp::SetEnable(int32_t on) {
  if (on != 0) {
    flags |= kEnabled;
  } else {
    flags &= ~kEnabled;
  }
}

void kxUiKeyHelpApp::SetHidden(int32_t on) {
  if (on != 0) {
    flags &= ~kShown;
  } else {
    flags |= kShown;
  }
}

void kxUiKeyHelpApp::ApplyVisible(kxUiKeyHelpEntry* entry, int32_t visible) {
  if (entry->icon != nullptr) entry->icon->enabled = visible != 0 ? 1 : 0;
  // Only the visible flag: the text's update goes on while it is hidden.
  if (entry->text != nullptr) entry->text->visible = visible != 0 ? 1 : 0;
  if (visible != 0) {
    entry->flags |= kxUiKeyHelpEntry::kVisible;
  } else {
    entry->flags &= ~kxUiKeyHelpEntry::kVisible;
  }
}

int32_t kxUiKeyHelpApp::SetEntryVisible(int32_t visible, int32_t id) {
  dirty = 1;
  kxUiKeyHelpEntry* entry = FindEntry(id);
  if (entry == nullptr) return 0;
  ApplyVisible(entry, visible);
  return 1;
}

void kxUiKeyHelpApp::SetAllVisible(int32_t visible) {
  for (kxUiKeyHelpEntry* entry : entries) ApplyVisible(entry, visible);
  dirty = 1;
}

void kxUiKeyHelpApp::SetEntryActive(int32_t id, int32_t active) {
  kxUiKeyHelpEntry* entry = FindEntry(id);
  if (entry == nullptr) return;
  const bool now = (entry->flags & kxUiKeyHelpEntry::kActive) != 0;
  if (now == (active != 0)) return;
  if (active != 0) {
    entry->flags |= kxUiKeyHelpEntry::kActive;
  } else {
    entry->flags &= ~kxUiKeyHelpEntry::kActive;
  }
  Layout();
}

int32_t kxUiKeyHelpApp::IsEmpty() const {
  for (const kxUiKeyHelpEntry* entry : entries)
    if ((entry->flags & kxUiKeyHelpEntry::kVisible) != 0) return 0;
  return 1;
}

void kxUiKeyHelpApp::RefreshIcons(int32_t player) {
  for (kxUiKeyHelpEntry* entry : entries)
    if (entry->icon != nullptr) entry->icon->RefreshIcon(player);
}

void kxUiKeyHelpApp::Stretch(float covered) {
  const float s = covered - kFrameFixed >= kFrameCentre ? (covered - kFrameFixed) / kFrameCentre : 1.0f;
  const struct {
    kxUiClump* element;
    const char* centre;
    const char* left;
  } frames[] = {{frame, "cmn_button_window_center", "cmn_button_window_left"},
                {frameEffect, "cmn_button_window_eff_center", "cmn_button_window_eff_left"}};
  for (const auto& f : frames) {
    if (f.element == nullptr) continue;
    zokxTransformNode* centre = f.element->FindNode(zokxChunkKey::Make(f.centre));
    if (centre == nullptr) continue;
    zokxMatrix44 m = centre->local;
    m.m[0][0] = s;
    centre->SetMatrix(m);
    if (zokxTransformNode* left = f.element->FindNode(zokxChunkKey::Make(f.left))) {
      zokxMatrix44 l = left->local;
      l.m[0][3] = m.m[0][3] - kFrameCentre * s;
      left->SetMatrix(l);
    }
    f.element->MarkDirty();
  }
}

void kxUiKeyHelpApp::Layout() {
  const bool japanese = kxGame::GetLanguage() == kxGame::kJapanese;
  if (keepOrder == 0) {
    PushHeap();
    // Stable: entries of one button keep their insertion order.
    entries.sort([](const kxUiKeyHelpEntry* a, const kxUiKeyHelpEntry* b) {
      const int32_t ka = a->icon != nullptr ? a->icon->button : -1;
      const int32_t kb = b->icon != nullptr ? b->icon->button : -1;
      return ka < kb;
    });
    PopHeap();
  }
  layoutScale = 1.0f;
  for (;;) {
    const float y = position.y;
    float x = position.x - kRightRoom;
    float texts = 0.0f;
    for (kxUiKeyHelpEntry* entry : entries) {
      if ((entry->flags & kxUiKeyHelpEntry::kVisible) == 0) continue;
      if (kxUiFontApp* text = entry->text) {
        const float w = layoutScale * entry->textWidth;
        x -= w;
        texts += w;
        text->SetSizeFactor(layoutScale, 1.0f);
        text->SetColorBytes((entry->flags & kxUiKeyHelpEntry::kActive) != 0 ? kActiveColour : kInactiveColour, 0);
        text->SetPosition(x, japanese ? y - 1.5f : y, position.z - 1.0f);
        text->SetDepth(position.z - 1.0f);
        text->CtrlIfActive();
      } else {
        x += kNoTextRoom;
      }
      if (kxUiKeyHelpIcon* icon = entry->icon) {
        x -= GetIconGap(icon->button) + icon->GetWidth();
        icon->SetPosition(x, y, position.z - 1.0f);
        icon->Ctrl();
      }
      entry->flags |= kxUiKeyHelpEntry::kLaidOut;
      entry->x = x;
      x -= kEntryGap;
    }
    if (frame != nullptr) frame->SetPosition(position.x, position.y, position.z);
    if (frameEffect != nullptr) frameEffect->SetPosition(position.x, position.y, position.z - 0.01f);
    Stretch(position.x - x);
    // The texts shrink once so that the bar's left end keeps the margin; a
    // bar without texts has nothing to shrink.
    if (x >= kLeftMargin || layoutScale != 1.0f || texts <= 0.0f) break;
    layoutScale = (texts - (kLeftMargin - x)) / texts;
  }
}

bool kxUiKeyHelpApp::Runs() const {
  return flags == (kEnabled | kShown) && (ignoreSystemDialog != 0 || kxNetworkWrapper::IsSystemDialogShowing() == 0);
}

void kxUiKeyHelpApp::Ctrl() {
  if (!Runs()) return;
  Step();
  if (GetPhase() == kClosed) return;
  const int32_t player = playerOverride != -1 ? playerOverride : (padInput != nullptr ? padInput->lastPad : 0);
  const int32_t keyboard = padInput != nullptr && padInput->IsKeyboardPlayer(player) ? 1 : 0;
  if (player != lastPlayer || keyboard != lastKeyboard) {
    RefreshIcons(player);
    dirty = 1;
  }
  lastPlayer = player;
  lastKeyboard = keyboard;
  if (dirty != 0) {
    Layout();
    dirty = 0;
  } else {
    for (kxUiKeyHelpEntry* entry : entries) {
      if ((entry->flags & kxUiKeyHelpEntry::kVisible) == 0) continue;
      if (entry->text != nullptr) entry->text->CtrlIfActive();
      if (entry->icon != nullptr) entry->icon->Ctrl();
    }
  }
  if (frameEffect != nullptr) {
    frameEffect->SetAlpha(0.0f);
    frameEffect->CtrlIfActive();
  }
  if (frame != nullptr) frame->CtrlIfActive();
}

void kxUiKeyHelpApp::Draw() {
  if (!Runs() || IsEmpty() != 0) return;
  if (table.current == nullptr || table.current->phase == kClosed) return;
  if (frame != nullptr) frame->RequestDraw();
  if (frameEffect != nullptr) frameEffect->RequestDraw();
  constexpr uint32_t kDrawn = kxUiKeyHelpEntry::kVisible | kxUiKeyHelpEntry::kLaidOut;
  for (kxUiKeyHelpEntry* entry : entries) {
    if ((entry->flags & kDrawn) != kDrawn) continue;
    if (entry->icon != nullptr) entry->icon->Draw();
    if (entry->text != nullptr) entry->text->RequestDraw();
    if (g_recordDrawnKeys)
      g_drawnKeys.push_back(
          {entry->icon != nullptr ? entry->icon->button : -1, entry->string != nullptr ? entry->string : ""});
  }
}

void kxUiKeyHelpApp::RecordDrawnKeys(bool on) {
  g_recordDrawnKeys = on;
  if (!on) g_drawnKeys.clear();
}

std::vector<kxUiKeyHelpApp::DrawnKey> kxUiKeyHelpApp::TakeDrawnKeys() {
  std::vector<DrawnKey> out;
  out.swap(g_drawnKeys);
  return out;
}

uint32_t kxUiKeyHelpApp::HitTest() {
  if (screenInput == nullptr) return 0;
  uint32_t result = 0;
  bool hasCancel = false;
  const uint32_t cancelMask = kxGetCancelButton();
  constexpr uint32_t kDrawn = kxUiKeyHelpEntry::kVisible | kxUiKeyHelpEntry::kLaidOut;
  for (kxUiKeyHelpEntry* entry : entries) {
    if ((entry->flags & kDrawn) != kDrawn) continue;
    kxUiKeyHelpIcon* icon = entry->icon;
    if (icon != nullptr) icon->SetSize(1.0f, 1.0f, layoutScale);
    if (entry->text != nullptr) entry->text->SetSizeFactor(layoutScale, 1.0f);
    const float iconWidth = icon != nullptr ? icon->GetWidth() : 0.0f;
    const float gap = icon != nullptr ? GetIconGap(icon->button) : 0.0f;
    const uint32_t bit = icon != nullptr ? kxButtonToPadBit(icon->button) : 0u;
    if (bit != 0 && bit == cancelMask) hasCancel = true;
    const int32_t left = static_cast<int32_t>(entry->x - iconWidth / 2.0f);
    const int32_t right = static_cast<int32_t>(entry->x + entry->textWidth + iconWidth + gap);
    const int32_t top = static_cast<int32_t>(position.y - kHitHalfHeight);
    const int32_t bottom = static_cast<int32_t>(position.y + kHitHalfHeight);
    if (screenInput->IsInRect(left, top, right, bottom) == 0) continue;
    if (screenInput->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0) {
      result |= bit;
    } else {
      if (icon != nullptr) icon->SetSize(kHoverScale, kHoverScale, layoutScale);
      if (entry->text != nullptr) entry->text->SetSizeFactor(layoutScale, kHoverScale);
    }
  }
  if (hasCancel && screenInput->IsButtonTriggered(kxScreenInputManager::kRightButton) != 0) {
    const zokxSystem* system = zokxSystem::Get();
    result |= system != nullptr ? system->cancelMask : cancelMask;
  }
  return result;
}

void kxUiKeyHelpApp::OnProgress(float value) {
  const float a = std::clamp(value, 0.0f, 1.0f);
  for (kxUiKeyHelpEntry* entry : entries) {
    if (entry->icon != nullptr) entry->icon->SetAlpha(a);
    if (entry->text != nullptr) entry->text->SetAlpha(a);
  }
  if (frame != nullptr) frame->SetAlpha(value);
}

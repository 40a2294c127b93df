#include "mode/option/kxuioptionsettingkeyconfig.h"

#include <cstring>

#include "cmn/kxgame.h"
#include "cmntypeinfo.h"
#include "kxframework.h"
#include "kxkernelmemory.h"
#include "kxscenemanager.h"
#include "kxscreeninputmanager.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/option/kxkeyconfighooks.h"
#include "mode/option/kxkeyconfigtables.h"
#include "mode/option/kxoptionsettingservices.h"
#include "mode/option/kxuioptionsettingkeyconfigwindow.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveoptions.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/cmn/kxuiwindowapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

namespace {

constexpr int32_t kKeyConfigPauseScene = 15;
constexpr uint32_t kKeyConfigStart = 0x8, kKeyConfigL1 = 0x400, kKeyConfigR1 = 0x800;
constexpr uint32_t kKeyConfigLeft = 0x80, kKeyConfigRight = 0x20;
constexpr int32_t kKeyConfigSoundMove = 0;
constexpr int32_t kKeyConfigTextOwner = 2;

uint32_t KeyConfigConfirmMask() {
  const zokxSystem* s = zokxSystem::Get();
  return s != nullptr ? s->confirmMask : 0u;
}
uint32_t KeyConfigCancelMask() {
  const zokxSystem* s = zokxSystem::Get();
  return s != nullptr ? s->cancelMask : 0u;
}

int32_t KeyConfigGameMode() { return kxOptionGetGameMode(); }

bool KeyConfigSideIsCpu(int32_t side) {
  const kxKeyConfigHooks& h = kxGetKeyConfigHooks();
  return h.isCpuSide != nullptr && h.isCpuSide(side) != 0;
}

// The pad of the tournament's entrant on side i of the current match; -1
// without one.
int32_t KeyConfigEntrantPad(int32_t i) {
  const kxKeyConfigHooks& h = kxGetKeyConfigHooks();
  return h.getEntrantPad != nullptr ? h.getEntrantPad(i) : -1;
}

int32_t* KeyConfigStore(int32_t profile, int32_t set) {
  const kxKeyConfigHooks& h = kxGetKeyConfigHooks();
  return h.getKeyboardBindings != nullptr ? h.getKeyboardBindings(profile, set) : nullptr;
}

// The binding slot of a row; -1 for none or a slot outside the arrays, which
// the callers skip.
int32_t KeyConfigRowSlot(int32_t group, int32_t row) {
  const kxKeyConfigHooks& h = kxGetKeyConfigHooks();
  const int32_t slot = h.getRowKeySlot != nullptr ? h.getRowKeySlot(group, row) : -1;
  return slot >= 0 && slot < kxUiOptionSettingKeyConfig::kBindingSlots ? slot : -1;
}

int32_t KeyConfigDefaultKey(int32_t profile, int32_t set, int32_t row) {
  const kxKeyConfigHooks& h = kxGetKeyConfigHooks();
  return h.getDefaultKey != nullptr ? h.getDefaultKey(profile, set, row) : 0;
}

void KeyConfigPlaySound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

// The page's one part: the black background fading in, in game mode 11 only
// (the option screens over the battle background).
const kxUiPartDesc kKeyConfigBackground = {"data/ui/option/option.tgbin",
                                           "option_bg_black00_in",
                                           nullptr,
                                           kxUiPartDesc::kAnm,
                                           kxUiPartDesc::kDefaultParent,
                                           0,
                                           1,
                                           1,
                                           0};

bool KeyConfigIsClosed(const kxUiTransition* t) { return t == nullptr || t->GetPhase() == kxUiTransition::kClosed; }
bool KeyConfigIsOpenOrOpening(const kxUiTransition* t) {
  return t != nullptr && (t->GetPhase() == kxUiTransition::kOpening || t->GetPhase() == kxUiTransition::kOpened);
}
bool KeyConfigIsClosingOrClosed(const kxUiTransition* t) {
  return t == nullptr || t->GetPhase() == kxUiTransition::kClosing || t->GetPhase() == kxUiTransition::kClosed;
}

// A key code config.ini can name: only those survive its next write.
bool KeyConfigHasKeyName(int32_t code) {
  const kxKeyConfigHooks& h = kxGetKeyConfigHooks();
  return h.isNamedKey != nullptr && h.isNamedKey(code) != 0;
}

}  // namespace

// ---- panel

kxKeyConfigPanel::kxKeyConfigPanel(kxUiOptionSettingKeyConfig* page, int32_t index, int32_t side)
    : page_(page), index_(index), side_(static_cast<int8_t>(side)) {
  menuInput_.Setup(side);
  connectInput_.Setup(side);
  captureInput_.Setup(side);
  // The capture reads the side's own buttons as the pad reports them.
  captureInput_.remapEnabled = 0;
  captureInput_.mergeKeyboardA = 0;
  captureInput_.mergeDirections = 0;
}

kxKeyConfigPanel::~kxKeyConfigPanel() {
  kxOptionDeleteCountdown(rotationTimer_);
  for (kxUiWindowApp* w :
       {static_cast<kxUiWindowApp*>(window_), connect_, keyWait_, static_cast<kxUiWindowApp*>(dialog_)})
    if (w != nullptr) kxDelete(w);
}

kxUiWindowApp* kxKeyConfigPanel::MakePrompt(const char* textId) {
  kxUiWindowApp* w = kxNew<kxUiWindowApp>();
  if (w == nullptr) return nullptr;
  w->maxMessageWidthRatio = kPromptWidthRatio;
  w->CreateDefault();
  if (textId != nullptr) w->SetMessageById(textId, 1);
  w->SetPosition(kAnchorX[index_ & 1], kAnchorY, kPromptTextDepth);
  w->SetBackdropVisible(0);
  return w;
}

int32_t* kxKeyConfigPanel::Bindings(int32_t set) const { return page_->GetKeyboardArray(side_, set); }
kxKeyConfigProfile* kxKeyConfigPanel::Preset() const { return page_->GetPresetCopy(side_); }

void kxKeyConfigPanel::SetDeviceTitle() {
  if (window_ == nullptr) return;
  const zokxSystem* s = zokxSystem::Get();
  const char* name = s != nullptr ? s->GetPlayerDeviceName(side_) : nullptr;
  window_->SetTitle(window_->active != 0 && name != nullptr && name[0] != '\0' ? name : " ");
}

void kxKeyConfigPanel::Setup(int32_t start, int32_t group) {
  menuKeys_ = group;
  const zokxSystem* s = zokxSystem::Get();
  keyboard_ = s != nullptr && s->IsKeyboardLastUsed() ? 1 : 0;

  window_ = kxNew<kxUiOptionSettingKeyConfigWindow>();
  if (window_ != nullptr) {
    window_->active = start;
    window_->menuFlag = group;
    window_->keyboardFlag = keyboard_;
    window_->shownSet = 0;
    window_->panelIndex = index_;
    window_->playerIndex = side_;
    window_->bindings[0] = Bindings(0);
    window_->bindings[1] = Bindings(1);
    window_->CreateDefault();
    window_->SetPosition(kAnchorX[index_ & 1], kAnchorY, kListWindowDepth);
    window_->SetBackdropVisible(0);
    SetDeviceTitle();
    if (kxUiSelectListApp* list = window_->GetList()) {
      list->SetVisibleRows(kVisibleRows, true);
      list->spacing = 12.5f;
    }
    window_->SetCancelMask(KeyConfigCancelMask());
    window_->SetListInput(&menuInput_);
    if (start != 0) {
      FillList();
      window_->Open();
    }
  }

  if (start != 0) {
    state_ = kBrowse;
    menuInput_.active = 1;
  } else {
    state_ = kAssertOpen;
    connect_ = MakePrompt("option_btlkey_connect");
    connectInput_.ResetSlots();
    connectInput_.DisableSlot((side_ + 1) % 2);
    menuInput_.active = 0;
    if (rotationTimer_ == nullptr) rotationTimer_ = kxOptionNewCountdown();
    kxOptionStartCountdown(rotationTimer_, 1);
    if (ScanDevices(1) != 1 && connect_ != nullptr) connect_->Open();
  }
  keyWait_ = MakePrompt(nullptr);
  dialog_ = kxNew<kxUiSelectWindowApp>();
  if (dialog_ != nullptr) {
    dialog_->maxMessageWidthRatio = kPromptWidthRatio;
    dialog_->CreateDefault();
    dialog_->SetPosition(kAnchorX[index_ & 1], kAnchorY, kPromptTextDepth);
    dialog_->SetBackdropVisible(0);
    if (kxUiKeyHelpApp* bar = dialog_->GetKeyHelp()) {
      bar->AddPreset(0);
      bar->AddPreset(6);
      bar->playerOverride = side_;
    }
    dialog_->SetListInput(&menuInput_);
    dialog_->SetCancelMask(KeyConfigCancelMask());
  }
}

void kxKeyConfigPanel::SetItemValue(int32_t item, int32_t value) {
  kxUiSelectListApp* list = window_ != nullptr ? window_->GetList() : nullptr;
  if (list == nullptr) return;
  list->SetValueId(item, 0, value);
  // A button shows its glyph beside a blank; none shows the word.
  if (value < 0)
    list->SetValueText(item, 0, kxKeyConfigTables::kNoneText, 1);
  else
    list->SetValueText(item, 0, " ", 0);
}

void kxKeyConfigPanel::FillList() {
  if (window_ == nullptr) return;
  int32_t count = 0;
  const kxUiSelectListAppItemSource* items = kxKeyConfigTables::GetItems(menuKeys_, keyboard_, &count);
  window_->SetItems(items, count, 1, 1);
  window_->keyboardFlag = keyboard_;
  kxUiSelectListApp* list = window_->GetList();
  if (list == nullptr) return;
  const zokxSystem* s = zokxSystem::Get();
  bool otherUsable = false;
  if (keyboard_ == 0) {
    otherUsable = s != nullptr && s->GetKeyboardPresent() != 0;
  } else {
    const zokxInputState* pad = s != nullptr ? s->GetPlayerInputFor(index_, kKeyConfigTextOwner) : nullptr;
    otherUsable = pad == nullptr || pad->connected != 0;
  }
  list->SetValueLocked(0, otherUsable ? 0 : 1);
  // Confirm starts a capture, never a list decision: only cancel decides.
  for (int32_t i = 0; i < count; ++i) list->SetDecideLocked(i, 1);
  SetValues(0);
  window_->rowTextsOn = menuKeys_;
  if (menuKeys_ != 0) {
    const char* texts[kxKeyConfigTables::kKeyboardItems];
    const int32_t n = kxKeyConfigTables::GetMenuRowTexts(menuPage_, keyboard_, texts);
    window_->SetRowTexts(texts, n);
    window_->SetPageTitle(kxGetText(kxKeyConfigTables::GetMenuPageTitle(menuPage_)));
  } else {
    window_->SetRowTexts(nullptr, 0);
    window_->SetPageTitle(nullptr);
  }
}

void kxKeyConfigPanel::SetValues(int32_t reset) {
  kxUiSelectListApp* list = window_ != nullptr ? window_->GetList() : nullptr;
  kxKeyConfigProfile* preset = Preset();
  if (reset != 0) ResetKeyConfigMapping(preset);
  if (list != nullptr) list->SetValueIndex(0, keyboard_);
  for (int32_t row = 0; row < kxKeyConfigTables::kRows; ++row) {
    const int32_t item = kxKeyConfigTables::ItemOfRow(row, keyboard_);
    if (item < 0) continue;
    int32_t value = kxKeyConfigTables::kDirectionValue + row;
    if (row >= kxKeyConfigTables::kFirstButtonRow) {
      const int32_t slot = kxKeyConfigTables::GetMappingSlot(menuKeys_, row);
      value = reset != 0 || keyboard_ != 0 ? KeyConfigDefaultButton(slot) : KeyConfigAssignedButton(preset, slot);
    }
    SetItemValue(item, value);
  }
  if (keyboard_ != 0 && reset != 0) {
    const int32_t profile = side_ * 2 + menuKeys_;
    for (int32_t set = 0; set < 2; ++set) {
      int32_t* bindings = Bindings(set);
      for (int32_t row = 0; row < kxKeyConfigTables::kRows; ++row) {
        const int32_t slot = KeyConfigRowSlot(menuKeys_, row);
        if (slot >= 0) bindings[slot] = KeyConfigDefaultKey(profile, set, row);
      }
    }
  }
}

void kxKeyConfigPanel::KeepPadValues() {
  if (window_ == nullptr || window_->active == 0 || keyboard_ != 0) return;
  kxUiSelectListApp* list = window_->GetList();
  kxKeyConfigProfile* preset = Preset();
  if (list == nullptr || preset == nullptr) return;
  for (int32_t row = kxKeyConfigTables::kFirstButtonRow; row < kxKeyConfigTables::kRows; ++row) {
    const int32_t slot = kxKeyConfigTables::GetMappingSlot(menuKeys_, row);
    preset->assignment[slot] = list->GetValueId(kxKeyConfigTables::ItemOfRow(row, 0), 0);
  }
}

int32_t kxKeyConfigPanel::ScanDevices(int32_t force) {
  const bool expired = kxOptionUpdateCountdown(rotationTimer_);
  if (force == 0 && !expired) return 0;
  if (connect_ == nullptr) return 0;
  const zokxSystem* s = zokxSystem::Get();
  const int32_t n = s != nullptr ? s->GetPlayerCount() : 0;
  int32_t taken = -1;
  for (int32_t j = 1; j <= n; ++j) {
    const int32_t c = (rotationCursor_ + j) % n;
    if (c == (side_ + 1) % 2) {
      // The other side's slot stands for the keyboard.
      if (s->GetKeyboardPresent() == 0) continue;
    } else {
      const zokxInputState* input = s->GetPlayerInput(c);
      if (input == nullptr || input->connected == 0) continue;
    }
    taken = c;
    break;
  }
  kxOptionStartCountdown(rotationTimer_, 1);
  if (taken < 0) return 1;
  rotationCursor_ = taken;
  return 2;
}

int32_t kxKeyConfigPanel::CapturePad() {
  const uint32_t pressed = captureInput_.GetTriggered();
  if (pressed == 0) return 0;
  // Pad 1's reader always takes in keyboard B as well: a press that came
  // from the keyboard alone is no pad button, and the wait goes on.
  if (captureInput_.GetSlot(side_).fromPad == 0) return 0;
  const int32_t button = KeyConfigButtonIndexOfMask(pressed);
  // Several buttons at once, a direction or a stick: no change.
  if (button < 0) return 1;
  kxUiSelectListApp* list = window_ != nullptr ? window_->GetList() : nullptr;
  if (list == nullptr) return 1;
  const int32_t edited = list->cursor;
  const int32_t old = list->GetValueId(edited, 0);
  SetItemValue(edited, button);
  for (int32_t item = 1; item < list->GetItemRowCount(); ++item) {
    if (item == edited || list->GetValueId(item, 0) != button) continue;
    SetItemValue(item, old);
    break;
  }
  return 1;
}

int32_t kxKeyConfigPanel::CaptureKeyboard() {
  const zokxSystem* s = zokxSystem::Get();
  const int32_t code = s != nullptr ? s->GetFirstPressedKey() : 0;
  if (code == 0) return 0;
  // A code without a name would be dropped from config.ini at the next
  // write, so it is refused like a press that is not a button.
  if (!KeyConfigHasKeyName(code)) return 1;
  kxUiSelectListApp* list = window_ != nullptr ? window_->GetList() : nullptr;
  const int32_t row = list != nullptr ? kxKeyConfigTables::RowOfItem(list->cursor, 1) : -1;
  if (row < 0) return 1;
  const int32_t set = window_->shownSet != 0 ? 1 : 0;
  const int32_t editedSlot = KeyConfigRowSlot(menuKeys_, row);
  if (editedSlot < 0) return 1;
  int32_t* edited = &Bindings(set)[editedSlot];
  const int32_t old = *edited;
  bool moved = false;
  for (int32_t side = 0; side < 2 && !moved; ++side) {
    for (int32_t bset = 0; bset < 2 && !moved; ++bset) {
      int32_t* array = page_->GetKeyboardArray(side, bset);
      for (int32_t r = 0; r < kxKeyConfigTables::kRows; ++r) {
        const int32_t slot = KeyConfigRowSlot(menuKeys_, r);
        if (slot < 0 || array[slot] != code) continue;
        array[slot] = old;
        moved = true;
        break;
      }
    }
  }
  *edited = code;
  return 1;
}

void kxKeyConfigPanel::CtrlWindows() {
  for (kxUiWindowApp* w :
       {static_cast<kxUiWindowApp*>(window_), connect_, keyWait_, static_cast<kxUiWindowApp*>(dialog_)})
    if (w != nullptr) w->Ctrl();
}

void kxKeyConfigPanel::DrawWindows() {
  for (kxUiWindowApp* w :
       {static_cast<kxUiWindowApp*>(window_), connect_, keyWait_, static_cast<kxUiWindowApp*>(dialog_)})
    if (w != nullptr) w->Draw();
}

void kxKeyConfigPanel::UpdateInputs() {
  menuInput_.Update();
  connectInput_.Update();
  captureInput_.Update();
}

void kxKeyConfigPanel::Step() {
  const bool ownsBar = keyHelp_ != nullptr && page_->GetKeyHelpOwner() == side_;
  const uint32_t clicks = ownsBar ? keyHelp_->HitTest() : 0u;
  const uint32_t pressed = (menuInput_.active != 0 ? menuInput_.GetTriggered() : 0u) | clicks;

  switch (state_) {
    case kAssertOpen: {
      const int32_t scan = ScanDevices(0);
      if (scan == 2 && !KeyConfigIsOpenOrOpening(connect_)) connect_->Open();
      if (scan == 1 && KeyConfigIsOpenOrOpening(connect_)) connect_->Close();
      if ((connectInput_.GetTriggered() & KeyConfigConfirmMask()) != 0 && connect_ != nullptr) {
        connect_->Close();
        state_ = kAssertClosing;
        keyboard_ = connectInput_.lastFromKeyboard;
        if (zokxSystem* s = zokxSystem::Get()) s->SwapPlayerDevices(side_, connectInput_.lastPad);
        connectInput_.SetLastPad(side_);
        kxKeyConfigProfile* found = FindKeyConfigProfile(GetSaveData(), menuKeys_, side_, nullptr);
        if (found != nullptr) *Preset() = *found;
        if (window_ != nullptr) {
          window_->keyboardFlag = keyboard_;
          window_->shownSet = 0;
        }
        FillList();
        if (window_ != nullptr) window_->Open();
      }
      break;
    }
    case kAssertClosing:
      if (KeyConfigIsClosed(connect_)) {
        if (connect_ != nullptr) kxDelete(connect_);
        connect_ = nullptr;
        state_ = kBrowse;
        menuInput_.active = 1;
        if (window_ != nullptr) window_->active = 1;
        SetDeviceTitle();
      }
      break;
    case kBrowse: BrowseStep(pressed, clicks); break;
    case kKeyWaitOpen:
      if (keyWait_ != nullptr && keyWait_->GetPhase() == kxUiTransition::kOpened) {
        const int32_t done = keyboard_ != 0 ? CaptureKeyboard() : CapturePad();
        if (done != 0) {
          keyWait_->Close();
          state_ = kKeyWaitClosing;
        }
      } else if (keyWait_ == nullptr) {
        state_ = kKeyWaitClosing;
      }
      break;
    case kKeyWaitClosing:
      if (KeyConfigIsClosed(keyWait_)) {
        state_ = kBrowse;
        if (window_ != nullptr) window_->SetInputEnabled(1);
      }
      break;
    case kDefaultConfirm:
      if (KeyConfigIsClosed(dialog_)) {
        kxUiSelectListApp* answer = dialog_ != nullptr ? dialog_->GetList() : nullptr;
        if (answer != nullptr && answer->decided == 0) SetValues(1);
        if (window_ != nullptr) window_->Open();
        state_ = kBrowse;
        if (keyHelp_ != nullptr) keyHelp_->Open();
      }
      break;
    default: break;
  }
}

void kxKeyConfigPanel::BrowseStep(uint32_t pressed, uint32_t clicks) {
  kxUiSelectListApp* list = window_ != nullptr ? window_->GetList() : nullptr;
  if (window_ == nullptr || list == nullptr) {
    state_ = kDone;
    return;
  }
  // Device switch.
  const int32_t choice = list->GetSelectedValueId(0);
  if (choice >= 0 && choice != keyboard_) {
    KeepPadValues();
    keyboard_ = choice;
    window_->keyboardFlag = keyboard_;
    window_->shownSet = 0;
    KeyConfigPlaySound(kKeyConfigSoundMove);
    FillList();
  }
  // Menu page switch.
  if (menuKeys_ != 0) {
    int32_t step = 0;
    kxScreenInputManager* pointer = kxFramework::Get().screenInput;
    for (int32_t side = 0; side < 2; ++side) {
      kxUiClump* glyph = window_->GetPageGlyph(side);
      if (pointer == nullptr || glyph == nullptr) continue;
      const zokxVector3 p = glyph->GetMatrix().GetTranslation();
      const int32_t inside = pointer->IsInRect(static_cast<int32_t>(p.x - 35), static_cast<int32_t>(p.y - 20),
                                               static_cast<int32_t>(p.x + 35), static_cast<int32_t>(p.y + 20));
      const float scale = inside != 0 ? 1.15f : 1.0f;
      glyph->SetPostScale(zokxVector3(scale, scale, 1.0f));
      if (inside != 0 && pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0) step = side == 0 ? -1 : 1;
    }
    if ((pressed & kKeyConfigL1) != 0) step = -1;
    if ((pressed & kKeyConfigR1) != 0) step = 1;
    if (step != 0) {
      KeyConfigPlaySound(kKeyConfigSoundMove);
      KeepPadValues();
      const int32_t cursor = list->cursor, windowRow = list->windowRow;
      menuPage_ = (menuPage_ + (step < 0 ? kxKeyConfigTables::kMenuPages - 1 : 1)) % kxKeyConfigTables::kMenuPages;
      FillList();
      list->SetCursor(cursor, windowRow);
      window_->PlayPageArrow(step > 0 ? 1 : 0);
    }
  }
  // Start a capture.
  if (list->cursor != 0 && ((pressed & KeyConfigConfirmMask()) != 0 || window_->rowClicked != 0)) {
    state_ = kKeyWaitOpen;
    if (keyWait_ != nullptr) {
      keyWait_->SetMessageById(keyboard_ != 0 ? "option_btlkey_key_wait" : "option_btlkey_button_wait", 1);
      keyWait_->Open();
    }
    window_->SetInputEnabled(0);
    return;
  }
  // Return to default.
  if ((pressed & kKeyConfigStart) != 0) {
    state_ = kDefaultConfirm;
    if (dialog_ != nullptr) {
      dialog_->SetYesNoMessage("MSG_ReturnToDefaultConfirm", 0, 1);
      dialog_->Open();
    }
    window_->Close();
    if (keyHelp_ != nullptr) keyHelp_->Close();
    return;
  }
  // A click on the bar's cancel entry leaves the list.
  if ((clicks & KeyConfigCancelMask()) != 0) {
    window_->Close();
    leaving_ = 1;
  }
  // The keyboard column.
  if (keyboard_ != 0 && list->cursor != 0 && (pressed & (kKeyConfigLeft | kKeyConfigRight)) != 0)
    window_->shownSet = 1 - window_->shownSet;
  // Left: the list window closed after a cancel (a window reopened after
  // the default dialog may not have started opening yet).
  if (window_->GetPhase() == kxUiTransition::kClosed &&
      (list->decided == kxUiSelectListApp::kCancelled || leaving_ != 0))
    state_ = kDone;
}

// ---- page

kxUiOptionSettingKeyConfig::kxUiOptionSettingKeyConfig(int32_t noGroupGiven, int32_t menuKeys)
    : kxUiCmnBase("kxUiOptionSettingKeyConfig::Ctrl", 28, 0, "kxUiOptionSettingKeyConfig::Draw", 115, 0),
      noGroupGiven_(noGroupGiven),
      menuKeys_(menuKeys != 0 ? 1 : 0) {
  for (kxKeyConfigProfile& p : presets_) ResetKeyConfigProfile(&p, -1, -1);
}

kxUiOptionSettingKeyConfig::~kxUiOptionSettingKeyConfig() { kxUiOptionSettingKeyConfig::ReleaseAll(); }

void kxUiOptionSettingKeyConfig::ReleaseAll() {
  for (kxKeyConfigPanel*& panel : panels_) {
    if (panel != nullptr) kxDelete(panel);
    panel = nullptr;
  }
  if (titleWindow_ != nullptr) kxDelete(titleWindow_);
  titleWindow_ = nullptr;
  kxUiCmnBase::ReleaseAll();
  // Own bar and title were children and went with them.
  keyHelp_ = nullptr;
  title_ = nullptr;
  built_ = 0;
}

int32_t kxUiOptionSettingKeyConfig::GetPanelCount() const {
  int32_t n = 0;
  for (const kxKeyConfigPanel* p : panels_) n += p != nullptr ? 1 : 0;
  return n;
}

void kxUiOptionSettingKeyConfig::ResetState() {
  kxUiCmnBase::ResetState();
  if (built_ == 0) Build();
}

void kxUiOptionSettingKeyConfig::Build() {
  built_ = 1;
  const int32_t group = GetGroup();
  // 1. The common menu's bar and help line, else our own.
  kxCmnMenuManager* menus = kxCmnMenuManager::Get();
  kxUiCmnMenu* menu = menus != nullptr ? menus->GetMenu() : nullptr;
  if (menu != nullptr && menu->GetKeyHelp() != nullptr) {
    keyHelp_ = menu->GetKeyHelp();
    title_ = menu->GetHelpLine();
  } else {
    keyHelp_ = kxNew<kxUiKeyHelpApp>();
    if (keyHelp_ != nullptr) {
      keyHelp_->Setup();
      AddChild(keyHelp_);
    }
    title_ = kxNew<kxUiScrollFontApp>();
    if (title_ != nullptr) {
      title_->CreatePreset(1);
      AddChild(title_);
    }
  }
  // 2-3. The copies.
  kxSaveData* save = GetSaveData();
  for (int32_t slot = 0; slot < 2; ++slot)
    if (kxKeyConfigProfile* p = FindKeyConfigProfile(save, group, slot, nullptr)) presets_[slot] = *p;
  const int32_t profiles[4][2] = {{group, 0}, {group, 1}, {group + 2, 0}, {group + 2, 1}};
  for (int32_t i = 0; i < 4; ++i)
    if (const int32_t* store = KeyConfigStore(profiles[i][0], profiles[i][1]))
      std::memcpy(keyboard_[i], store, sizeof keyboard_[i]);
  // 4. The title window.
  titleWindow_ = kxNew<kxUiOptionSettingKeyConfigTitleWindow>();
  if (titleWindow_ != nullptr) {
    titleWindow_->Create(kxUiWindowApp::kFile, kxUiOptionSettingKeyConfigTitleWindow::kFrameNode);
    titleWindow_->SetPosition(640.0f, group != 0 ? 30.0f : 70.0f, -300.0f);
    titleWindow_->SetSize(600.0f, 60.0f);
    titleWindow_->SetMessageById(group != 0 ? "option_t031" : "option_t030", 0);
    titleWindow_->SetBackdropVisible(0);
    titleWindow_->Open();
  }
  // 5. Which panels start with their device.
  int32_t start[2] = {0, 0};
  const int32_t mode = KeyConfigGameMode();
  const kxSceneManager* scenes = kxFramework::Get().sceneManager;
  const kxUiManager* ui = kxUiManager::Get();
  const kxPadInput* menuPads = ui != nullptr ? ui->padInput : nullptr;
  if (scenes == nullptr || !scenes->IsSceneInStack(kKeyConfigPauseScene)) {
    start[0] = 1;
  } else if (mode == 14) {
    bool human = false;
    for (int32_t side = 0; side < 2; ++side) {
      if (KeyConfigSideIsCpu(side)) continue;
      human = true;
      start[side] = menuPads != nullptr && KeyConfigEntrantPad(side) == menuPads->lastStartPad ? 1 : 0;
    }
    if (!human) start[0] = 1, start[1] = 0;
  } else if (menuPads != nullptr) {
    for (int32_t n = 0; n < menuPads->CountEnabledSlots(); ++n) {
      const int32_t pad = menuPads->GetEnabledSlotPad(n);
      if (pad == 0 || pad == 1) start[pad] = 1;
    }
  }
  // 6. How many panels.
  int32_t count = 2;
  if (mode == 3) {
    count = save != nullptr && save->options.practice.words0[0] == 4 ? 2 : 1;
  } else if (noGroupGiven_ != 0 && KeyConfigSideIsCpu(0) && KeyConfigSideIsCpu(1)) {
    count = 1;
  }
  // 7. The panels.
  const bool oneCpu = KeyConfigSideIsCpu(0) != KeyConfigSideIsCpu(1);
  for (int32_t i = 0; i < count; ++i) {
    if (noGroupGiven_ != 0 && mode != 3 && oneCpu && KeyConfigSideIsCpu(i)) continue;
    const int32_t side = mode == 14 ? KeyConfigEntrantPad(i) : i;
    // The page keeps copies for sides 0 and 1 only: an entrant on another
    // pad gets no panel, as a CPU side.
    if (side < 0 || side > 1) continue;
    panels_[i] = kxNew<kxKeyConfigPanel>(this, i, side);
    if (panels_[i] == nullptr) continue;
    panels_[i]->Setup(start[i], group);
    panels_[i]->SetKeyHelp(keyHelp_);
  }
  // 8. The background, in mode 11 only.
  if (mode == 11) CreateParts(&kKeyConfigBackground, 1, nullptr, 0, nullptr);
}

kxUiAnm* kxUiOptionSettingKeyConfig::Background() const {
  kxUiObject* part = GetPart(0);
  return IsKindOf<kxUiAnm>(part);
}

void kxUiOptionSettingKeyConfig::RequestOpenClose(int32_t kind) {
  if (kind == kRequestOpen) {
    SetState(kCmnOpenStart);
  } else if (kind == kRequestClose) {
    Close();
  } else {
    kxUiCmnBase::RequestOpenClose(kind);
  }
}

void kxUiOptionSettingKeyConfig::OnOpenStart() {
  if (kxUiAnm* bg = Background()) {
    bg->SetVisible(1);
    bg->SetTime(0);
    bg->SetSpeed(1.0f);
    bg->Play();
  }
  if (keyHelp_ != nullptr) {
    if (!KeyConfigIsOpenOrOpening(keyHelp_)) keyHelp_->Open();
    keyHelp_->Clear();
    keyHelp_->AddPreset(9);
    keyHelp_->AddKey(kxUiKeyHelpApp::GetPresetButton(0), kxGetText("option_btlkey_asign"));
    keyHelp_->AddPreset(6);
    keyHelp_->Refresh();
  }
  if (title_ != nullptr) {
    if (!KeyConfigIsOpenOrOpening(&title_->transition)) title_->transition.Open();
    title_->SetText(kxGetText(GetGroup() != 0 ? "option_h041" : "option_h016"));
  }
  SetState(kCmnOpening);
}

void kxUiOptionSettingKeyConfig::OnOpening() {
  // The page reads input only through its panels.
  SetInputEnabled(0);
  const kxUiAnm* bg = Background();
  if (bg == nullptr || bg->IsFinished() != 0) SetState(kCmnOpen);
}

void kxUiOptionSettingKeyConfig::OnClosed() {
  const kxUiAnm* bg = Background();
  if (bg == nullptr || bg->IsFinished() != 0) SetState(kCmnClosed);
}

void kxUiOptionSettingKeyConfig::Close() {
  if (kxUiAnm* bg = Background()) {
    bg->SetSpeed(-1.0f);
    bg->Play();
  }
  if (titleWindow_ != nullptr) titleWindow_->Close();
  if (keyHelp_ != nullptr && !KeyConfigIsClosingOrClosed(keyHelp_)) keyHelp_->Close();
  if (title_ != nullptr && !KeyConfigIsClosingOrClosed(&title_->transition)) title_->transition.Close();
  SetCancelled(0);
  SetState(kCmnClosing);
}

void kxUiOptionSettingKeyConfig::Ctrl() {
  kxUiCmnBase::Ctrl();
  const bool open = GetState() == kCmnOpen;
  // The panels read their pads first, so that their windows and their own
  // steps see the same presses.
  if (open)
    for (kxKeyConfigPanel* panel : panels_)
      if (panel != nullptr) panel->UpdateInputs();
  if (titleWindow_ != nullptr) titleWindow_->Ctrl();
  for (kxKeyConfigPanel* panel : panels_)
    if (panel != nullptr) panel->CtrlWindows();
  if (open) PageStep();
}

void kxUiOptionSettingKeyConfig::Draw() {
  kxUiCmnBase::Draw();
  if (titleWindow_ != nullptr) titleWindow_->Draw();
  for (kxKeyConfigPanel* panel : panels_)
    if (panel != nullptr) panel->DrawWindows();
}

void kxUiOptionSettingKeyConfig::PageStep() {
  bool finished = true;
  for (kxKeyConfigPanel* panel : panels_) {
    if (panel == nullptr) continue;
    panel->Step();
    finished = finished && panel->IsFinished();
  }
  // The bar's clicks go to the first panel still working.
  for (int32_t i = kMaxPanels - 1; i >= 0; --i)
    if (panels_[i] != nullptr && !panels_[i]->IsFinished()) keyHelpOwner_ = panels_[i]->GetSide();
  if (keyHelp_ != nullptr) keyHelp_->playerOverride = keyHelpOwner_;
  if (!finished) return;
  Save();
  SetResult(0);
  Close();
}

void kxUiOptionSettingKeyConfig::Save() {
  for (kxKeyConfigPanel* panel : panels_)
    if (panel != nullptr) panel->KeepPadValues();
  const int32_t group = GetGroup();
  kxSaveData* save = GetSaveData();
  for (int32_t slot = 0; slot < 2; ++slot) {
    kxKeyConfigProfile* target = FindKeyConfigProfile(save, group, slot, nullptr);
    if (target == nullptr) continue;
    std::memcpy(target->assignment, presets_[slot].assignment, sizeof target->assignment);
    RebuildRemapTables(target);
  }
  const int32_t profiles[4][2] = {{group, 0}, {group, 1}, {group + 2, 0}, {group + 2, 1}};
  for (int32_t i = 0; i < 4; ++i)
    if (int32_t* store = KeyConfigStore(profiles[i][0], profiles[i][1]))
      std::memcpy(store, keyboard_[i], sizeof keyboard_[i]);
  // The engine's keyboards follow the store at once.
  const kxKeyConfigHooks& hooks = kxGetKeyConfigHooks();
  if (hooks.applyKeyBindings != nullptr) hooks.applyKeyBindings();
  if (hooks.writeKeyboardBindings != nullptr)
    for (int32_t i = 0; i < 4; ++i) hooks.writeKeyboardBindings(profiles[i][0], profiles[i][1]);
}

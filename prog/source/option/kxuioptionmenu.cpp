#include "option/kxuioptionmenu.h"

#include "cmn/kxkeyconfig.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscreeninputmanager.h"
#include "memory/zokxmemory.h"
#include "mode/kxcmnmenumanager.h"
#include "option/kxuilicensewindow.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveoptions.h"
#include "sound/kxsndsys.h"
#include "mode/guide/kxuiguide.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "ui/kxuitransition.h"
#include "zokxsystem.h"

namespace {

constexpr int32_t kOptMenuCtrlPriority = 28, kOptMenuDrawPriority = 115;
constexpr int32_t kOptMenuHighlightTime = 100;
constexpr uint32_t kOptMenuUp = 0x10, kOptMenuDown = 0x40, kOptMenuStart = 0x8;

kxUiOptionMenuTitle::KeyDefaultsWriter g_keyDefaultsWriter = nullptr;

kxUiCmnMenu* OptMenuCmnMenu() { return kxCmnMenuManager::CurrentMenu(); }

kxUiKeyHelpApp* OptMenuKeyHelp() {
  kxUiCmnMenu* menu = OptMenuCmnMenu();
  return menu != nullptr ? menu->GetKeyHelp() : nullptr;
}

void OptMenuSound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

void OptMenuGuide(uint32_t key) {
  if (kxCmnMenuManager* manager = kxCmnMenuManager::Get()) manager->GuideTalk(key);
}

void OptMenuPlay(kxUiAnm* anm, int32_t time, float speed, int32_t loop) {
  if (anm == nullptr) return;
  anm->SetVisible(1);
  anm->SetSpeed(speed);
  anm->SetTime(time);
  if (loop != 0) anm->SetLoop(1);
  anm->Play();
}

bool OptMenuFinished(const kxUiAnm* anm) { return anm == nullptr || anm->IsFinished() != 0; }

const kxPadInput* OptMenuPad() {
  const kxUiManager* ui = kxUiManager::Get();
  return ui != nullptr ? ui->padInput : nullptr;
}

void OptMenuLicenseKey() {
  if (kxUiKeyHelpApp* bar = OptMenuKeyHelp())
    bar->AddKey(kxUiOptionMenuTitle::kLicenseKeyKind, kxGetText("option_t034"));
}

#define QEL_OPTMENU_PART(file, node, attach, kind, parent, hold, visible) \
  { file, node, attach, kind, parent, 0, hold, visible, kxUiPartDesc::kKeepTime }
constexpr int32_t kOptAnm = kxUiPartDesc::kAnm, kOptClump = kxUiPartDesc::kClump,
                  kOptNoParent = kxUiPartDesc::kNoParent;
const char* const kOptMenuBarNodes[7] = {"dmy_bar00", "dmy_bar01", "dmy_bar02", "dmy_bar03",
                                         "dmy_bar04", "dmy_bar05", "dmy_bar06"};
const kxUiPartDesc kOptMenuParts[kxUiOptionMenuTitle::kPartCount] = {
    QEL_OPTMENU_PART(kxUiOptionMenuTitle::kFile, "option_top_char00_in", nullptr, kOptAnm, kOptNoParent, 0, 0),
    QEL_OPTMENU_PART(kxUiOptionMenuTitle::kFile, "option_top_char00_loop", nullptr, kOptAnm, kOptNoParent, 0, 0),
    QEL_OPTMENU_PART(kxUiOptionMenuTitle::kFile, "option_top_char00_out", nullptr, kOptAnm, kOptNoParent, 0, 0),
    QEL_OPTMENU_PART(kxUiOptionMenuTitle::kPlatFile, "dmy_gallery_top_bar00_in", nullptr, kOptAnm, kOptNoParent, 1, 1),
    QEL_OPTMENU_PART(kxUiOptionMenuTitle::kCmnMenuFile, "cmn_menu_bar00_r", "dmy_bar01", kOptAnm, 3, 1, 1),
    QEL_OPTMENU_PART(kxUiOptionMenuTitle::kCmnMenuFile, "cmn_menu_bar00_r", "dmy_bar02", kOptAnm, 3, 1, 1),
    QEL_OPTMENU_PART(kxUiOptionMenuTitle::kCmnMenuFile, "cmn_menu_bar00_r", "dmy_bar03", kOptAnm, 3, 1, 1),
    QEL_OPTMENU_PART(kxUiOptionMenuTitle::kCmnMenuFile, "cmn_menu_bar00_r", "dmy_bar04", kOptAnm, 3, 1, 1),
    QEL_OPTMENU_PART(kxUiOptionMenuTitle::kCmnMenuFile, "cmn_menu_bar00_r", "dmy_bar05", kOptAnm, 3, 1, 1),
    QEL_OPTMENU_PART(kxUiOptionMenuTitle::kCmnMenuFile, "cmn_menu_bar00_r", "dmy_bar06", kOptAnm, 3, 1, 1),
    QEL_OPTMENU_PART(kxUiOptionMenuTitle::kCmnMenuPlatFile, "cmn_menu_bar00_r_decision", "dmy_bar00", kOptAnm, 3, 0, 0),
    QEL_OPTMENU_PART(kxUiOptionMenuTitle::kCmnMenuFile, "cmn_menu_bar00_r_eff", "dmy_bar00", kOptAnm, 3, 0, 0),
    QEL_OPTMENU_PART(kxUiOptionMenuTitle::kTextFile, "option_txt_top_select_game", "dmy_bar_txt", kOptAnm, 4, 1, 1),
    QEL_OPTMENU_PART(kxUiOptionMenuTitle::kTextFile, "option_txt_top_select_key_battle", "dmy_bar_txt", kOptAnm, 5, 1,
                     1),
    QEL_OPTMENU_PART(kxUiOptionMenuTitle::kTextFile, "option_txt_top_select_key_menu", "dmy_bar_txt", kOptAnm, 6, 1, 1),
    QEL_OPTMENU_PART(kxUiOptionMenuTitle::kTextFile, "option_txt_top_select_draw", "dmy_bar_txt", kOptAnm, 7, 1, 1),
    QEL_OPTMENU_PART(kxUiOptionMenuTitle::kTextFile, "option_txt_top_select_save", "dmy_bar_txt", kOptAnm, 8, 1, 1),
    QEL_OPTMENU_PART(kxUiOptionMenuTitle::kTextFile, "option_txt_top_select_term", "dmy_bar_txt", kOptAnm, 9, 1, 1),
    QEL_OPTMENU_PART(kxUiOptionMenuTitle::kFile, "option_bg_black00_in", nullptr, kOptAnm, 3, 1, 1),
    QEL_OPTMENU_PART(kxUiOptionMenuTitle::kTextFile, "option_title_txt", nullptr, kOptClump, kOptNoParent, 1, 0),
};
#undef QEL_OPTMENU_PART

}  // namespace

// --- the base ---

kxUiOptionMenu::kxUiOptionMenu(const char* ctrlName, const char* drawName)
    : kxUiCmnBase(ctrlName, kOptMenuCtrlPriority, 0, drawName, kOptMenuDrawPriority, 0) {}

kxUiOptionMenu::~kxUiOptionMenu() { kxUiOptionMenu::ReleaseAll(); }

void kxUiOptionMenu::ReleaseAll() {
  // The window is a child screen.
  window_ = nullptr;
  kxUiCmnBase::ReleaseAll();
}

void kxUiOptionMenu::RequestOpenClose(int32_t kind) {
  if (kind == kRequestOpen) {
    SetState(kCmnOpenStart);
    return;
  }
  kxUiCmnBase::RequestOpenClose(kind);
}

bool kxUiOptionMenu::IsClosed() const {
  if (windowOpen_ != 0) return false;
  if (state == kCmnClosed) return true;
  if (windowResult_ != 2) return false;
  return window_ == nullptr || window_->GetPhase() == kxUiTransition::kClosed;
}

void kxUiOptionMenu::ReopenWindow() {
  if (window_ != nullptr) {
    if (kxUiSelectListApp* list = window_->GetList()) list->cursor = 0;
    window_->kxUiTransition::Open();
  }
  windowResult_ = 0;
  windowOpen_ = 1;
}

void kxUiOptionMenu::CreateSelectWindow(const char* ctrlName, const char* drawName) {
  if (window_ != nullptr) return;
  PushHeap();
  window_ = kxNew<kxUiSelectWindowApp>(ctrlName, kOptMenuCtrlPriority, kWindowMask, drawName, kOptMenuDrawPriority,
                                       kWindowMask);
  PopHeap();
  if (window_ == nullptr) return;
  window_->CreateDefault();
  if (kxUiKeyHelpApp* bar = window_->GetKeyHelp()) {
    bar->AddPreset(0);
    bar->AddPreset(6);
  }
  if (const zokxSystem* system = zokxSystem::Get()) window_->SetCancelMask(system->cancelMask);
  AddChild(window_);
}

// --- the title menu ---

const kxUiOptionMenuTitle::Row kxUiOptionMenuTitle::kRowTable[kRows] = {
    {69, "option_txt_top_select_game", "option_h001"},     {72, "option_txt_top_select_key_battle", "option_h002"},
    {73, "option_txt_top_select_key_menu", "option_h041"}, {71, "option_txt_top_select_draw", "option_h042"},
    {0, "option_txt_top_select_save", "option_h030"},      {109, "option_txt_top_select_term", "option_t038"},
};

kxUiOptionMenuTitle::kxUiOptionMenuTitle() : kxUiOptionMenu("kxUiOptionMenuTitle::Ctrl", "kxUiOptionMenuTitle::Draw") {
  rowCount_ = kRows;
}

kxUiOptionMenuTitle::~kxUiOptionMenuTitle() { kxUiOptionMenuTitle::ReleaseAll(); }

void kxUiOptionMenuTitle::SetKeyDefaultsWriter(KeyDefaultsWriter writer) { g_keyDefaultsWriter = writer; }

kxUiAnm* kxUiOptionMenuTitle::PartAnm(int32_t index) const {
  kxUiObject* part = GetPart(index);
  return part != nullptr && part->GetKind() != kOptClump ? static_cast<kxUiAnm*>(part) : nullptr;
}

void kxUiOptionMenuTitle::ReleaseAll() {
  if (license_ != nullptr) {
    PushHeap();
    kxDelete(license_);
    PopHeap();
    license_ = nullptr;
  }
  kxUiOptionMenu::ReleaseAll();
}

void kxUiOptionMenuTitle::ResetState() {
  kxUiCmnBase::ResetState();
  closeKind_ = kCloseInput;
  CreateSelectWindow("kxUiOptionMenuTitle::Ctrl", "kxUiOptionMenuTitle::Draw");
  PushHeap();
  CreateParts(kOptMenuParts, kPartCount, nullptr, 0, nullptr);
  PopHeap();
  kxUiCmnMenu* menu = OptMenuCmnMenu();
  if (kxUiObject* title = GetPart(kTitle); title != nullptr && menu != nullptr) {
    if (title->GetKind() == kOptClump)
      static_cast<kxUiClump*>(title)->AttachTo(menu->GetPart(kxUiCmnMenu::kTitleIn), "dmy_title_txt", "matrix", 0);
    title->SetVisible(1);
  }
  if (kxUiScrollFontApp* help = menu != nullptr ? menu->GetHelpLine() : nullptr)
    help->SetTextById(kRowTable[cursor_].helpTextId);
  if (license_ == nullptr) {
    PushHeap();
    license_ = kxNew<kxUiLicenseWindow>();
    PopHeap();
  }
  if (license_ != nullptr) license_->ResetState();
}

void kxUiOptionMenuTitle::Highlight(int32_t row, int32_t on) {
  if (row < 0 || row >= kRows) return;
  const int32_t time = on != 0 ? kOptMenuHighlightTime : 0;
  if (kxUiAnm* bar = PartAnm(kFirstBar + row)) {
    bar->SetTime(time);
    bar->Hold();
    const zokxVector3 offset(0.0f, 0.0f, on != 0 ? 0.01f : 0.0f);
    bar->SetOffset(&offset);
  }
  if (kxUiAnm* text = PartAnm(kFirstText + row)) {
    text->SetTime(time);
    text->Hold();
  }
  if (on == 0) return;
  if (kxUiAnm* effect = PartAnm(kCursorEffect)) {
    effect->AttachTo(GetPart(kBarFrame), kOptMenuBarNodes[row + 1], "matrix", 0);
    OptMenuPlay(effect, 0, 1.0f, 1);
  }
  if (kxUiCmnMenu* menu = OptMenuCmnMenu())
    if (kxUiScrollFontApp* help = menu->GetHelpLine()) help->SetTextById(kRowTable[row].helpTextId);
}

void kxUiOptionMenuTitle::OnOpenStart() {
  // The presses made while the menu comes in wait for it: it takes them, in
  // their order, once it opens.
  HoldMenuPresses();
  if (kxUiCmnMenu* menu = OptMenuCmnMenu()) {
    kxUiObject* transition = menu->GetPart(kxUiCmnMenu::kBgTransition);
    if (transition != nullptr && transition->GetKind() != kOptClump &&
        !OptMenuFinished(static_cast<kxUiAnm*>(transition)))
      return;
  }
  OptMenuPlay(PartAnm(kBarFrame), 0, 1.0f, 0);
  OptMenuPlay(PartAnm(kCharIn), 0, 1.0f, 0);
  for (int32_t row = 0; row < kRows; ++row)
    if (kxUiAnm* text = PartAnm(kFirstText + row)) {
      text->SetVisible(1);
      text->SetTime(0);
      text->SetSpeed(1.0f);
      text->Hold();
    }
  Highlight(cursor_, 1);
  SetState(kCmnOpening);
}

void kxUiOptionMenuTitle::OnOpening() {
  if (!OptMenuFinished(PartAnm(kBarFrame)) || !OptMenuFinished(PartAnm(kCharIn))) {
    HoldMenuPresses();
    return;
  }
  SetState(kCmnOpen);
  if (kxUiObject* in = GetPart(kCharIn)) in->SetVisible(0);
  OptMenuPlay(PartAnm(kCharLoop), 0, 1.0f, 1);
}

void kxUiOptionMenuTitle::OnOpen() {
  if (windowOpen_ != 0) {
    HandleConfirm();
    return;
  }
  if (closeKind_ == kCloseInput) {
    HandleInput();
  } else if (closeKind_ == kCloseChosen) {
    if (OptMenuFinished(PartAnm(kDecision))) closeKind_ = kCloseStart;
  } else {
    StartClose();
  }
  // A row chosen or the menu left: the moves made from now on are for the
  // page it opens or the screen it returns to.
  if (closeKind_ != kCloseInput) HoldMenuMoves();
}

void kxUiOptionMenuTitle::HandleInput() {
  if (!IsInputEnabled() || (license_ != nullptr && license_->IsOpen() != 0)) return;
  const kxPadInput* pad = OptMenuPad();
  const uint32_t padPressed = pad != nullptr ? pad->GetTriggered() : 0;
  const uint32_t repeat = pad != nullptr ? pad->GetRepeat() : 0;
  kxUiKeyHelpApp* bar = OptMenuKeyHelp();
  uint32_t pressed = padPressed | (bar != nullptr ? bar->HitTest() : 0);
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t decide = system != nullptr ? system->confirmMask : 0;
  const uint32_t cancel = system != nullptr ? system->cancelMask : 0;
  if (const kxScreenInputManager* pointer = kxFramework::Get().screenInput) {
    const int32_t row = pointer->HitTestArea("kxSceneOptionMenuTitleWin", "MenuList");
    if (row >= 0 && row < kRows && pointer->IsActive() != 0) {
      if (row != cursor_) {
        Highlight(cursor_, 0);
        cursor_ = row;
        OptMenuSound(0);
        Highlight(cursor_, 1);
      }
      if (pointer->IsMouseButtonDown(kxScreenInputManager::kLeftButton) != 0) pressed |= decide;
    }
  }
  if ((pressed & decide) != 0) {
    OptMenuSound(1);
    if ((padPressed & decide) != 0 && pad != nullptr) confirmingPad_ = pad->lastPad;
    if (kRowTable[cursor_].sceneId == 0) {
      OpenConfirm("MSG_ReturnToDefaultConfirm");
      windowOpen_ = 1;
      return;
    }
    if (kxUiAnm* decision = PartAnm(kDecision)) {
      if (kxUiObject* rowBar = GetPart(kFirstBar + cursor_)) decision->AttachTo(rowBar, "dmy_bar_txt", "matrix", 0);
      OptMenuPlay(decision, 0, 1.0f, 0);
    }
    if (kxUiObject* effect = GetPart(kCursorEffect)) effect->SetVisible(0);
    selection_ = cursor_;
    OptMenuGuide(kGuideChosen);
    closeKind_ = kCloseChosen;
    SetResult(0);
    return;
  }
  if ((pressed & kLicenseButton) != 0) {
    if (license_ != nullptr) {
      license_->SetTitle(kxGetText("option_t035"));
      license_->SetBody(kxGetText("oss_license"));
      license_->Open();
    }
    OptMenuSound(1);
    return;
  }
  if ((pressed & cancel) != 0) {
    OptMenuSound(2);
    OptMenuGuide(kGuideLeave);
    closeKind_ = kCloseStart;
    SetResult(0);
    return;
  }
  if (rowCount_ < 2) return;
  int32_t step = 0;
  if ((repeat & kOptMenuDown) != 0) {
    if (cursor_ + 1 < rowCount_ || (padPressed & kOptMenuDown) != 0) step = 1;
  } else if ((repeat & kOptMenuUp) != 0) {
    if (cursor_ - 1 >= 0 || (padPressed & kOptMenuUp) != 0) step = -1;
  }
  if (step == 0) return;
  Highlight(cursor_, 0);
  int32_t next = cursor_ + step;
  if (wrap_ != 0) {
    next = next < 0 ? rowCount_ - 1 : next >= rowCount_ ? 0 : next;
  } else {
    next = next < 0 ? 0 : next >= rowCount_ ? rowCount_ - 1 : next;
  }
  cursor_ = next;
  OptMenuSound(0);
  Highlight(cursor_, 1);
}

void kxUiOptionMenuTitle::OpenConfirm(const char* messageId) {
  if (window_ != nullptr) {
    window_->SetMessageById(messageId);
    if (kxUiSelectListApp* list = window_->GetList()) list->SetYesNo();
    // As the base reopens its window (the title menu's own reopen does
    // nothing).
    kxUiOptionMenu::ReopenWindow();
  }
  if (kxUiKeyHelpApp* bar = OptMenuKeyHelp()) bar->SetEnable(0);
}

void kxUiOptionMenuTitle::ResetOptionsToDefault() {
  kxSaveData* save = GetSaveData();
  if (save == nullptr) return;
  kxSaveOptions& options = save->options;
  options.roundCountOption = 1;
  options.roundTimeOption = 2;
  options.playerOption = 2;
  for (uint8_t& b : options.zero12) b = 0;
  for (int32_t pad = 0; pad < 2; ++pad)
    for (int32_t set = 0; set < kxSaveOptions::kKeyGroups; ++set)
      if (kxKeyConfigProfile* preset = FindKeyConfigProfile(save, set, pad, nullptr))
        ResetKeyConfigProfile(preset, -1, -1);
  RebuildAllRemapTables(options.keyPresets);
  if (g_keyDefaultsWriter != nullptr) g_keyDefaultsWriter(1);
  options.bgmVolume = options.seVolume = options.voiceVolume = 10;
  const zokxSystem* system = zokxSystem::Get();
  options.voiceFlag = system != nullptr && system->GetRegion() == 0 ? 1 : 0;
  for (uint8_t& b : options.zero1049) b = 0;
  options.brightness = 5;
  options.subtitleSwitch = options.tutorialSwitch = options.battleSwitch = 0;
  options.mainModeSwitch = options.regionSwitch = options.regionSwitchDefault = 0;
  for (uint8_t& b : options.zero2104) b = 0;
  if (kxCmnMenuManager* manager = kxCmnMenuManager::Get())
    manager->SetKeyHelp(kxCmnMenuManager::kKeyConfirm | kxCmnMenuManager::kKeyBack, 1);
  OptMenuLicenseKey();
  if (kxSndSys* sound = kxSndSys::GetInstance()) {
    sound->SetSeVolume(0.1f * static_cast<float>(options.seVolume));
    sound->SetBgmVolume(0.1f * static_cast<float>(options.bgmVolume));
    sound->SetVoiceVolume(0.1f * static_cast<float>(options.voiceVolume));
  }
}

void kxUiOptionMenuTitle::HandleConfirm() {
  if (window_ != nullptr && window_->GetPhase() != kxUiTransition::kClosed) return;
  const kxUiSelectListApp* list = window_ != nullptr ? window_->GetList() : nullptr;
  // Still choosing: the window has not started opening yet.
  if (list != nullptr && list->decided == kxUiSelectListApp::kNothing) return;
  if (list == nullptr || list->decided != 0) {
    closeKind_ = kCloseInput;
    OptMenuGuide(kGuideDeclined);
  } else {
    ResetOptionsToDefault();
    closeKind_ = kCloseInput;
  }
  windowOpen_ = 0;
  if (kxUiKeyHelpApp* bar = OptMenuKeyHelp()) bar->SetEnable(1);
}

void kxUiOptionMenuTitle::StartClose() {
  kxUiAnm* decision = PartAnm(kDecision);
  if (decision != nullptr && decision->visible != 0 && decision->IsFinished() == 0) return;
  if (kxUiObject* part = GetPart(kDecision)) part->SetVisible(0);
  if (kxUiAnm* frame = PartAnm(kBarFrame)) OptMenuPlay(frame, frame->GetTime(), -1.0f, 0);
  if (kxUiObject* loop = GetPart(kCharLoop)) loop->SetVisible(0);
  OptMenuPlay(PartAnm(kCharOut), 0, 1.0f, 0);
  if (kxUiCmnMenu* menu = OptMenuCmnMenu()) {
    menu->RequestOpenClose(1);
    if (kxUiScrollFontApp* help = menu->GetHelpLine()) help->SetText("");
  }
  SetCancelled(1);
  SetState(kCmnClosing);
}

void kxUiOptionMenuTitle::OnClosed() {
  kxUiCmnMenu* menu = OptMenuCmnMenu();
  if (menu != nullptr) {
    CloseKeyHelp(menu);
    CloseWindow(menu);
  }
  kxUiGuide* guide = menu != nullptr ? menu->GetGuide() : nullptr;
  if (kxCmnMenuManager::IsGuideTalking(guide)) {
    const kxPadInput* pad = OptMenuPad();
    kxUiKeyHelpApp* bar = OptMenuKeyHelp();
    const uint32_t pressed = (pad != nullptr ? pad->GetTriggered() : 0) | (bar != nullptr ? bar->HitTest() : 0);
    const zokxSystem* system = zokxSystem::Get();
    const uint32_t keys = kOptMenuStart | (system != nullptr ? system->confirmMask | system->cancelMask : 0);
    if ((pressed & keys) != 0) guide->StopVoice();
  }
  if (!OptMenuFinished(PartAnm(kBarFrame)) || !OptMenuFinished(PartAnm(kCharOut))) return;
  if (kxCmnMenuManager::IsGuideTalking(guide)) return;
  SetState(kCmnClosed);
}

// --- the battle menu ---

const kxUiSelectListAppRowSource kxUiOptionMenuBattle::kRows[kRowCount] = {
    {"option_t004", "option_h004", 0},
    {"option_t003", "pausemenu_h014", 0},
};

kxUiOptionMenuBattle::kxUiOptionMenuBattle()
    : kxUiOptionMenu("kxUiOptionMenuBattle::Ctrl", "kxUiOptionMenuBattle::Draw") {
  rowCount_ = kRowCount;
}

void kxUiOptionMenuBattle::ResetState() {
  kxUiCmnBase::ResetState();
  CreateSelectWindow("kxUiOptionMenuBattle::Ctrl", "kxUiOptionMenuBattle::Draw");
  if (window_ != nullptr) window_->SetRows(kRows, kRowCount, 1, 1);
  ReopenWindow();
  windowOpen_ = 1;
}

int32_t kxUiOptionMenuBattle::GetRowValue(int32_t row) const {
  return row >= 0 && row < kRowCount ? kRows[row].id : kNoSelection;
}

int32_t kxUiOptionMenuBattle::GetSelection() const {
  const kxUiSelectListApp* list = window_ != nullptr ? window_->GetList() : nullptr;
  return list != nullptr && list->cursor >= 0 ? GetRowValue(list->cursor) : kNoSelection;
}

void kxUiOptionMenuBattle::Ctrl() {
  kxUiCmnBase::Ctrl();
  if (windowResult_ == 0 && window_ != nullptr) {
    if (window_->GetPhase() == kxUiTransition::kClosed) windowResult_ = 2;
  }
  if (windowResult_ == 2) windowOpen_ = 0;
}

void kxUiOptionMenuBattle::OnOpen() {
  kxUiCmnBase::OnOpen();
  if (windowResult_ == 2 && windowOpen_ != 0) {
    windowOpen_ = 0;
    if (window_ != nullptr) window_->kxUiTransition::Close();
  }
}

#include "modeselect/kxuimodeselect.h"

#include <cstdio>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelparam.h"
#include "cmn/kxgame.h"
#include "database/kxdatabasechara.h"
#include "database/kxdatabasecommon.h"
#include "database/kxplayerparam.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxrandom.h"
#include "kxscenemanager.h"
#include "kxscreeninputmanager.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "mode/customcard/kxcustomcardparam.h"
#include "mode/kxcmnmenumanager.h"
#include "modeselect/kxscenemodeselect.h"
#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"
#include "savedata/kxsavecontent.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveitem.h"
#include "savedata/kxsaveoptions.h"
#include "sound/kxsndsys.h"
#include "network/kxnetworkwrapper.h"
#include "system/ui/cmn/kxuidialogapp.h"
#include "mode/guide/kxuiguide.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "mode/mainmode/kxuirewardnoticewindow.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "ui/kxuisprite.h"
#include "ui/kxuitransition.h"
#include "zokxsystem.h"

namespace {

constexpr int32_t kMselCtrlPriority = 28, kMselDrawPriority = 115;
constexpr int32_t kMselHighlightTime = 100;
constexpr uint32_t kMselUp = 0x10, kMselDown = 0x40, kMselStart = 0x8;
constexpr int32_t kMselAutoSaveScene = 2;
// The release kinds of the cards that arrive with a content release, and
// the reward icon their notice shows.
constexpr int32_t kCardArrivalFirst = 10000, kCardArrivalLast = 10013;
constexpr int32_t kCardNoticeIcon = 9;
constexpr float kMselHelpLineY = 600.0f, kMselKeyHelpY = 670.0f;
constexpr float kMselHelpLineRestY = 580.0f, kMselKeyHelpRestY = 650.0f;
constexpr const char* kMselCmnMenuFile = "data/ui/cmn/cmn_menu.tgbin";
constexpr const char* kMselCmnFile = "data/ui/cmn/cmn.tgbin";
constexpr const char* kMselKeyFile = "data/ui/cmn/PLAT/cmn_key.tgbin";

kxUiCmnMenu* MselCmnMenu() { return kxCmnMenuManager::CurrentMenu(); }

kxUiKeyHelpApp* MselKeyHelp() {
  kxUiCmnMenu* menu = MselCmnMenu();
  return menu != nullptr ? menu->GetKeyHelp() : nullptr;
}

kxUiScrollFontApp* MselHelpLine() {
  kxUiCmnMenu* menu = MselCmnMenu();
  return menu != nullptr ? menu->GetHelpLine() : nullptr;
}

void MselSound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

void MselPlay(kxUiAnm* anm, int32_t time, float speed, int32_t loop) {
  if (anm == nullptr) return;
  anm->SetVisible(1);
  anm->SetSpeed(speed);
  anm->SetTime(time);
  if (loop != 0) anm->SetLoop(1);
  anm->Play();
}

bool MselWindowClosed(const kxUiTransition* window) {
  return window == nullptr || window->GetPhase() == kxUiTransition::kClosed;
}

kxDuelParam* MselDuelParam() {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? &duel->GetDuelParam() : nullptr;
}

// The pressed buttons of the menus: the UI input's new presses and the
// entries clicked on the common key help.
uint32_t MselPressed(uint32_t* repeat) {
  const kxUiManager* ui = kxUiManager::Get();
  const kxPadInput* pad = ui != nullptr ? ui->padInput : nullptr;
  uint32_t pressed = pad != nullptr ? pad->GetTriggered() : 0;
  if (repeat != nullptr) *repeat = pad != nullptr ? pad->GetRepeat() : 0;
  if (kxUiKeyHelpApp* bar = MselKeyHelp()) pressed |= bar->HitTest();
  return pressed;
}

// The part table, with the decision and loop parts named for `entry`.
#define QEL_MSEL_PART(file, node, attach, kind, parent, hold, visible, frame) \
  { file, node, attach, kind, parent, 0, hold, visible, frame }
constexpr int32_t kMselAnm = kxUiPartDesc::kAnm, kMselClump = kxUiPartDesc::kClump;
constexpr int32_t kMselNoParent = kxUiPartDesc::kNoParent, kMselKeep = kxUiPartDesc::kKeepTime;

struct MselPartNames {
  char bars[8][32], barNodes[8][40], texts[8][32], textNodes[8][40];
  char decision[48], loop[48], entryNode[40];
};

void FillMselPartTable(kxUiPartDesc* rows, MselPartNames* names, int32_t entry) {
  const char* msel = kxUiModeSelect::kFile;
  const char* text = kxUiModeSelect::kTextFile;
  int32_t n = 0;
  rows[n++] = QEL_MSEL_PART(msel, "dmy_msel_select_window_in", nullptr, kMselAnm, kMselNoParent, 1, 1, 0);
  // The cursor follows the common menu's first part (the extra parent).
  rows[n++] = QEL_MSEL_PART(kMselCmnMenuFile, "cmn_menu_cursor00", nullptr, kMselAnm, kxUiModeSelect::kPartCount, 0, 0,
                            kMselKeep);
  for (int32_t i = 0; i < kxUiModeSelect::kEntryCount; ++i) {
    std::snprintf(names->bars[i], sizeof names->bars[i], "msel_select_window%02d", i + 1);
    std::snprintf(names->barNodes[i], sizeof names->barNodes[i], "dmy_msel_select_window%02d", i + 1);
    rows[n++] = QEL_MSEL_PART(msel, names->bars[i], names->barNodes[i], kMselAnm, 0, 1, 1, 0);
  }
  for (int32_t i = 0; i < kxUiModeSelect::kEntryCount; ++i) {
    std::snprintf(names->texts[i], sizeof names->texts[i], "msel_select_txt%02d", i + 1);
    std::snprintf(names->textNodes[i], sizeof names->textNodes[i], "dmy_msel_select_txt%02d", i + 1);
    rows[n++] = QEL_MSEL_PART(text, names->texts[i], names->textNodes[i], kMselAnm, 0, 1, 1, 0);
  }
  std::snprintf(names->decision, sizeof names->decision, "msel_select_window0%d_decision", entry + 1);
  std::snprintf(names->loop, sizeof names->loop, "msel_select_window0%d_loop", entry + 1);
  std::snprintf(names->entryNode, sizeof names->entryNode, "dmy_msel_select_window0%d", entry + 1);
  rows[n++] = QEL_MSEL_PART(msel, names->decision, names->entryNode, kMselAnm, 0, 0, 0, kMselKeep);
  rows[n++] = QEL_MSEL_PART(msel, names->loop, names->entryNode, kMselAnm, 0, 0, 0, kMselKeep);
  rows[n++] = QEL_MSEL_PART(msel, "msel_char01_in", nullptr, kMselAnm, 0, 0, 0, kMselKeep);
  rows[n++] = QEL_MSEL_PART(msel, "msel_char01_roop", nullptr, kMselAnm, 0, 0, 0, kMselKeep);
  rows[n++] = QEL_MSEL_PART(msel, "msel_char01_out", nullptr, kMselAnm, 0, 0, 0, kMselKeep);
  rows[n++] = QEL_MSEL_PART(text, "msel_title_txt", nullptr, kMselClump, kMselNoParent, 1, 0, kMselKeep);
  rows[n++] = QEL_MSEL_PART(kxUiModeSelect::kArcadeIconFile, "arcade_icon01_qoj", "dmy_arcade_icon01_qoj", kMselAnm, 0,
                            0, 0, kMselKeep);
  rows[n++] = QEL_MSEL_PART(kMselCmnFile, "cmn_new_icon00", "dmy_online_icon01_new", kMselAnm, 0, 0, 0, kMselKeep);
  rows[n++] = QEL_MSEL_PART(msel, "dmy_msel_online_banner", nullptr, kMselAnm, 0, 0, 0, kMselKeep);
  rows[n++] = QEL_MSEL_PART(kMselKeyFile, "cmn_key_#000", "dmy_btn_guide", kMselClump, kxUiModeSelect::kPartBanner, 1,
                            0, kMselKeep);
}
#undef QEL_MSEL_PART

}  // namespace

const kxUiModeSelect::EntrySpec kxUiModeSelect::kEntries[kEntryCount] = {
    {82, "modeselect_h001"}, {108, "modeselect_h002"}, {98, "modeselect_h010"}, {61, "modeselect_h011"},
    {16, "modeselect_h004"}, {34, "modeselect_h006"},  {39, "modeselect_h007"}, {64, "modeselect_h008"},
};

kxUiModeSelect::kxUiModeSelect()
    : kxUiCmnBase("kxUiModeSelect::Ctrl", kMselCtrlPriority, 0, "kxUiModeSelect::Draw", kMselDrawPriority, 0) {}

kxUiModeSelect::~kxUiModeSelect() { ReleaseAll(); }

kxUiAnm* kxUiModeSelect::PartAnm(int32_t index) const {
  kxUiObject* part = GetPart(index);
  return part != nullptr && part->GetKind() != kxUiPartDesc::kClump ? static_cast<kxUiAnm*>(part) : nullptr;
}

int32_t kxUiModeSelect::ArcadeBonusForDraw(uint32_t draw) {
  // The draw table: one row {threshold 50, value 1}.
  return draw >= 50 ? 1 : 0;
}

bool kxUiModeSelect::IsFadeOnLeave() const {
  return chosen_ != kCustomize && chosen_ != kGallery && chosen_ != kOption;
}

void kxUiModeSelect::SetCursor(int32_t index) {
  cursor_ = index >= 0 && index < kEntryCount ? index : 0;
  entryCount_ = kEntryCount;
  wrap_ = 1;
  chosen_ = -1;
}

void kxUiModeSelect::SetShared(int32_t value) {
  if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects)
    shared->SetInt(kxSceneModeSelect::kOnlineMissionName, &value);
}

void kxUiModeSelect::ReleaseAll() {
  PushHeap();
  for (kxUiTaskBase** child :
       {reinterpret_cast<kxUiTaskBase**>(&bonusDialog_), reinterpret_cast<kxUiTaskBase**>(&confirm_)}) {
    if (*child == nullptr) continue;
    children.remove(*child);
    kxDelete(*child);
    *child = nullptr;
  }
  if (messageDialog_ != nullptr) kxDelete(messageDialog_);
  if (noticeDialog_ != nullptr) kxDelete(noticeDialog_);
  messageDialog_ = nullptr;
  noticeDialog_ = nullptr;
  PopHeap();
  banner_ = nullptr;
  messages_.clear();
  notices_.clear();
  cursorPlaced_ = -1;
  kxUiCmnBase::ReleaseAll();
}

void kxUiModeSelect::ResetState() {
  kxUiCmnBase::ResetState();
  subState_ = 0;
  subStep_ = 0;
  quitRequested_ = 0;
  noticesShown_ = 0;
  shownNotices_.clear();
  cursorPlaced_ = -1;
  kxUiPartDesc rows[kPartCount];
  MselPartNames names;
  FillMselPartTable(rows, &names, cursor_);
  kxUiCmnMenu* menu = MselCmnMenu();
  kxUiObject* extra[1] = {menu != nullptr ? menu->GetPart(kxUiCmnMenu::kBgRoot) : nullptr};
  PushHeap();
  CreateParts(rows, kPartCount, nullptr, 0, extra);
  PopHeap();
  if (kxOnlineMissionManager* missions = kxOnlineMissionManager::Get()) {
    missions->UpdateCampaign();
    const std::vector<const kxOnlineMission*> current = missions->GetActiveMissions();
    if (!current.empty() && !current.front()->bannerName.empty()) {
      kxUiObject* out = nullptr;
      PushHeap();
      banner_ = CreateSpritePart(&out, nullptr, kBannerFile, current.front()->bannerName.c_str(), "dmy_banner",
                                 GetPart(kPartBanner), "matrix");
      PopHeap();
      if (banner_ != nullptr) {
        banner_->SetTexture(kBannerFile, current.front()->bannerName.c_str());
        bannerBase_[0] = banner_->size.x * 0.6666667f;
        bannerBase_[1] = banner_->size.y * 0.6666667f;
        banner_->size = zokxVector2(bannerBase_[0], bannerBase_[1]);
        banner_->SetPosition(-bannerBase_[0] / 2, -bannerBase_[1] / 2, -25.0f);
        if (kxUiObject* key = GetPart(kPartBannerKey)) key->SetVisible(1);
      }
    }
  }
  SetShared(0);
  if (kxDuelParam* param = MselDuelParam()) param->Reset();
  if (confirm_ == nullptr) {
    PushHeap();
    confirm_ = kxNew<kxUiSelectWindowApp>();
    if (confirm_ != nullptr) {
      confirm_->CreateDefault();
      AddChild(confirm_);
    }
    PopHeap();
  }
}

void kxUiModeSelect::RequestOpenClose(int32_t kind) {
  if (kind == kRequestOpen) {
    SetState(kCmnOpenStart);
    return;
  }
  kxUiCmnBase::RequestOpenClose(kind);
}

void kxUiModeSelect::RetargetPart(int32_t part, const char* nodeFormat, int32_t entry, const char* mode) {
  kxUiAnm* anm = PartAnm(part);
  if (anm == nullptr) return;
  char node[48], attach[40];
  std::snprintf(node, sizeof node, nodeFormat, entry + 1);
  std::snprintf(attach, sizeof attach, "dmy_msel_select_window0%d", entry + 1);
  anm->ReplaceFile(kFile, node);
  anm->AttachTo(GetPart(kPartRoot), attach, mode, 0);
}

int32_t kxUiModeSelect::GetHighlightedEntry() const {
  for (int32_t i = 0; i < kEntryCount; ++i)
    if (kxUiAnm* bar = PartAnm(kPartFirstBar + i))
      if (bar->GetTime() >= kMselHighlightTime) return i;
  return -1;
}

void kxUiModeSelect::Highlight(int32_t entry, int32_t on) {
  if (entry < 0 || entry >= kEntryCount) return;
  const int32_t time = on != 0 ? kMselHighlightTime : 0;
  for (int32_t part : {kPartFirstBar + entry, kPartFirstText + entry})
    if (kxUiAnm* anm = PartAnm(part)) {
      anm->SetTime(time);
      anm->Hold();
    }
  if (on == 0) return;
  RetargetPart(kPartLoop, "msel_select_window0%d_loop", entry, "pos");
  MselPlay(PartAnm(kPartLoop), 0, 1.0f, 1);
  if (state != kCmnOpening)
    if (kxUiScrollFontApp* help = MselHelpLine()) help->SetText(kxGetText(kEntries[cursor_].helpTextId));
}

void kxUiModeSelect::PlaceCursor() {
  kxUiAnm* cursor = PartAnm(kPartCursor);
  if (cursor == nullptr || cursorPlaced_ == cursor_) return;
  char node[40];
  std::snprintf(node, sizeof node, "dmy_msel_select_cursor0%d", cursor_ + 1);
  cursor->AttachTo(GetPart(kPartRoot), node, "matrix", 0);
  if (cursor->visible == 0) MselPlay(cursor, 0, 1.0f, 1);
  cursorPlaced_ = cursor_;
}

void kxUiModeSelect::Ctrl() {
  kxUiCmnBase::Ctrl();
  if (kxUiObject* key = GetPart(kPartBannerKey)) {
    // The banner's key cap shows the button of the banner key (key kind 2)
    // once per-key pictures exist; the plain cap stands for every key.
    (void)key;
  }
}

void kxUiModeSelect::OnOpenStart() {
  MselPlay(PartAnm(kPartRoot), 0, 1.0f, 0);
  if (kxUiCmnMenu* menu = MselCmnMenu()) {
    for (int32_t part : {static_cast<int32_t>(kxUiCmnMenu::kBgDefault), static_cast<int32_t>(kxUiCmnMenu::kBgEffect)})
      if (kxUiObject* element = menu->GetPart(part); element != nullptr && element->GetKind() != kMselClump)
        MselPlay(static_cast<kxUiAnm*>(element), static_cast<kxUiAnm*>(element)->GetTime(), 1.0f, 1);
    if (kxUiObject* title = GetPart(kPartTitle)) {
      if (title->GetKind() == kMselClump)
        static_cast<kxUiClump*>(title)->AttachTo(menu->GetPart(kxUiCmnMenu::kTitleIn), "dmy_title_txt", "matrix", 0);
      if (title->visible == 0) title->SetVisible(1);
    }
  }
  MselPlay(PartAnm(kPartCharIn), 0, 1.0f, 0);
  arcadeBonus_ = ArcadeBonusForDraw(kxRandomInt(100));
  if (arcadeBonus_ != 0) MselPlay(PartAnm(kPartArcadeIcon), 0, 1.0f, 0);
  // The new-missions icon needs a current online-mission period, which the
  // manager does not hold yet.
  if (banner_ != nullptr) {
    MselPlay(PartAnm(kPartBanner), 0, 1.0f, 0);
    if (kxUiObject* key = GetPart(kPartBannerKey)) key->SetPosition(0, -2, -30);
  }
  SetState(kCmnOpening);
}

void kxUiModeSelect::OnOpening() {
  HoldMenuPresses();
  kxUiAnm* in = PartAnm(kPartCharIn);
  if (in != nullptr && in->visible != 0 && in->IsFinished() == 0) return;
  if (in != nullptr && in->visible != 0) {
    in->SetVisible(0);
    MselPlay(PartAnm(kPartCharLoop), 0, 1.0f, 1);
  }
  kxUiAnm* root = PartAnm(kPartRoot);
  if (root != nullptr && root->IsFinished() == 0) return;
  SetInputEnabled(1);
  Highlight(cursor_, 1);
  subState_ = kSubNotices;
  subStep_ = 0;
  SetState(kCmnOpen);
}

void kxUiModeSelect::OnOpen() {
  if (!IsInputEnabled()) return;
  PlaceCursor();
  // Until the menu takes input, presses wait for it; a notice's dialog
  // takes its own.
  const bool dialogOpen = !MselWindowClosed(messageDialog_) || !MselWindowClosed(noticeDialog_);
  if (subState_ == kSubNotices || (subState_ == kSubShowNotices && !dialogOpen)) HoldMenuPresses();
  switch (subState_) {
    case kSubNotices: CollectNotices(); break;
    case kSubMenu: MenuInput(); break;
    case kSubNetworkCheck: NetworkCheck(); break;
    case kSubShowNotices: ShowNotices(); break;
    case kSubClose: CloseScreen(); break;
    case kSubArcadeBonus: ArcadeBonus(); break;
    case kSubQuitConfirm: QuitConfirm(); break;
    default:
      subState_ = kSubNone;
      SetState(kCmnClosing);
      break;
  }
  // An entry chosen this frame: the moves of the next are for the screen
  // it leads to.
  if (subState_ == kSubClose) HoldMenuMoves();
}

void kxUiModeSelect::CollectNotices() {
  subState_ = kSubShowNotices;
  subStep_ = 0;
  if (firstDisplay_ == 0) return;
  noticesShown_ = messages_.empty() ? 0 : 1;
  kxSaveData* save = GetSaveData();
  if (save != nullptr) {
    for (int32_t order = 0; order < kxDatabaseChara::kOrderCount; ++order) {
      const int32_t id = kxDatabaseChara::GetIdByOrder(order);
      const kxPlayerParamRow* row = id >= 0 ? kxDatabaseChara::GetRow(id) : nullptr;
      kxSaveCharaRecord* record = row != nullptr ? save->GetCharacterRecord(id) : nullptr;
      if (record == nullptr || !IsItemObtainedAndNew(record->state)) continue;
      if (!kxIsContentAvailable(row->availability, row->version)) continue;
      if (kxDatabaseChara::IsRowSelectable(*row) && row->version > 100) {
        const kxPlayerParam* table = GetPlayerParam();
        const char* code = table != nullptr ? table->GetCodeById(id) : nullptr;
        const char* name = GetCharaNameTextById(id);
        zokxString text;
        kxTextReplaceStrings(text, kxGetText("modeselect_d000"), &name, 1);
        notices_.push_back({kxUiRewardNoticeWindow::kCharacterPicture, {text.c_str(), code != nullptr ? code : ""}});
        notices_.push_back({-1, {kxGetText(row->version == 140 ? "modeselect_d002" : "modeselect_d001")}});
      }
      record->state = MergeItemState(record->state, kItemObtainedSeen);
    }
    // The custom cards that came with a content release: a notice each with
    // the card's name, then the line that a card was received.
    const kxCustomCardParam* cards = kxCustomCardParam::Get();
    for (const kxSaveContentRow& row : GetSaveCardRows()) {
      if (row.releaseKind < kCardArrivalFirst || row.releaseKind > kCardArrivalLast) continue;
      kxSaveItemEntry* entry = save->GetCardRecord(row.saveIndex);
      if (entry == nullptr || (entry->state & kItemNotice) == 0) continue;
      entry->state &= ~kItemNotice;
      std::string name;
      if (cards != nullptr) cards->GetItemNameText(name, row.name.c_str(), true, true, false);
      notices_.push_back({kCardNoticeIcon, {kxGetText("main_mode_re010"), name}});
      notices_.push_back({-1, {kxGetText("story_re007")}});
    }
    // The gallery's dictionary: one notice for every new entry together.
    bool anyDictionary = false;
    for (int32_t i = 0; i < kxSaveCollection::kDictionary; ++i) {
      kxSaveItemEntry* entry = save->collection.GetDictionaryEntry(i);
      if (entry == nullptr || (entry->state & kItemNotice) == 0) continue;
      entry->state &= ~kItemNotice;
      anyDictionary = true;
    }
    if (anyDictionary) notices_.push_back({-1, {kxGetText("story_re002")}});
  }
  noticesShown_ = messages_.empty() && notices_.empty() ? 0 : 1;
}

bool kxUiModeSelect::ShowNextMessage() {
  if (messages_.empty()) return false;
  if (messageDialog_ == nullptr) {
    PushHeap();
    messageDialog_ = kxNew<kxUiDialogApp>("kxUiDialogApp::Ctrl", kMselCtrlPriority, kDialogMask, "kxUiDialogApp::Draw",
                                          kMselDrawPriority, kDialogMask);
    PopHeap();
    if (messageDialog_ == nullptr) {
      messages_.clear();
      return false;
    }
    messageDialog_->CreateDefault();
    if (kxUiKeyHelpApp* bar = messageDialog_->GetKeyHelp()) {
      const kxUiKeyHelpApp* common = MselKeyHelp();
      bar->SetPosition(common != nullptr ? common->position.x : bar->position.x, kMselKeyHelpY);
    }
    messageDialog_->SetOkButton();
  }
  messageDialog_->Open(messages_.front().c_str(), 0);
  shownNotices_.push_back({-1, {messages_.front()}});
  messages_.pop_front();
  return true;
}

bool kxUiModeSelect::ShowNextNotice() {
  if (notices_.empty()) return false;
  if (noticeDialog_ == nullptr) {
    PushHeap();
    noticeDialog_ = kxNew<kxUiRewardNoticeWindow>("kxUiDialogApp::Ctrl", kMselCtrlPriority, kDialogMask,
                                                  "kxUiDialogApp::Draw", kMselDrawPriority, kDialogMask);
    PopHeap();
    if (noticeDialog_ == nullptr) {
      notices_.clear();
      return false;
    }
    noticeDialog_->CreateDefault();
  }
  // The first line is the message; the second the reward's name, or the
  // character's code of a cut-in notice.
  const kxModeSelectNotice& notice = notices_.front();
  const char* second = notice.strings.size() > 1 ? notice.strings[1].c_str() : "";
  noticeDialog_->SetMessageText(notice.strings.empty() ? "" : notice.strings[0].c_str(), 1);
  noticeDialog_->SetIcon(notice.iconKind);
  if (notice.iconKind == kxUiRewardNoticeWindow::kCharacterPicture) {
    noticeDialog_->SetRewardText("");
    noticeDialog_->SetCutIn(second);
  } else {
    noticeDialog_->SetRewardText(second);
  }
  noticeDialog_->OpenNotice();
  shownNotices_.push_back(notice);
  notices_.pop_front();
  return true;
}

void kxUiModeSelect::ShowNotices() {
  switch (subStep_) {
    case 0:
      ShowNextMessage();
      subStep_ = 1;
      return;
    case 1:
      if (!MselWindowClosed(messageDialog_)) return;
      if (!ShowNextMessage()) subStep_ = 2;
      return;
    case 2:
      ShowNextNotice();
      subStep_ = 3;
      return;
    case 3:
      if (!MselWindowClosed(noticeDialog_)) return;
      if (ShowNextNotice()) return;
      if (noticesShown_ != 0) {
        if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->SceneChangeNow(kMselAutoSaveScene);
        noticesShown_ = 0;
      }
      subStep_ = 4;
      return;
    default: {
      const kxSceneManager* scenes = kxFramework::Get().sceneManager;
      if (scenes != nullptr && scenes->GetCurrentSceneId() == kMselAutoSaveScene) return;
      OpenMenu();
      return;
    }
  }
}

void kxUiModeSelect::AddQuitKey() {
  if (kxUiKeyHelpApp* bar = MselKeyHelp()) bar->AddKey(kQuitKeyKind, kxGetText("MSG_GameEnd"));
}

void kxUiModeSelect::OpenMenu() {
  kxUiCmnMenu* menu = MselCmnMenu();
  if (kxUiScrollFontApp* help = MselHelpLine()) {
    help->SetPosition(help->position.x, kMselHelpLineY, help->position.z);
    help->SetText(kxGetText(kEntries[cursor_].helpTextId));
  }
  if (menu != nullptr) OpenWindow(menu);
  if (kxCmnMenuManager* manager = kxCmnMenuManager::Get())
    manager->SetKeyHelp(kxCmnMenuManager::kKeyConfirm | kxCmnMenuManager::kKeyBack, 1);
  AddQuitKey();
  if (kxUiKeyHelpApp* bar = MselKeyHelp()) {
    bar->SetPosition(bar->position.x, kMselKeyHelpY);
    if (menu != nullptr) OpenKeyHelp(menu);
    bar->SetEnable(1);
  }
  if (menu != nullptr) menu->ShowInfoBar();
  subState_ = kSubMenu;
  subStep_ = 0;
}

void kxUiModeSelect::PrepareDuelParam(int32_t entry) {
  kxDuelParam* param = MselDuelParam();
  if (param == nullptr) return;
  param->rewardBonus = 0;
  kxDuelInput* left = param->GetPlayerParam(0);
  kxDuelInput* right = param->GetPlayerParam(1);
  if (entry == kMainMode) {
    param->SetMode(2);
  } else {
    param->SetMode(entry == kArcade ? 8 : entry == kPractice ? 3 : 1);
    if (left != nullptr) left->SetCpuFlag(0);
    if (right != nullptr) right->SetCpuFlag(1);
    if (entry == kPractice) param->ReloadRule();
  }
  const kxSaveData* save = GetSaveData();
  if (save == nullptr) return;
  const int32_t option = static_cast<int32_t>(save->options.playerOption);
  if (left != nullptr) left->SetCpuLevel(option);
  if (right != nullptr) right->SetCpuLevel(option);
}

void kxUiModeSelect::MenuInput() {
  if (subStep_ == 0) {
    if (confirm_ != nullptr && !MselWindowClosed(confirm_)) confirm_->kxUiTransition::Close();
    subStep_ = 1;
  }
  uint32_t repeat = 0;
  uint32_t pressed = MselPressed(&repeat);
  const kxScreenInputManager* pointer = kxFramework::Get().screenInput;
  if (banner_ != nullptr && pointer != nullptr) {
    if (pointer->HitTestArea("OnlineMissionBanner") >= 0) {
      banner_->size = zokxVector2(bannerBase_[0] * 1.01f, bannerBase_[1] * 1.01f);
      if (pointer->IsMouseButtonDown(kxScreenInputManager::kLeftButton) != 0) pressed |= kBannerButton;
    } else {
      banner_->size = zokxVector2(bannerBase_[0], bannerBase_[1]);
    }
  }
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t decide = system != nullptr ? system->confirmMask : 0;
  const uint32_t cancel = system != nullptr ? system->cancelMask : 0;
  int32_t target = -1;
  if ((pressed & decide) != 0) {
    MselSound(1);
    chosen_ = cursor_;
    target = kEntries[cursor_].sceneId;
  } else if ((pressed & cancel) != 0) {
    target = 0;
  } else if ((pressed & kBannerButton) != 0) {
    if (banner_ == nullptr) return;
    SetShared(1);
    chosen_ = kOnline;
    Highlight(cursor_, 0);
    cursor_ = kOnline;
    Highlight(cursor_, 1);
    MselSound(1);
    target = kEntries[kOnline].sceneId;
  } else if ((pressed & kQuitButton) != 0) {
    if (confirm_ != nullptr) {
      confirm_->SetYesNoMessage("MSG_GameEndConfirm", 0, 1);
      if (kxCmnMenuManager* manager = kxCmnMenuManager::Get())
        manager->SetKeyHelp(kxCmnMenuManager::kKeyConfirm | kxCmnMenuManager::kKeyBack, 1);
      if (cancel != 0) confirm_->SetCancelMask(cancel);
      if (MselWindowClosed(confirm_)) {
        if (kxUiScrollFontApp* help = MselHelpLine()) help->SetText("");
        if (kxUiSelectListApp* list = confirm_->GetList()) list->cursor = 0;
        confirm_->kxUiTransition::Open();
      }
    }
    subState_ = kSubQuitConfirm;
    return;
  } else {
    int32_t next = cursor_;
    if ((repeat & kMselDown) != 0 && entryCount_ > 1) {
      if (cursor_ + 1 < entryCount_)
        next = cursor_ + 1;
      else if ((pressed & kMselDown) != 0 && wrap_ != 0)
        next = 0;
    } else if ((repeat & kMselUp) != 0 && entryCount_ > 1) {
      if (cursor_ - 1 > -1)
        next = cursor_ - 1;
      else if ((pressed & kMselUp) != 0 && wrap_ != 0)
        next = entryCount_ - 1;
    }
    if (pointer != nullptr) {
      const int32_t hit = pointer->HitTestArea("ModeSelect");
      if (hit >= 0 && hit < kEntryCount && pointer->IsActive() != 0) {
        next = hit;
        if (pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0) {
          MselSound(1);
          chosen_ = hit;
          target = kEntries[hit].sceneId;
        }
      }
    }
    if (next != cursor_) {
      Highlight(cursor_, 0);
      cursor_ = next;
      Highlight(cursor_, 1);
      MselSound(0);
    }
    if (target < 0) return;
  }
  PrepareDuelParam(chosen_);
  if (target == 0) {
    SetResult(0);
    subState_ = kSubClose;
    MselSound(2);
    return;
  }
  RetargetPart(kPartDecision, "msel_select_window0%d_decision", cursor_, "pos");
  MselPlay(PartAnm(kPartDecision), 0, 1.0f, 0);
  if (target == kEntries[kArcade].sceneId) {
    if (kxDuelParam* param = MselDuelParam()) param->rewardBonus = arcadeBonus_;
    subState_ = arcadeBonus_ != 0 ? kSubArcadeBonus : kSubClose;
    subStep_ = 0;
    SetResult(target);
  } else if (target == kEntries[kOnline].sceneId) {
    SetResult(target);
    subState_ = kSubNetworkCheck;
    subStep_ = 0;
  } else {
    SetResult(target);
    subState_ = kSubClose;
  }
}

void kxUiModeSelect::NetworkCheck() {
  kxUiCmnMenu* menu = MselCmnMenu();
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (subStep_ == 0) {
    if (menu != nullptr) {
      CloseKeyHelp(menu);
      CloseWindow(menu);
    }
    if (scenes != nullptr) scenes->SceneChange(kOnlineCheckScene);
    subStep_ = 1;
    return;
  }
  const int32_t result = kxNetworkWrapper::GetUseCheckResult();
  if (subStep_ == 1) {
    if ((scenes != nullptr && scenes->GetCurrentSceneId() == kOnlineCheckScene) || result != 0) subStep_ = 2;
    return;
  }
  if (result == kNetAllowed || result == kNetRestricted) {
    subState_ = kSubClose;
  } else if (result == kNetCheckFailed) {
    messages_.push_back(kxGetText("contentscheck_08_PC"));
    SetShared(0);
    SetResult(0);
    chosen_ = -1;
    subState_ = kSubShowNotices;
    subStep_ = 0;
  }
}

void kxUiModeSelect::CloseScreen() {
  HoldMenuMoves();
  kxUiAnm* decision = PartAnm(kPartDecision);
  if (decision != nullptr && decision->visible != 0 && decision->IsFinished() == 0) return;
  SetInputEnabled(0);
  SetCancelled(1);
  if (kxUiAnm* root = PartAnm(kPartRoot)) MselPlay(root, root->GetEndTime(), -1.0f, 0);
  if (kxUiObject* loop = GetPart(kPartCharLoop)) loop->SetVisible(0);
  MselPlay(PartAnm(kPartCharOut), 0, 1.0f, 0);
  if (banner_ != nullptr)
    if (kxUiAnm* banner = PartAnm(kPartBanner)) MselPlay(banner, banner->GetTime(), -1.0f, 0);
  if (kxUiScrollFontApp* help = MselHelpLine()) help->SetText("");
  if (kxUiCmnMenu* menu = MselCmnMenu()) menu->RequestOpenClose(1);
  subState_ = kSubNone;
  SetState(kCmnClosing);
}

void kxUiModeSelect::ArcadeBonus() {
  if (subStep_ == 0) {
    PushHeap();
    bonusDialog_ = kxNew<kxUiDialogApp>();
    PopHeap();
    if (bonusDialog_ == nullptr) {
      subStep_ = 2;
      return;
    }
    AddChild(bonusDialog_);
    bonusDialog_->CreateDefault();
    bonusDialog_->SetOkButton();
    bonusDialog_->Open("arcade_modsel_002", 1);
    if (kxUiScrollFontApp* help = MselHelpLine()) help->transition.Close();
    if (kxUiKeyHelpApp* bar = MselKeyHelp()) {
      bar->Clear();
      bar->AddPreset(7);
    }
    subStep_ = 1;
    return;
  }
  if (subStep_ == 1) {
    if (!MselWindowClosed(bonusDialog_)) return;
    PushHeap();
    children.remove(bonusDialog_);
    kxDelete(bonusDialog_);
    bonusDialog_ = nullptr;
    PopHeap();
    subStep_ = 2;
    return;
  }
  subState_ = kSubClose;
}

void kxUiModeSelect::QuitConfirm() {
  if (!MselWindowClosed(confirm_)) return;
  const kxUiSelectListApp* list = confirm_ != nullptr ? confirm_->GetList() : nullptr;
  // Still choosing: the window has not started opening yet.
  if (list != nullptr && list->decided == kxUiSelectListApp::kNothing) return;
  if (list != nullptr && list->decided == 0) {
    quitRequested_ = 1;
    SetResult(0);
    subState_ = kSubClose;
    return;
  }
  subState_ = kSubMenu;
  subStep_ = 1;
  AddQuitKey();
}

void kxUiModeSelect::OnClosed() {
  kxUiCmnMenu* menu = MselCmnMenu();
  if (menu != nullptr) {
    CloseKeyHelp(menu);
    CloseWindow(menu);
  }
  kxUiGuide* guide = menu != nullptr ? menu->GetGuide() : nullptr;
  const bool busy = kxCmnMenuManager::IsGuideTalking(guide);
  if (busy) {
    const zokxSystem* system = zokxSystem::Get();
    const uint32_t pressed = MselPressed(nullptr);
    const uint32_t keys = kMselStart | (system != nullptr ? system->confirmMask | system->cancelMask : 0);
    if ((pressed & keys) != 0) guide->StopVoice();
  }
  kxUiAnm* root = PartAnm(kPartRoot);
  kxUiAnm* out = PartAnm(kPartCharOut);
  if ((root != nullptr && root->IsFinished() == 0) || (out != nullptr && out->IsFinished() == 0)) return;
  if (kxCmnMenuManager::IsGuideTalking(guide)) return;
  if (kxUiScrollFontApp* help = MselHelpLine())
    help->SetPosition(help->position.x, kMselHelpLineRestY, help->position.z);
  if (kxUiKeyHelpApp* bar = MselKeyHelp()) bar->SetPosition(bar->position.x, kMselKeyHelpRestY);
  SetState(kCmnClosed);
}

#include "mode/versusonline/kxuiselectmatch.h"

#include <algorithm>

#include "database/kxplayerparam.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscreeninputmanager.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/tutorial/kxuitutorial.h"
#include "mode/versusonline/kxonlineduelaccess.h"
#include "mode/versusonline/kxonlinematchcondition.h"
#include "mode/versusonline/kxonlinepresetaccess.h"
#include "mode/versusonline/kxuinetbattlemanager.h"
#include "network/kxnetmanager.h"
#include "network/kxnetonlinecheck.h"
#include "network/kxnetworkwrapper.h"
#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"
#include "mode/versusonline/onlinemission/kxuionlinemission.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/cmn/kxuiwindowapp.h"
#include "system/ui/draw/kxuitextprep.h"
#include "ui/kxuianm.h"
#include "ui/kxuifade.h"
#include "ui/kxuimanager.h"
#include "ui/kxuitransition.h"
#include "zokxsystem.h"

namespace {

constexpr const char* kMissionShared = "ModeSelectMoveOnlineMission";
constexpr const char* kTutorialShared = "ShowNetWorkTutorial";

#define QEL_SMATCH_PART(file, node, attach, parent, visible) \
  { file, node, attach, kxUiPartDesc::kAnm, parent, 0, 1, visible, kxUiPartDesc::kKeepTime }
constexpr const char* kSmFile = kxUiSelectMatch::kFile;
constexpr const char* kSmText = kxUiSelectMatch::kTextFile;
constexpr const char* kSmMenu = kxUiSelectMatch::kMenuFile;
constexpr const char* kSmCmn = kxUiSelectMatch::kCmnFile;
constexpr int32_t kSmNoParent = kxUiPartDesc::kNoParent;
// Each bar's decision flash and effect follow the bar they light; left at
// their own place they stood at the screen's top left.
const kxUiPartDesc kSelectMatchParts[kxUiSelectMatch::kPartCount] = {
    QEL_SMATCH_PART(kSmFile, "online_top_bg00_in", nullptr, kSmNoParent, 0),
    QEL_SMATCH_PART(kSmFile, "online_top_bg00_loop", nullptr, kSmNoParent, 0),
    QEL_SMATCH_PART(kSmFile, "online_top_bg00_out", nullptr, kSmNoParent, 0),
    QEL_SMATCH_PART(kSmText, "online_top_title_txt", "dmy_online_top_title_txt", 0, 0),
    QEL_SMATCH_PART(kSmText, "online_top_bg_starframe00_txtline_loop", nullptr, kSmNoParent, 0),
    QEL_SMATCH_PART(kSmText, "online_mission_title_txt", "dmy_online_top_title_txt", 0, 0),
    QEL_SMATCH_PART(kSmFile, "dmy_online_top_bar_all_in", nullptr, kSmNoParent, 0),
    QEL_SMATCH_PART(kSmFile, "dmy_online_top_bar_all_out", nullptr, kSmNoParent, 0),
    QEL_SMATCH_PART(kSmMenu, "cmn_menu_bar00_r", "dmy_online_top_bar00", 6, 0),
    QEL_SMATCH_PART(kSmMenu, "cmn_menu_bar00_r", "dmy_online_top_bar01", 6, 0),
    QEL_SMATCH_PART(kSmMenu, "cmn_menu_bar00_r", "dmy_online_top_bar02", 6, 0),
    QEL_SMATCH_PART(kSmMenu, "cmn_menu_bar00_r", "dmy_online_top_bar03", 6, 0),
    QEL_SMATCH_PART(kSmMenu, "cmn_menu_bar00_r_decision", "root", 8, 0),
    QEL_SMATCH_PART(kSmMenu, "cmn_menu_bar00_r_decision", "root", 9, 0),
    QEL_SMATCH_PART(kSmMenu, "cmn_menu_bar00_r_decision", "root", 10, 0),
    QEL_SMATCH_PART(kSmMenu, "cmn_menu_bar00_r_decision", "root", 11, 0),
    QEL_SMATCH_PART(kSmMenu, "cmn_menu_bar00_r_eff", "root", 8, 0),
    QEL_SMATCH_PART(kSmMenu, "cmn_menu_bar00_r_eff", "root", 9, 0),
    QEL_SMATCH_PART(kSmMenu, "cmn_menu_bar00_r_eff", "root", 10, 0),
    QEL_SMATCH_PART(kSmMenu, "cmn_menu_bar00_r_eff", "root", 11, 0),
    QEL_SMATCH_PART(kSmText, "online_txt_topmenu_select00_00", "dmy_bar_txt", 8, 0),
    QEL_SMATCH_PART(kSmText, "online_txt_topmenu_select00_02", "dmy_bar_txt", 9, 0),
    QEL_SMATCH_PART(kSmText, "online_txt_topmenu_select00_03", "dmy_bar_txt", 10, 0),
    QEL_SMATCH_PART(kSmText, "online_txt_topmenu_select00_04", "dmy_bar_txt", 11, 0),
    QEL_SMATCH_PART(kSmCmn, "cmn_new_icon00", "dmy_newicon", 11, 0),
    QEL_SMATCH_PART(kSmFile, "dmy_online_top_card_in", nullptr, kSmNoParent, 0),
};
#undef QEL_SMATCH_PART

// The sub window rows by sub value, in the window's row order.
struct SubRow {
  const char* text;
  const char* help;
};
constexpr SubRow kSubRows[4] = {{"networkmode_1003", "networkmode_341"},
                                {"networkmode_1001", "networkmode_339"},
                                {"networkmode_1002", "networkmode_022"},
                                {"stage_sel_rank_preset_01", "stage_sel_rank_preset_18"}};

kxUiNetBattleManager* SmMenu() { return kxUiNetBattleManager::Get(); }
kxNetManager* SmNet() { return kxNetManager::GetInstance(); }

void SmSound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

void SmTip(uint32_t key) {
  if (kxUiNetBattleManager* menu = SmMenu()) menu->ShowGuideTip(key);
}

void SmHelp(const char* textId) {
  if (kxUiNetBattleManager* menu = SmMenu()) menu->SetGuideText(textId);
}

uint32_t SmPressed() { return SmMenu() != nullptr ? SmMenu()->GetPressedButtons() : 0u; }

uint32_t SmRepeat() {
  const kxUiManager* ui = kxUiManager::Get();
  return ui != nullptr && ui->padInput != nullptr ? ui->padInput->GetRepeat() : 0u;
}

uint32_t SmDecideMask() { return zokxSystem::Get() != nullptr ? zokxSystem::Get()->confirmMask : 0u; }
uint32_t SmCancelMask() { return zokxSystem::Get() != nullptr ? zokxSystem::Get()->cancelMask : 0u; }

int32_t* SmSharedInt(const char* name) {
  kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
  return shared != nullptr ? shared->Find(name)->Get<int32_t>() : nullptr;
}

int32_t SmSharedValue(const char* name) {
  const int32_t* value = SmSharedInt(name);
  return value != nullptr ? *value : 0;
}

void SmSetShared(const char* name, int32_t value) {
  if (int32_t* target = SmSharedInt(name)) *target = value;
}

bool SmTutorialSeen() {
  const kxSaveData* save = GetSaveData();
  return save != nullptr && IsTutorialShown(save->tutorial.shown, kxUiSelectMatch::kTutorialFlag);
}

void SmPlayFrom(kxUiAnm* anm, int32_t time, float speed) {
  if (anm == nullptr) return;
  anm->SetVisible(1);
  anm->SetSpeed(speed);
  anm->SetTime(time);
  anm->Play();
}

bool SmAnmEnded(kxUiAnm* anm) { return anm == nullptr || anm->IsFinished() != 0; }

// The online check is in a round: the sub-menu waits for it.
bool SmOnlineCheckBusy() {
  const kxNetOnlineCheck* check = kxFramework::Get().onlineCheck;
  return check != nullptr && check->IsThreadStarted() && !check->IsFinished();
}

bool SmIsTransitionClosed(const kxUiTransition* t) { return t == nullptr || t->GetPhase() == kxUiTransition::kClosed; }

// A character the player may select.
bool SmIsCharaSelectable(int32_t charaId) {
  zokxVector<kxSelectableChara> rows;
  GetSelectableCharacters(&rows);
  for (const kxSelectableChara& row : rows)
    if (row.charaId == charaId) return true;
  return false;
}

}  // namespace

kxUiSelectMatch::kxUiSelectMatch() {
  entries_ = {kEntryPlayer, kEntryRanked, kEntryRanking};
  const kxOnlineMissionManager* missions = kxOnlineMissionManager::Get();
  if (missions != nullptr && !missions->GetActiveMissions().empty()) entries_.push_back(kEntryMission);
  subEntries_[kEntryPlayer] = {kSubQuick, kSubSearch, kSubCreate};
  subEntries_[kEntryRanked] = {kSubQuick, kSubSearch, kSubCreate, kSubPreset};
  SetInputEnabled(0);
  phase_ = kPhaseTop;
  phaseStep_ = 0;
}

kxUiSelectMatch::~kxUiSelectMatch() {
  back_ = 1;
  ReleaseAll();
}

const std::vector<int32_t>& kxUiSelectMatch::GetSubEntries(int32_t entry) const {
  static const std::vector<int32_t> kNone;
  return entry >= 0 && entry < kEntryValues ? subEntries_[entry] : kNone;
}

int32_t kxUiSelectMatch::GetEntryUnderCursor() const {
  return cursor_ >= 0 && cursor_ < static_cast<int32_t>(entries_.size()) ? entries_[static_cast<size_t>(cursor_)] : -1;
}

int32_t kxUiSelectMatch::GetSubCursor(int32_t entry) const {
  return entry >= 0 && entry < kEntryValues ? subCursor_[entry] : 0;
}

int32_t kxUiSelectMatch::GetSubValue() const {
  const int32_t entry = chosenEntry_ >= 0 ? chosenEntry_ : GetEntryUnderCursor();
  if (entry < 0 || entry >= kEntryValues) return -1;
  const std::vector<int32_t>& list = subEntries_[entry];
  const int32_t row = subCursor_[entry];
  return row >= 0 && row < static_cast<int32_t>(list.size()) ? list[static_cast<size_t>(row)] : -1;
}

kxUiSelectWindowApp* kxUiSelectMatch::GetSubWindow(int32_t entry) const {
  return entry >= 0 && entry < kEntryValues ? subWindows_[entry] : nullptr;
}

kxUiAnm* kxUiSelectMatch::GetAnm(int32_t part) const { return static_cast<kxUiAnm*>(GetPart(part)); }

// ---- life

void kxUiSelectMatch::CreateChildren() {
  PushHeap();
  for (const int32_t entry : {kEntryPlayer, kEntryRanked}) {
    if (subWindows_[entry] != nullptr) continue;
    kxUiSelectWindowApp* window = kxNew<kxUiSelectWindowApp>();
    if (window == nullptr) continue;
    window->CreateDefault();
    kxUiSelectListAppRowSource rows[4];
    const std::vector<int32_t>& list = subEntries_[entry];
    // The rows in the table's order: quick, search, create, preset.
    const int32_t order[4] = {kSubQuick, kSubSearch, kSubCreate, kSubPreset};
    int32_t count = 0;
    for (const int32_t value : order)
      if (std::find(list.begin(), list.end(), value) != list.end())
        rows[count++] = {kSubRows[value].text, nullptr, value};
    window->SetRows(rows, count, 1, 1);
    // The screen moves the cursor and reads decide and cancel itself; the
    // window keeps only its pointer.
    window->SetInputEnabled(0);
    window->SetPointerInputEnabled(1);
    window->DisableCancel();
    window->autoClose = 0;
    AddChild(window);
    subWindows_[entry] = window;
  }
  if (presetWindow_ == nullptr) presetWindow_ = kxOnlinePresetWindowCreate();
  PopHeap();
}

void kxUiSelectMatch::ResetState() {
  kxOnlineDuelReset();
  back_ = joinInvitation_ = pendingRequestJoin_ = 0;
  presetSetting_ = 0;
  chosenEntry_ = chosenSub_ = -1;
  kxUiVsOnlineBase::ResetState();
  CreateParts(kSelectMatchParts, kPartCount, nullptr, 0, nullptr);
  for (int32_t i = 0; i < kPartCount; ++i)
    if (kxUiObject* part = GetPart(i)) part->SetVisible(0);
  CreateChildren();
  const int32_t entryCount = static_cast<int32_t>(entries_.size());
  auto rowOf = [this](int32_t entry, int32_t value) {
    const std::vector<int32_t>& list = subEntries_[entry];
    const auto at = std::find(list.begin(), list.end(), value);
    return at != list.end() ? static_cast<int32_t>(at - list.begin()) : 0;
  };
  auto positionOf = [this](int32_t entry) {
    const auto at = std::find(entries_.begin(), entries_.end(), entry);
    return at != entries_.end() ? static_cast<int32_t>(at - entries_.begin()) : 0;
  };
  switch (restoreCode_) {
    case 1:
      cursor_ = 0;
      for (int32_t& sub : subCursor_) sub = 0;
      break;
    case 2:
    case 5:
      cursor_ = positionOf(restoreCode_ == 2 ? kEntryPlayer : kEntryRanked);
      for (int32_t& sub : subCursor_) sub = 0;
      break;
    case 3:
    case 6:
      cursor_ = positionOf(kEntryPlayer);
      subCursor_[kEntryPlayer] = rowOf(kEntryPlayer, kSubSearch);
      break;
    case 4:
    case 7:
      cursor_ = positionOf(kEntryPlayer);
      subCursor_[kEntryPlayer] = rowOf(kEntryPlayer, kSubCreate);
      break;
    default: break;
  }
  restoreCode_ = 0;
  if (cursor_ >= entryCount) cursor_ = 0;
  if (kxNetManager* net = SmNet()) net->flowFlag0 = 0;
  if (kxUiNetBattleManager* menu = SmMenu()) menu->messageWindow = 1;
}

void kxUiSelectMatch::ReleaseChildren() {
  ReleaseMissionScreen();
  if (tutorial_ != nullptr)
    if (kxUiCmnMenu* common = kxCmnMenuManager::CurrentMenu()) common->SetTutorialKeyHelp(0);
  DeleteOwnChild(tutorial_);
  DeleteOwnChild(prompt_);
  PushHeap();
  kxOnlinePresetWindowDelete(presetWindow_);
  presetWindow_ = nullptr;
  PopHeap();
}

void kxUiSelectMatch::ReleaseAll() {
  ReleaseChildren();
  if (back_ != 0) {
    // The sub windows are children: they go with the elements.
    for (kxUiSelectWindowApp*& window : subWindows_) window = nullptr;
    kxUiVsOnlineBase::ReleaseAll();
  } else {
    ready = 0;
  }
}

void kxUiSelectMatch::RequestOpenClose(int32_t kind) {
  if (kind == kRequestOpen) {
    SetState(kCmnOpenStart);
  } else {
    kxUiVsOnlineBase::RequestOpenClose(kind);
  }
}

void kxUiSelectMatch::Enter(int32_t value) { skipIntro_ = value != 0 ? 1 : 0; }

// ---- hand-over

bool kxUiSelectMatch::IsWaiting() const {
  const kxNetManager* net = SmNet();
  return net != nullptr && net->waitMode != 0;
}

int32_t kxUiSelectMatch::GetExitValue() {
  if (back_ != 0) return 0;
  if (joinInvitation_ != 0) return kExitInvitation;
  if (pendingRequestJoin_ != 0) return kExitPendingRequest;
  const kxNetManager* net = SmNet();
  if (net != nullptr && net->waitMode != 0 && net->flowFlag3 != 0)
    return net->pendingDuelMode == kDuelPlayerMatch ? kPlayerMatchBit | kCreateBit : kRankedMatchBit | kCreateBit;
  const int32_t entry = chosenEntry_;
  if (entry == kEntryPlayer || entry == kEntryRanked) {
    const int32_t kind = entry == kEntryPlayer ? kPlayerMatchBit : kRankedMatchBit;
    switch (chosenSub_) {
      case kSubQuick: return kind | kQuickBit;
      case kSubCreate: return kind | kCreateBit;
      case kSubSearch: return kind | kSearchBit;
      default: return 0;
    }
  }
  if (entry == kEntryRanking || entry == kEntryMission) return 1;
  return 0;
}

int32_t kxUiSelectMatch::GetNextScreen() {
  if (state != kCmnClosed) return kVsOnlineNoRequest;
  if (back_ != 0) return kVsOnlineLeave;
  if (joinInvitation_ != 0 || pendingRequestJoin_ != 0) return kVsOnlineSelectSession;
  if (presetSetting_ != 0) {
    kxOnlineDuelSetMode(kDuelPresetSetting);
    kxOnlineDuelSetCpuFlag(1, 1);
    return kVsOnlineTraining;
  }
  kxNetManager* net = SmNet();
  if (net != nullptr && net->session != nullptr && net->flowFlag4 != 0 && net->waitMode == 2) {
    if (kxUiNetBattleManager* menu = SmMenu()) menu->InstallSessionListeners();
    kxOnlineDuelSetMode(net->pendingDuelMode);
    return kVsOnlineLobby;
  }
  if (net != nullptr && net->waitMode != 0) return kVsOnlineSearchCondition;
  if (chosenEntry_ == kEntryPlayer || chosenEntry_ == kEntryRanked) {
    if (chosenSub_ == kSubQuick) return kVsOnlineSelectSession;
    if (chosenSub_ == kSubCreate || chosenSub_ == kSubSearch) return kVsOnlineSearchCondition;
  }
  if (chosenEntry_ == kEntryRanking) return kVsOnlineRanking;
  return kVsOnlineNoRequest;
}

// ---- menu

void kxUiSelectMatch::ShowMenu(int32_t on) {
  for (int32_t i = 0; i < kBarCount; ++i) {
    const int32_t shown = on != 0 && i < static_cast<int32_t>(entries_.size()) ? 1 : 0;
    if (kxUiObject* bar = GetPart(kPartFirstBar + i)) bar->SetVisible(shown);
  }
  for (int32_t i = 0; i < kBarCount; ++i)
    if (kxUiObject* label = GetPart(kPartFirstLabel + i)) label->SetVisible(0);
  // The bars' flashes and effects go with their bars (each draws on its
  // own, hidden bar or not); RefreshMenu lights the cursor's again.
  if (on == 0)
    for (int32_t i = 0; i < kBarCount; ++i)
      for (const int32_t part : {kPartFirstDecision + i, kPartFirstEffect + i})
        if (kxUiObject* element = GetPart(part)) element->SetVisible(0);
  if (on != 0) {
    // Bar i shows the label of the entry at display position i.
    for (size_t i = 0; i < entries_.size() && i < static_cast<size_t>(kBarCount); ++i) {
      const int32_t entry = entries_[i];
      const int32_t label = entry == kEntryPlayer ? 0 : entry - 1;
      kxUiAnm* anm = GetAnm(kPartFirstLabel + label);
      kxUiAnm* bar = GetAnm(kPartFirstBar + static_cast<int32_t>(i));
      if (anm == nullptr) continue;
      if (bar != nullptr) anm->AttachTo(bar, "dmy_bar_txt", "matrix", 0);
      anm->SetVisible(1);
    }
  }
  UpdateNewMark();
}

void kxUiSelectMatch::UpdateNewMark() {
  kxUiObject* mark = GetPart(kPartNewMark);
  if (mark == nullptr) return;
  if (entries_.size() == static_cast<size_t>(kBarCount))
    if (kxOnlineMissionManager* missions = kxOnlineMissionManager::Get()) missions->UpdateCampaign();
  kxOnlineMissionManager* missions = kxOnlineMissionManager::Get();
  mark->SetVisible(entries_.size() == static_cast<size_t>(kBarCount) && missions != nullptr && missions->HasNew(1) ? 1
                                                                                                                   : 0);
}

void kxUiSelectMatch::RefreshMenu(int32_t suppressTip) {
  // The bar under the cursor shows its highlighted frame and its effect.
  for (int32_t i = 0; i < kBarCount; ++i) {
    const bool current = i == cursor_;
    if (kxUiAnm* bar = GetAnm(kPartFirstBar + i)) {
      bar->SetTime(current ? 100 : 0);
      bar->Hold();
    }
    if (kxUiAnm* effect = GetAnm(kPartFirstEffect + i)) effect->SetVisible(current ? 1 : 0);
  }
  const int32_t entry = GetEntryUnderCursor();
  if (entry == kEntryPlayer) {
    SmHelp("networkmode_017");
    if (suppressTip == 0) SmTip(movedAway_ == 0 ? kTipPlayerFirst : kTipPlayer);
    return;
  }
  movedAway_ = 1;
  switch (entry) {
    case kEntryRanked:
      SmHelp("networkmode_020");
      if (suppressTip == 0) SmTip(kTipRanked);
      break;
    case kEntryRanking:
      SmHelp("networkmode_021");
      if (suppressTip == 0) SmTip(kTipRanking);
      break;
    case kEntryMission:
      if (SmSharedValue(kMissionShared) != 0) break;
      SmHelp("online_mission_sys_013");
      if (suppressTip == 0) SmTip(kTipMission);
      break;
    default: break;
  }
}

void kxUiSelectMatch::OpenTopKeys() {
  kxUiNetBattleManager* menu = SmMenu();
  if (menu == nullptr) return;
  if (menu->GetKeyHelp() != nullptr) menu->GetKeyHelp()->SetEnable(1);
  menu->ShowKeys({0, 3, 6, 15});
  menu->OpenKeyHelp();
  menu->OpenGuideLine();
}

void kxUiSelectMatch::JoinInvitation(int32_t pendingRequest) {
  kxOnlineDuelSetMode(kDuelPlayerMatch);
  if (kxNetManager* net = SmNet()) net->pendingDuelMode = kDuelPlayerMatch;
  if (pendingRequest != 0) {
    pendingRequestJoin_ = 1;
  } else {
    joinInvitation_ = 1;
  }
  SetState(kCmnClosing);
  closeStep_ = 0;
}

void kxUiSelectMatch::MoveCursor(int32_t* cursor, int32_t count, uint32_t repeat, uint32_t pressed) {
  if (count <= 1) return;
  if ((repeat & kPadUp) != 0) {
    if (*cursor > 0) {
      --*cursor;
    } else if ((pressed & kPadUp) != 0) {
      *cursor = count - 1;
    } else {
      return;
    }
    SmSound(0);
  } else if ((repeat & kPadDown) != 0) {
    if (*cursor < count - 1) {
      ++*cursor;
    } else if ((pressed & kPadDown) != 0) {
      *cursor = 0;
    } else {
      return;
    }
    SmSound(0);
  }
}

bool kxUiSelectMatch::HasUsablePreset(int32_t* promptKind) const {
  const kxOnlinePresetSummary preset = kxOnlineReadPreset();
  if (preset.mainId <= 0) {
    *promptKind = 0;
    return false;
  }
  const bool usable =
      SmIsCharaSelectable(preset.mainId) && (preset.secondId <= 0 || SmIsCharaSelectable(preset.secondId));
  *promptKind = 1;
  return usable;
}

// ---- open and close

void kxUiSelectMatch::OnOpenStart() {
  SetState(kCmnOpening);
  for (const int32_t part : {kPartBgIn, kPartTitle, kPartTitleLine, kPartCard})
    if (kxUiAnm* anm = GetAnm(part)) {
      anm->SetVisible(1);
      anm->SetTime(0);
      anm->Hold();
    }
  if (SmSharedValue(kMissionShared) != 0) {
    cursor_ = std::min(3, static_cast<int32_t>(entries_.size()) - 1);
    skipIntro_ = 1;
  }
  const kxUiNetBattleManager* menu = SmMenu();
  if (!(skipIntro_ != 0 && menu != nullptr && menu->IsGuideBusy())) RefreshMenu(SmTutorialSeen() ? 0 : 1);
  for (int32_t i = 0; i < kBarCount; ++i)
    if (kxUiAnm* effect = GetAnm(kPartFirstEffect + i)) {
      SmPlayFrom(effect, 0, 1.0f);
      effect->SetVisible(0);
    }
  if (skipIntro_ == 0)
    if (kxUiFade* fade = kxFramework::Get().fade) fade->FadeIn(kFadeTime);
}

void kxUiSelectMatch::OnOpening() {
  const kxUiFade* fade = kxFramework::Get().fade;
  if (skipIntro_ == 0 && fade != nullptr && !fade->IsDone()) return;
  SetPhase(kPhaseIntro);
  SetState(kCmnOpen);
}

void kxUiSelectMatch::SetPhase(int32_t phase) {
  phase_ = phase;
  phaseStep_ = 0;
}

void kxUiSelectMatch::OnOpen() {
  kxUiVsOnlineBase::OnOpen();
  switch (phase_) {
    case kPhaseIntro: IntroPhase(); break;
    case kPhaseTutorial: TutorialPhase(); break;
    case kPhaseTop: TopPhase(); break;
    case kPhaseSub: SubPhase(); break;
    case kPhaseMission: MissionPhase(); break;
    case kPhasePrompt: PromptPhase(); break;
    default: break;
  }
}

void kxUiSelectMatch::IntroPhase() {
  kxPendingRequest& request = kxGetPendingRequest();
  switch (phaseStep_) {
    case 0: {
      if (kxNetworkWrapper::IsInvitePending() != 0) {
        JoinInvitation(0);
        return;
      }
      if (request.state != 0 && request.request == 3) {
        kxResetPendingRequest(request);
        JoinInvitation(1);
        return;
      }
      if (IsWaiting()) {
        SetState(kCmnClosing);
        closeStep_ = 0;
        return;
      }
      SmPlayFrom(GetAnm(kPartBarsIn), 0, 1.0f);
      for (int32_t i = 0; i < kBarCount; ++i)
        if (kxUiAnm* bar = GetAnm(kPartFirstBar + i)) {
          static constexpr const char* kNodes[kBarCount] = {"dmy_online_top_bar00", "dmy_online_top_bar01",
                                                            "dmy_online_top_bar02", "dmy_online_top_bar03"};
          bar->AttachTo(GetAnm(kPartBarsIn), kNodes[i], "matrix", 0);
        }
      ShowMenu(1);
      SmPlayFrom(GetAnm(kPartCard), 0, 1.0f);
      const kxUiNetBattleManager* menu = SmMenu();
      const int32_t suppress = SmTutorialSeen() ? 0 : 1;
      if (skipIntro_ == 0 || menu == nullptr || !menu->IsGuideBusy()) RefreshMenu(suppress);
      SmPlayFrom(GetAnm(kPartBgIn), 0, 1.0f);
      phaseStep_ = 1;
      return;
    }
    case 1: {
      kxUiAnm* in = GetAnm(kPartBgIn);
      if (in != nullptr && in->IsFinished() == 0) return;
      if (in != nullptr) in->SetVisible(0);
      SmPlayFrom(GetAnm(kPartBgLoop), 0, 1.0f);
      phaseStep_ = 2;
      return;
    }
    default:
      if (SmSharedValue(kMissionShared) != 0 && entries_.size() == static_cast<size_t>(kBarCount)) {
        SetPhase(kPhaseMission);
      } else if (request.state != 0 && request.request == 1) {
        cursor_ = request.values[0] == 1 ? 0 : 1;
        RefreshMenu(0);
        kxResetPendingRequest(request);
        chosenEntry_ = GetEntryUnderCursor();
        SetPhase(kPhaseSub);
      } else {
        SetPhase(kPhaseTutorial);
      }
      return;
  }
}

void kxUiSelectMatch::TutorialPhase() {
  switch (phaseStep_) {
    case 0:
      if (kxNetworkWrapper::IsInvitePending() != 0) {
        JoinInvitation(0);
        return;
      }
      phaseStep_ = SmTutorialSeen() ? 3 : 1;
      return;
    case 1: {
      if (SmSharedValue(kTutorialShared) != 0) {
        // The common menu stays hidden here: the window's key-help bar is
        // the common menu's, run for the window alone.
        if (kxUiCmnMenu* common = kxCmnMenuManager::CurrentMenu()) common->SetTutorialKeyHelp(1);
        PushHeap();
        tutorial_ = kxNew<kxUiTutorial>();
        PopHeap();
        if (tutorial_ != nullptr) {
          AddChild(tutorial_);
          tutorial_->Reset();
          tutorial_->LoadTutorial("ONLINE");
          tutorial_->SetOffset(-30);
        }
        if (kxUiNetBattleManager* menu = SmMenu())
          if (menu->GetKeyHelp() != nullptr) menu->GetKeyHelp()->SetEnable(0);
        SmSetShared(kTutorialShared, 0);
      }
      phaseStep_ = 2;
      return;
    }
    case 2: {
      if (tutorial_ != nullptr && !tutorial_->IsClosed()) return;
      DeleteOwnChild(tutorial_);
      if (kxUiCmnMenu* common = kxCmnMenuManager::CurrentMenu()) common->SetTutorialKeyHelp(0);
      if (kxSaveData* save = GetSaveData()) {
        if (!IsTutorialShown(save->tutorial.shown, kTutorialFlag)) SmTip(kTipAfterTutorial);
        SetTutorialShown(save->tutorial.shown, kTutorialFlag, 1);
      }
      phaseStep_ = 3;
      return;
    }
    default:
      OpenTopKeys();
      SetPhase(kPhaseTop);
      return;
  }
}

void kxUiSelectMatch::TopPhase() {
  if (phaseStep_ == 0) {
    const uint32_t pressed = SmPressed();
    const uint32_t repeat = SmRepeat();
    if (kxNetworkWrapper::IsInvitePending() != 0) {
      JoinInvitation(0);
      return;
    }
    if ((pressed & SmCancelMask()) != 0) {
      SmSound(2);
      back_ = 1;
      SetState(kCmnClosing);
      closeStep_ = 0;
      return;
    }
    bool decide = (pressed & SmDecideMask()) != 0;
    if (!decide && (pressed & kPadTutorial) != 0) {
      SetPhase(kPhaseTutorial);
      phaseStep_ = 1;
      SmSetShared(kTutorialShared, 1);
      if (kxUiNetBattleManager* menu = SmMenu()) menu->CloseGuideLine();
      return;
    }
    const int32_t count = static_cast<int32_t>(entries_.size());
    const int32_t before = cursor_;
    if (!decide) {
      MoveCursor(&cursor_, count, repeat, pressed);
      if ((repeat & (kPadUp | kPadDown)) == 0 && (pressed & kPadFriends) != 0) {
        SmSound(28);
        kxNetworkWrapper::OpenFriendsOverlay();
      }
      if (const kxScreenInputManager* pointer = kxFramework::Get().screenInput) {
        const int32_t hit = pointer->HitTestArea(kPointerLayout, kPointerArea);
        if (hit >= 0 && hit < count && pointer->IsActive() != 0) {
          if (hit != cursor_) {
            cursor_ = hit;
            SmSound(0);
          }
          if (pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0) decide = true;
        }
      }
    }
    if (cursor_ != before) RefreshMenu(0);
    if (decide) {
      SmSound(1);
      phaseStep_ = 100;
    }
    return;
  }
  if (phaseStep_ == 100) {
    const int32_t bar = std::clamp(cursor_, 0, kBarCount - 1);
    if (kxUiAnm* flash = GetAnm(kPartFirstDecision + bar)) SmPlayFrom(flash, 0, 1.0f);
    SmTip(kTipDecided);
    phaseStep_ = 101;
    return;
  }
  if (phaseStep_ == 101) {
    if (!SmAnmEnded(GetAnm(kPartFirstDecision + std::clamp(cursor_, 0, kBarCount - 1)))) return;
    phaseStep_ = 102;
    return;
  }
  // Step 102: the chosen entry.
  const int32_t entry = GetEntryUnderCursor();
  if (kxUiAnm* flash = GetAnm(kPartFirstDecision + std::clamp(cursor_, 0, kBarCount - 1))) flash->SetVisible(0);
  phaseStep_ = 0;
  switch (entry) {
    case kEntryPlayer:
      chosenEntry_ = entry;
      SetPhase(kPhaseSub);
      break;
    case kEntryRanked:
      chosenEntry_ = entry;
      SetPhase(HasUsablePreset(&promptKind_) ? kPhaseSub : kPhasePrompt);
      break;
    case kEntryRanking:
      chosenEntry_ = entry;
      SetState(kCmnClosing);
      closeStep_ = 0;
      break;
    case kEntryMission:
      chosenEntry_ = entry;
      SetPhase(kPhaseMission);
      break;
    default: break;
  }
}

void kxUiSelectMatch::ShowSubHelp(int32_t entry) {
  kxUiSelectWindowApp* window = GetSubWindow(entry);
  // Through the cursor, so that its window follows: set alone, the rows
  // above it were no longer shown.
  if (window != nullptr && window->GetList() != nullptr) window->GetList()->SetIndex(subCursor_[entry]);
  const int32_t value = GetSubValue();
  if (value >= 0 && value < 4) SmHelp(kSubRows[value].help);
}

void kxUiSelectMatch::StartQuickMatch(int32_t entry) {
  kxOnlineMatchCondition quick;
  quick.rankMode = entry == kEntryPlayer ? -1 : 0;
  quick.roundChoice = -1;
  quick.timeChoice = -1;
  quick.reserved = 0;
  quick.extraChoice = -1;
  quick.areaChoice = 0;
  quick.hostChoice = 0;
  quick.password = -1;
  quick.settingOffChoice = 0;
  kxOnlineMatchCondition* record = kxOnlineDuelConditions();
  if (record != nullptr) *record = quick;
  kxNetworkWrapper::StartSearch(entry == kEntryPlayer ? 0 : 1, record != nullptr ? record : &quick, 1);
}

void kxUiSelectMatch::SubPhase() {
  const int32_t entry = chosenEntry_;
  kxUiSelectWindowApp* window = GetSubWindow(entry);
  kxUiNetBattleManager* menu = SmMenu();
  if (SmOnlineCheckBusy()) return;
  const int32_t count = static_cast<int32_t>(GetSubEntries(entry).size());
  switch (phaseStep_) {
    case 0:
      if (window != nullptr) {
        if (kxUiSelectListApp* list = window->GetList()) list->decided = kxUiSelectListApp::kNothing;
        window->kxUiTransition::Open();
      }
      if (menu != nullptr) menu->ShowKeys({0, 3});
      ShowSubHelp(entry);
      phaseStep_ = 1;
      return;
    case 1:
      if (window == nullptr || window->GetPhase() == kxUiTransition::kOpened) phaseStep_ = 2;
      return;
    case 2: {
      const uint32_t pressed = SmPressed();
      const uint32_t repeat = SmRepeat();
      if ((pressed & SmCancelMask()) != 0) {
        SmSound(2);
        phaseStep_ = 200;
        return;
      }
      // A click on a row decides it (the list played the sound).
      kxUiSelectListApp* list = window != nullptr ? window->GetList() : nullptr;
      const bool clicked = list != nullptr && list->decided >= 0 && list->decided < count;
      if (clicked || (pressed & SmDecideMask()) != 0) {
        if (clicked) {
          subCursor_[entry] = list->decided;
        } else {
          SmSound(1);
        }
        if (window != nullptr) window->kxUiTransition::Close();
        chosenSub_ = GetSubValue();
        phaseStep_ = chosenSub_ == kSubPreset ? 500 : 100;
        return;
      }
      const int32_t before = subCursor_[entry];
      MoveCursor(&subCursor_[entry], count, repeat, pressed);
      // The pointer moved the window's cursor row: the sub-cursor follows.
      const kxScreenInputManager* pointer = kxFramework::Get().screenInput;
      if (subCursor_[entry] == before && list != nullptr && pointer != nullptr && pointer->IsActive() != 0 &&
          list->cursor != before && list->cursor >= 0 && list->cursor < count)
        subCursor_[entry] = list->cursor;
      if (subCursor_[entry] != before) ShowSubHelp(entry);
      return;
    }
    case 100:
      if (!SmIsTransitionClosed(window)) return;
      phaseStep_ = 101;
      return;
    case 101: {
      const int32_t mode = entry == kEntryPlayer ? kDuelPlayerMatch : kDuelRankedMatch;
      kxOnlineDuelSetMode(mode);
      if (kxNetManager* net = SmNet()) net->pendingDuelMode = mode;
      if (chosenSub_ == kSubQuick) StartQuickMatch(entry);
      SetState(kCmnClosing);
      closeStep_ = 0;
      phaseStep_ = 0;
      return;
    }
    case 200:
      if (window != nullptr) window->kxUiTransition::Close();
      phaseStep_ = 201;
      return;
    case 201:
      if (!SmIsTransitionClosed(window)) return;
      OpenTopKeys();
      RefreshMenu(0);
      phaseStep_ = 202;
      return;
    case 202:
      chosenEntry_ = chosenSub_ = -1;
      SetPhase(kPhaseTop);
      return;
    case 500:
      kxOnlinePresetWindowOpen(presetWindow_);
      if (menu != nullptr && menu->GetKeyHelp() != nullptr) menu->GetKeyHelp()->SetEnable(0);
      SmHelp("stage_sel_rank_preset_05");
      phaseStep_ = 501;
      return;
    case 501:
      if (!kxOnlinePresetWindowClosed(presetWindow_)) return;
      if (kxOnlinePresetWindowAccepted(presetWindow_)) {
        presetSetting_ = 1;
        SetState(kCmnClosing);
        closeStep_ = 0;
        return;
      }
      if (menu != nullptr && menu->GetKeyHelp() != nullptr) menu->GetKeyHelp()->SetEnable(1);
      SmHelp("networkmode_020");
      chosenSub_ = -1;
      phaseStep_ = 0;
      return;
    default: return;
  }
}

void kxUiSelectMatch::MissionPhase() {
  switch (phaseStep_) {
    case 0:
      ShowMenu(0);
      if (kxUiAnm* title = GetAnm(kPartMissionTitle)) title->SetVisible(1);
      if (kxUiAnm* out = GetAnm(kPartBarsOut)) SmPlayFrom(out, out->GetEndTime(), -1.0f);
      if (kxUiNetBattleManager* menu = SmMenu()) menu->CloseGuideLine();
      phaseStep_ = 1;
      return;
    case 1:
      if (!SmAnmEnded(GetAnm(kPartBarsOut))) return;
      if (SmSharedValue(kMissionShared) != 0) {
        SmSetShared(kMissionShared, 0);
        if (kxUiFade* fade = kxFramework::Get().fade) fade->FadeIn(kFadeTime);
      }
      // The menu's elements go with the bars: the card frame would stand
      // over the mission screen's backdrop beside its cards.
      if (kxUiObject* card = GetPart(kPartCard)) card->SetVisible(0);
      PushHeap();
      missionScreen_ = kxNew<VSOnline::kxUiOnlineMission>();
      PopHeap();
      if (missionScreen_ != nullptr) {
        AddChild(missionScreen_);
        missionScreen_->ResetState();
        missionScreen_->RequestOpenClose(kRequestOpen);
      }
      phaseStep_ = 2;
      return;
    default:
      if (missionScreen_ != nullptr && missionScreen_->GetNextScreen() == kVsOnlineNoRequest) return;
      ReleaseMissionScreen();
      if (kxUiAnm* title = GetAnm(kPartMissionTitle)) title->SetVisible(0);
      if (kxUiObject* card = GetPart(kPartCard)) card->SetVisible(1);
      ShowMenu(1);
      OpenTopKeys();
      cursor_ = std::min(3, static_cast<int32_t>(entries_.size()) - 1);
      skipIntro_ = 1;
      chosenEntry_ = -1;
      SetPhase(kPhaseTop);
      RefreshMenu(SmTutorialSeen() ? 0 : 1);
      return;
  }
}

void kxUiSelectMatch::ReleaseMissionScreen() { DeleteOwnChild(missionScreen_); }

void kxUiSelectMatch::PromptPhase() {
  kxUiNetBattleManager* menu = SmMenu();
  if (phaseStep_ == 0) {
    PushHeap();
    if (prompt_ == nullptr) {
      prompt_ = kxNew<kxUiWindowApp>();
      if (prompt_ != nullptr) {
        prompt_->CreateDefault();
        AddChild(prompt_);
      }
    }
    PopHeap();
    if (prompt_ != nullptr) {
      prompt_->SetMessageById(promptKind_ == 0 ? "stage_sel_rank_preset_07" : "stage_sel_rank_preset_17", 1);
      prompt_->kxUiTransition::Open();
    }
    if (menu != nullptr) {
      menu->CloseGuideLine();
      menu->ShowKeys({4});
    }
    phaseStep_ = 1;
    return;
  }
  if (prompt_ != nullptr && prompt_->GetPhase() == kxUiTransition::kOpened && (SmPressed() & SmDecideMask()) != 0) {
    SmSound(1);
    prompt_->kxUiTransition::Close();
    return;
  }
  if (!SmIsTransitionClosed(prompt_)) return;
  phaseStep_ = 0;
  presetSetting_ = 1;
  SetState(kCmnClosing);
  closeStep_ = 0;
}

void kxUiSelectMatch::OnClosed() {
  kxUiNetBattleManager* menu = SmMenu();
  switch (closeStep_) {
    case 0: {
      if (IsWaiting()) {
        closeStep_ = 2;
        return;
      }
      ShowMenu(0);
      for (const int32_t part : {kPartTitle, kPartTitleLine, kPartNewMark, kPartCard, kPartBgLoop})
        if (kxUiObject* element = GetPart(part)) element->SetVisible(0);
      if (kxUiAnm* out = GetAnm(kPartBarsOut)) SmPlayFrom(out, 0, 1.0f);
      SmPlayFrom(GetAnm(kPartBgOut), 0, 1.0f);
      if (back_ != 0) SmTip(kTipLeave);
      if (menu != nullptr) {
        menu->CloseKeyHelp();
        menu->CloseGuideLine();
      }
      closeStep_ = 1;
      return;
    }
    case 1: {
      if (!SmAnmEnded(GetAnm(kPartBarsOut))) return;
      if (back_ != 0 && menu != nullptr && menu->IsGuideBusy()) {
        if ((SmPressed() & (SmDecideMask() | SmCancelMask() | kPadTutorial)) != 0) menu->StopGuideTip();
        return;
      }
      if (back_ != 0)
        if (kxUiFade* fade = kxFramework::Get().fade) fade->FadeOut(kFadeTime);
      closeStep_ = 2;
      return;
    }
    default: {
      if (back_ != 0) {
        const kxUiFade* fade = kxFramework::Get().fade;
        if (fade != nullptr && !fade->IsDone()) return;
      }
      if (menu != nullptr && (chosenEntry_ == kEntryPlayer || chosenEntry_ == kEntryRanked)) {
        if (chosenSub_ == kSubCreate) menu->SetRequestMode(kxUiNetBattleManager::kRequestCreate);
        if (chosenSub_ == kSubSearch) menu->SetRequestMode(kxUiNetBattleManager::kRequestSearch);
      }
      for (const int32_t part : {kPartBgOut, kPartBarsOut, kPartBarsIn})
        if (kxUiObject* element = GetPart(part)) element->SetVisible(0);
      closeStep_ = 0;
      SetState(kCmnClosed);
      return;
    }
  }
}

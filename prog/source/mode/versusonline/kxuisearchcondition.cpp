#include "mode/versusonline/kxuisearchcondition.h"

#include <algorithm>
#include <cstring>

#include "kxframework.h"
#include "memory/zokxmemory.h"
#include "model/zokxtransformnode.h"
#include "mode/versusonline/kxonlineduelaccess.h"
#include "mode/versusonline/kxonlinematchcondition.h"
#include "mode/versusonline/kxonlinepresetaccess.h"
#include "mode/versusonline/kxonlineruletables.h"
#include "mode/versusonline/kxuinetbattlemanager.h"
#include "mode/versusonline/kxuipasswordsettingwindow.h"
#include "network/kxnetmanager.h"
#include "network/kxnetonlinecheck.h"
#include "network/kxnetworkwrapper.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "ui/kxuianm.h"
#include "ui/kxuitransition.h"
#include "zokxsystem.h"

namespace {

#define QEL_SCOND_PART(file, node, attach, parent) \
  { file, node, attach, kxUiPartDesc::kAnm, parent, 0, 1, 0, kxUiPartDesc::kKeepTime }
constexpr const char* kScFile = kxUiSearchCondition::kFile;
constexpr const char* kScText = kxUiSearchCondition::kTextFile;
constexpr const char* kScCmn = "data/ui/cmn/cmn.tgbin";
constexpr const char* kScMenu = "data/ui/cmn/cmn_menu.tgbin";
constexpr const char* kScLine[kxUiSearchCondition::kLineCount] = {"dmy_setting00_line00", "dmy_setting00_line01",
                                                                  "dmy_setting00_line02", "dmy_setting00_line03",
                                                                  "dmy_setting00_line04"};
const kxUiPartDesc kSearchConditionParts[kxUiSearchCondition::kPartCount] = {
    QEL_SCOND_PART(kScFile, "online_setting_window00_in", nullptr, kxUiPartDesc::kNoParent),
    QEL_SCOND_PART(kScMenu, "cmn_menu_cursor00", "dmy_setting00_window", 0),
    QEL_SCOND_PART(kScFile, "dmy_online_setting00_txtlayout00", "dmy_setting00_line00", 0),
    QEL_SCOND_PART(kScFile, "dmy_online_setting00_txtlayout00", "dmy_setting00_line01", 0),
    QEL_SCOND_PART(kScFile, "dmy_online_setting00_txtlayout00", "dmy_setting00_line02", 0),
    QEL_SCOND_PART(kScFile, "dmy_online_setting00_txtlayout00", "dmy_setting00_line03", 0),
    QEL_SCOND_PART(kScFile, "dmy_online_setting00_txtlayout00", "dmy_setting00_line04", 0),
    QEL_SCOND_PART(kScFile, "dmy_online_setting00_txtlayout01", "dmy_setting00_line00", 0),
    QEL_SCOND_PART(kScFile, "dmy_online_setting00_txtlayout01", "dmy_setting00_line01", 0),
    QEL_SCOND_PART(kScFile, "dmy_online_setting00_txtlayout01", "dmy_setting00_line02", 0),
    QEL_SCOND_PART(kScFile, "dmy_online_setting00_txtlayout01", "dmy_setting00_line03", 0),
    QEL_SCOND_PART(kScFile, "dmy_online_setting00_txtlayout01", "dmy_setting00_line04", 0),
    // Each line's two choice arrows hang on the ends of that line's text
    // layout (parts 2-6), whose left node turns the left one round.
    QEL_SCOND_PART(kScCmn, "cmn_arrow00", "dmy_arrow_l", 2),
    QEL_SCOND_PART(kScCmn, "cmn_arrow00", "dmy_arrow_r", 2),
    QEL_SCOND_PART(kScCmn, "cmn_arrow00", "dmy_arrow_l", 3),
    QEL_SCOND_PART(kScCmn, "cmn_arrow00", "dmy_arrow_r", 3),
    QEL_SCOND_PART(kScCmn, "cmn_arrow00", "dmy_arrow_l", 4),
    QEL_SCOND_PART(kScCmn, "cmn_arrow00", "dmy_arrow_r", 4),
    QEL_SCOND_PART(kScCmn, "cmn_arrow00", "dmy_arrow_l", 5),
    QEL_SCOND_PART(kScCmn, "cmn_arrow00", "dmy_arrow_r", 5),
    QEL_SCOND_PART(kScCmn, "cmn_arrow00", "dmy_arrow_l", 6),
    QEL_SCOND_PART(kScCmn, "cmn_arrow00", "dmy_arrow_r", 6),
    QEL_SCOND_PART(kScMenu, "cmn_menu_cursor00", "dmy_setting00_line00", 0),
    QEL_SCOND_PART(kScMenu, "cmn_menu_cursor00", "dmy_setting00_line01", 0),
    QEL_SCOND_PART(kScMenu, "cmn_menu_cursor00", "dmy_setting00_line02", 0),
    QEL_SCOND_PART(kScMenu, "cmn_menu_cursor00", "dmy_setting00_line03", 0),
    QEL_SCOND_PART(kScMenu, "cmn_menu_cursor00", "dmy_setting00_line04", 0),
    QEL_SCOND_PART(kScMenu, "cmn_menu_cursor00", "dmy_txt_setting00_title", 0),
    QEL_SCOND_PART(kScFile, "dmy_online_lobby_bar00_in", nullptr, kxUiPartDesc::kNoParent),
    QEL_SCOND_PART(kScText, "online_txt_lobbybar", "dmy_online_lobby_bar00", 28),
};
#undef QEL_SCOND_PART

using ScKey = kxUiSearchCondition::Key;

kxUiNetBattleManager* ScMenu() { return kxUiNetBattleManager::Get(); }
kxNetManager* ScNet() { return kxNetManager::GetInstance(); }

void ScPlayFrom(kxUiAnm* anm, int32_t time, float speed) {
  if (anm == nullptr) return;
  anm->SetVisible(1);
  anm->SetSpeed(speed);
  anm->SetTime(time);
  anm->Play();
}

bool ScAnmEnded(kxUiAnm* anm) { return anm == nullptr || anm->IsFinished() != 0; }

bool ScClosed(const kxUiTransition* t) { return t == nullptr || t->GetPhase() == kxUiTransition::kClosed; }

bool ScOpenOrDecided(const kxUiSelectWindowApp* w) {
  if (w == nullptr) return true;
  return w->GetPhase() == kxUiTransition::kOpened ||
         (w->GetList() != nullptr && w->GetList()->decided != kxUiSelectListApp::kNothing);
}

int32_t ScDecided(const kxUiSelectWindowApp* w) {
  return w != nullptr && w->GetList() != nullptr ? w->GetList()->decided : kxUiSelectListApp::kCancelled;
}

void ScOpenOn(kxUiSelectWindowApp* w, int32_t row) {
  if (w == nullptr) return;
  if (kxUiSelectListApp* list = w->GetList()) list->cursor = row;
  w->kxUiTransition::Open();
}

void ScPlaceNodeY(zokxTransformNode* node, float y) {
  const zokxVector3 t = node->local.GetTranslation();
  node->local.SetTranslation(t.x, y, t.z);
  node->dirty = 1;
}

// The connection is lost: the list only stops taking input.
bool ScConnectionLost() {
  const kxNetOnlineCheck* check = kxFramework::Get().onlineCheck;
  return check != nullptr && check->IsOffline();
}

// A row of its key, title and choices {text id, value}.
kxUiSearchCondition::Row ScMakeRow(int32_t key, const char* title,
                                   std::initializer_list<std::pair<const char*, int32_t>> choices) {
  kxUiSearchCondition::Row row;
  row.key = key;
  row.item.label = title;
  row.item.description = nullptr;
  row.item.valueCount = 0;
  for (const auto& [text, value] : choices) row.item.values[row.item.valueCount++] = {text, value};
  return row;
}

kxUiSearchCondition::Row ScRoundsRow(bool withAny) {
  if (withAny)
    return ScMakeRow(
        ScKey::kKeyRounds, "networkmode_1103",
        {{"networkmode_1113", -1}, {"option_btlround_000", 0}, {"option_btlround_001", 1}, {"option_btlround_002", 2}});
  return ScMakeRow(ScKey::kKeyRounds, "networkmode_1103",
                   {{"option_btlround_000", 0}, {"option_btlround_001", 1}, {"option_btlround_002", 2}});
}

kxUiSearchCondition::Row ScTimeRow(bool withAny) {
  if (withAny)
    return ScMakeRow(ScKey::kKeyTime, "networkmode_1100",
                     {{"networkmode_1113", -1}, {"option_btltime_002", 1}, {"option_btltime_004", 2}});
  return ScMakeRow(ScKey::kKeyTime, "networkmode_1100", {{"option_btltime_002", 1}, {"option_btltime_004", 2}});
}

}  // namespace

kxUiSearchCondition::kxUiSearchCondition() { rows_.reserve(5); }

kxUiSearchCondition::~kxUiSearchCondition() { ReleaseAll(); }

// ---- rows

void kxUiSearchCondition::BuildRows() {
  rows_.clear();
  const bool create = conditionKind_ == 1;
  const bool player = matchType_ == 0;
  if (create && quickStart_ != 0) {
    // The quick entry applies its conditions at once.
  } else if (player && !create) {
    rows_ = {ScRoundsRow(true),
             ScTimeRow(true),
             ScMakeRow(kKeySettingOff, "networkmode_060", {{"networkmode_058", 0}, {"networkmode_059", 1}}),
             ScMakeRow(kKeyArea, "networkmode_430", {{"networkmode_168", -1}, {"networkmode_167", 0}}),
             ScMakeRow(kKeyPassword, "networkmode_172", {{"networkmode_1113", -1}, {"networkmode_173", 0}}),
             ScMakeRow(kKeyStart, "networkmode_1111", {})};
  } else if (player) {
    rows_ = {ScRoundsRow(false),
             ScTimeRow(false),
             ScMakeRow(kKeyHost, "networkmode_1107", {{"networkmode_057", 0}, {"networkmode_056", 1}}),
             ScMakeRow(kKeySettingOff, "networkmode_060", {{"networkmode_058", 0}, {"networkmode_059", 1}}),
             ScMakeRow(kKeyArea, "networkmode_430", {{"networkmode_168", -1}, {"networkmode_167", 0}}),
             ScMakeRow(kKeyPassword, "networkmode_172", {{"networkmode_1113", -1}, {"networkmode_173", 0}}),
             ScMakeRow(kKeyPractice, "practice_m000", {}),
             ScMakeRow(kKeyStart, "practice_m001", {})};
  } else if (!create) {
    rows_ = {ScMakeRow(kKeySettingOff, "networkmode_060", {{"networkmode_058", 0}, {"networkmode_059", 1}}),
             ScMakeRow(kKeyArea, "networkmode_430", {{"networkmode_168", -1}, {"networkmode_167", 0}}),
             ScMakeRow(kKeyStart, "networkmode_1111", {})};
  } else {
    rows_ = {ScMakeRow(kKeySettingOff, "networkmode_060", {{"networkmode_058", 0}, {"networkmode_059", 1}}),
             ScMakeRow(kKeyArea, "networkmode_430", {{"networkmode_168", -1}, {"networkmode_167", 0}}),
             ScMakeRow(kKeyPractice, "practice_m000", {}), ScMakeRow(kKeyStart, "practice_m001", {})};
  }
  if (list_ == nullptr) return;
  std::vector<kxUiSelectListAppItemSource> sources;
  for (const Row& row : rows_) sources.push_back(row.item);
  list_->SetRowKind(0);
  list_->SetItems(sources.data(), static_cast<int32_t>(sources.size()), 1, 1);
  kxUiSelectListApp* list = list_->GetList();
  if (list == nullptr) return;
  // Choice rows take no decision: only the buttons close the list.
  for (size_t i = 0; i < rows_.size(); ++i)
    list->SetDecideLocked(static_cast<int32_t>(i), rows_[i].item.valueCount > 0);
  if (player && create) {
    list->SelectValueById(FindRow(kKeyRounds), 1);
    list->SelectValueById(FindRow(kKeyTime), 2);
  }
  if (FindRow(kKeyArea) >= 0) list->SelectValueById(FindRow(kKeyArea), 0);
}

int32_t kxUiSearchCondition::FindRow(int32_t key) const {
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].key == key) return static_cast<int32_t>(i);
  return kNoRow;
}

int32_t kxUiSearchCondition::GetRowValue(int32_t key) const {
  const int32_t row = FindRow(key);
  if (row < 0) return kNoRow;
  const kxUiSelectListApp* list = list_ != nullptr ? list_->GetList() : nullptr;
  if (list != nullptr) return list->GetSelectedValueId(row);
  const kxUiSelectListAppItemSource& item = rows_[static_cast<size_t>(row)].item;
  return item.valueCount > 0 ? item.values[0].id : kNoRow;
}

// ---- life

void kxUiSearchCondition::ResetState() {
  cancelled_ = decided_ = 0;
  decidedRow_ = -1;
  kxUiVsOnlineBase::ResetState();
  CreateParts(kSearchConditionParts, kPartCount, nullptr, 0, nullptr);
  kxUiNetBattleManager* menu = ScMenu();
  PushHeap();
  if (list_ == nullptr) {
    list_ = kxNew<kxUiSelectWindowApp>();
    if (list_ != nullptr) {
      list_->CreateDefault();
      // The choice arrows stand further out than the list's own.
      for (kxUiAnm* arrow : {list_->leftArrow, list_->rightArrow}) {
        if (arrow == nullptr) continue;
        zokxVector3 offset = arrow->GetOffset();
        offset.x += arrow == list_->leftArrow ? -kArrowSpread : kArrowSpread;
        arrow->SetOffset(&offset);
      }
      AddChild(list_);
    }
  }
  if (confirm_ == nullptr) {
    confirm_ = kxNew<kxUiSelectWindowApp>();
    if (confirm_ != nullptr) {
      confirm_->CreateDefault();
      AddChild(confirm_);
    }
  }
  if (practice_ == nullptr) {
    practice_ = kxNew<kxUiSelectWindowApp>();
    if (practice_ != nullptr) {
      practice_->CreateDefault();
      AddChild(practice_);
    }
  }
  if (password_ == nullptr) {
    password_ = kxNew<kxUiPasswordSettingWindow>("kxUiPasswordSettingWindow::Ctrl", 28, 0xFFFDFFF4u,
                                                 "kxUiPasswordSettingWindow::Draw", 115, 0xFFFDFFF4u);
    if (password_ != nullptr) password_->Setup();
  }
  PopHeap();
  BuildRows();
  if (list_ != nullptr) {
    const int32_t n = static_cast<int32_t>(rows_.size());
    list_->SetSize(kWindowWidth, kWindowBase + kRowPitch * static_cast<float>(std::max(n - 1, 1)));
    if (kxUiObject* window = GetPart(kPartWindow)) list_->PlaceAtNode(window, "dmy_setting00_window");
    list_->SetPosition(list_->position.x, list_->position.y, list_->position.z - 10.0f);
    if (menu != nullptr) list_->keyHelp = menu->GetKeyHelp();
  }
  if (password_ != nullptr) password_->SetMode(kxUiPasswordSettingWindow::kEntry);
}

void kxUiSearchCondition::ReleaseAll() {
  PushHeap();
  if (password_ != nullptr) {
    kxDelete(password_);
    password_ = nullptr;
  }
  PopHeap();
  // The list, confirmation and practice windows are children.
  list_ = confirm_ = practice_ = nullptr;
  kxUiVsOnlineBase::ReleaseAll();
}

void kxUiSearchCondition::RequestOpenClose(int32_t kind) {
  if (kind == kRequestOpen) {
    SetState(kCmnOpenStart);
  } else {
    kxUiVsOnlineBase::RequestOpenClose(kind);
  }
}

void kxUiSearchCondition::Enter(int32_t flags) {
  const uint32_t bits = static_cast<uint32_t>(flags);
  if ((bits & 0x40000000u) != 0) {
    matchType_ = 0;
  } else if ((bits & 0x20000000u) != 0) {
    matchType_ = 1;
  }
  if ((bits & 0x08000000u) != 0) {
    conditionKind_ = 0;
  } else if ((bits & 0x04000000u) != 0) {
    conditionKind_ = 1;
  }
  quickStart_ = (bits & 0x02000000u) != 0 ? 1 : 0;
  skipIntro_ = (bits & 0x81FFFFFFu) != 0 ? 1 : 0;
  SetState(kCmnOpenStart);
}

int32_t kxUiSearchCondition::GetExitValue() {
  if (cancelled_ != 0 || decided_ == 0) return 1;
  return (conditionKind_ == 1 ? 1 : 0) | (matchType_ == 0 ? 0x40000000 : 0x20000000);
}

int32_t kxUiSearchCondition::GetNextScreen() {
  if (state != kCmnClosed) return kVsOnlineNoRequest;
  if (cancelled_ != 0 || decided_ == 0) return kVsOnlineSelectMatch;
  return WillCreateSession() ? kVsOnlineLobby : kVsOnlineSelectSession;
}

// ---- frame

void kxUiSearchCondition::Ctrl() {
  if (ready != 0) LayoutRows();
  kxUiVsOnlineBase::Ctrl();
}

void kxUiSearchCondition::LayoutRows() {
  // The rows' line nodes follow the window's height around its centre.
  const int32_t n = static_cast<int32_t>(rows_.size());
  const int32_t h = std::max(n - 1, 1);
  kxUiAnm* window = static_cast<kxUiAnm*>(GetPart(kPartWindow));
  zokxTransformNode* centre = kxUiFindPartByName(window, "dmy_setting00_window");
  zokxTransformNode* title = kxUiFindPartByName(window, "dmy_txt_setting00_title");
  if (centre != nullptr && title != nullptr) {
    const float top = centre->local.GetTranslation().y - (kWindowBase + kRowPitch * static_cast<float>(h)) / 2;
    ScPlaceNodeY(title, top);
    for (int32_t i = 0; i < std::min(n, kLineCount); ++i)
      if (zokxTransformNode* line = kxUiFindPartByName(window, kScLine[i]))
        ScPlaceNodeY(line, top + 33.0f + kRowPitch * static_cast<float>(i));
  }
  ++pulse_;
  const float glow = kxUiSelectWindowApp::CursorPulse(pulse_);
  for (int32_t i = 0; i < kLineCount; ++i)
    if (kxUiObject* cursor = GetPart(kPartFirstRowCursor + i)) cursor->SetAlpha(glow);
}

bool kxUiSearchCondition::IsNetWaiting() const {
  const kxNetManager* net = ScNet();
  return net != nullptr && net->waitMode != 0;
}

bool kxUiSearchCondition::IsWaitingWithPractice() const {
  const kxNetManager* net = ScNet();
  return net != nullptr && net->waitMode == 2;
}

void kxUiSearchCondition::SetScreenState(int32_t next) {
  state_ = next;
  step = 0;
}

void kxUiSearchCondition::OnOpenStart() {
  kxUiVsOnlineBase::OnOpenStart();
  kxUiAnm* bar = static_cast<kxUiAnm*>(GetPart(kPartLobbyBar));
  if (kxUiAnm* label = static_cast<kxUiAnm*>(GetPart(kPartLobbyLabel))) {
    label->SetVisible(1);
    label->SetTime(matchType_ == 1 ? 100 : 0);
    label->Hold();
  }
  if (bar != nullptr) {
    if (skipIntro_ != 0) {
      bar->SetVisible(1);
      bar->SetTime(bar->GetEndTime());
      bar->Hold();
    } else {
      ScPlayFrom(bar, 0, 1.0f);
    }
  }
}

void kxUiSearchCondition::OnOpening() {
  SetState(kCmnOpen);
  SetScreenState(kStateIntro);
  if (quickStart_ == 0 && !IsNetWaiting())
    if (kxUiNetBattleManager* menu = ScMenu()) menu->ShowGuideTip(kGuideEntry);
}

void kxUiSearchCondition::ShowTexts() {
  kxUiNetBattleManager* menu = ScMenu();
  if (list_ != nullptr) list_->SetTitle("");
  const char* guide = conditionKind_ == 0 ? (kxOnlineDuelGetMode() == 6 ? "networkmode_537" : "networkmode_536")
                                          : (quickStart_ == 0 ? "networkmode_535" : nullptr);
  if (guide != nullptr) kxUiVsOnlineShowGuideText(guide);
  if (menu == nullptr || IsWaitingWithPractice()) return;
  menu->OpenGuideLine();
  menu->ShowKeys({0, 3});
  menu->OpenKeyHelp();
  if (list_ != nullptr) list_->keyHelp = menu->GetKeyHelp();
  if (confirm_ != nullptr) confirm_->keyHelp = menu->GetKeyHelp();
}

void kxUiSearchCondition::OnOpen() {
  kxUiVsOnlineBase::OnOpen();
  switch (state_) {
    case kStateIntro:
      if (step == 0) {
        if (quickStart_ == 0 && !IsNetWaiting()) ShowTexts();
        ScPlayFrom(static_cast<kxUiAnm*>(GetPart(kPartWindow)), 0, 1.0f);
        step = 1;
      } else {
        SetScreenState(kStateMain);
      }
      return;
    case kStateMain: MainState(); return;
    case kStateCreating: CreatingState(); return;
    case kStateFailed: FailedState(); return;
    default: return;
  }
}

void kxUiSearchCondition::ClearFlowFlags() {
  if (kxNetManager* net = ScNet()) {
    net->flowFlag1 = net->flowFlag2 = net->flowFlag3 = net->flowFlag4 = 0;
    net->waitMode = 0;
    net->ClearPlayerRecords();
  }
}

void kxUiSearchCondition::CloseScreen() { SetState(kCmnClosing); }

void kxUiSearchCondition::RunChecks(int32_t from) {
  if (from <= 0 && matchType_ == 1 && GetRowValue(kKeySettingOff) == 1) {
    // The preset's main fighter plays with the switched-off setting on.
    const kxOnlinePresetSummary preset = kxOnlineReadPreset();
    if (preset.mainId > 0 && preset.settingOn != 0) {
      step = 240;
      return;
    }
  }
  if (from <= 1 && GetRowValue(kKeyArea) == -1) {
    step = 250;
    return;
  }
  if (from <= 2 && conditionKind_ == 0 && GetRowValue(kKeyPassword) == 0) {
    step = 260;
    return;
  }
  decided_ = 1;
  step = conditionKind_ == 1 ? 299 : 300;
}

void kxUiSearchCondition::OnDecide() {
  if (decidedRow_ < 0 || decidedRow_ >= static_cast<int32_t>(rows_.size())) return;
  const int32_t key = rows_[static_cast<size_t>(decidedRow_)].key;
  if (key != kKeyStart && key != kKeyPractice) return;
  if (kxUiNetBattleManager* menu = ScMenu()) menu->CloseGuideLine();
  RunChecks(0);
}

void kxUiSearchCondition::MainState() {
  kxUiNetBattleManager* menu = ScMenu();
  kxNetManager* net = ScNet();
  if (ScConnectionLost()) {
    if (list_ != nullptr) list_->SetInputEnabled(0);
    return;
  }
  switch (step) {
    case 0: {
      if (rows_.empty() || IsNetWaiting()) {
        decided_ = 1;
        step = 350;
        return;
      }
      ShowTexts();
      if (net != nullptr) net->flowFlag2 = 0;
      ScPlayFrom(static_cast<kxUiAnm*>(GetPart(kPartWindow)), 0, 1.0f);
      if (list_ != nullptr) {
        list_->SetInputEnabled(1);
        list_->DisableCancel();
        if (kxUiSelectListApp* list = list_->GetList()) list->decided = kxUiSelectListApp::kNothing;
        ScOpenOn(list_, 0);
      }
      step = 1;
      return;
    }
    case 1:
      if (ScAnmEnded(static_cast<kxUiAnm*>(GetPart(kPartWindow)))) step = 2;
      return;
    case 2:
      if (!ScOpenOrDecided(list_)) return;
      if (list_ != nullptr) {
        list_->SetTitleById(conditionKind_ == 1 ? "networkmode_1001" : "networkmode_1002");
        list_->SetCancelMask(zokxSystem::Get() != nullptr ? zokxSystem::Get()->cancelMask : 0u);
      }
      step = 3;
      return;
    case 3: {
      if (!ScClosed(list_)) {
        kxUiSelectListApp* list = list_->GetList();
        const int32_t host = FindRow(kKeyHost);
        if (list != nullptr && matchType_ == 0 && conditionKind_ == 1 && host >= 0) {
          if (GetRowValue(kKeyPassword) == 0) {
            list->SelectValueById(host, 0);
            list->SetRowEnabled(host, 0);
          } else {
            list->SetRowEnabled(host, 1);
          }
        }
        if (IsWaitingWithPractice()) step = 300;
        return;
      }
      decidedRow_ = ScDecided(list_);
      if (decidedRow_ < 0) {
        cancelled_ = 1;
        step = 200;
        return;
      }
      OnDecide();
      return;
    }
    case 200:
      if (menu != nullptr) {
        menu->CloseKeyHelp();
        menu->CloseGuideLine();
      }
      if (kxUiAnm* bar = static_cast<kxUiAnm*>(GetPart(kPartLobbyBar))) ScPlayFrom(bar, bar->GetTime(), -1.0f);
      if (kxUiAnm* window = static_cast<kxUiAnm*>(GetPart(kPartWindow))) ScPlayFrom(window, window->GetTime(), -1.0f);
      ClearFlowFlags();
      if (list_ != nullptr) list_->kxUiTransition::Close();
      step = 201;
      return;
    case 201:
      if (ScAnmEnded(static_cast<kxUiAnm*>(GetPart(kPartWindow)))) step = 202;
      return;
    case 202: CloseScreen(); return;
    case 240:
      if (confirm_ != nullptr) {
        confirm_->SetYesNoMessage(conditionKind_ == 1 ? "stage_sel_rank_preset_16" : "stage_sel_rank_preset_15", 0, 1);
        ScOpenOn(confirm_, 0);
      }
      step = 241;
      return;
    case 241:
      if (!ScClosed(confirm_)) return;
      if (ScDecided(confirm_) == 0) {
        RunChecks(1);
      } else {
        step = 0;
      }
      return;
    case 250:
      if (confirm_ != nullptr) {
        confirm_->SetYesNoMessage(conditionKind_ == 1 ? "networkmode_184" : "networkmode_169", 0, 1);
        ScOpenOn(confirm_, 0);
      }
      step = 251;
      return;
    case 251:
      if (!ScClosed(confirm_)) return;
      if (ScDecided(confirm_) == 0) {
        RunChecks(2);
      } else {
        step = 0;
      }
      return;
    case 260:
      if (password_ != nullptr) {
        password_->SetMode(kxUiPasswordSettingWindow::kEntry);
        password_->SetNumber(0);
        password_->Open();
      }
      if (menu != nullptr) menu->CloseGuideLine();
      step = 261;
      return;
    case 261:
      if (!ScClosed(password_)) return;
      if (password_ != nullptr && password_->IsConfirmed() != 0) {
        RunChecks(3);
      } else {
        step = 0;
        if (menu != nullptr) menu->OpenGuideLine();
      }
      return;
    case 280:
      if (practice_ != nullptr) {
        practice_->SetTitleById("networkmode_1001");
        practice_->SetMessages("practice_m002", "practice_m003");
        practice_->SetTwoRows("practice_m004", "practice_m005");
        ScOpenOn(practice_, 0);
      }
      step = 281;
      return;
    case 281: {
      if (!ScClosed(practice_)) return;
      const int32_t choice = ScDecided(practice_);
      if (choice == 0 || choice == 1) {
        if (net != nullptr) net->watchEnabled = choice == 0 ? 1 : 0;
        step = 300;
      } else {
        if (net != nullptr) net->waitMode = 0;
        decided_ = 0;
        step = 0;
      }
      return;
    }
    case 299: {
      const bool practice = decidedRow_ >= 0 && decidedRow_ < static_cast<int32_t>(rows_.size()) &&
                            rows_[static_cast<size_t>(decidedRow_)].key == kKeyPractice;
      if (net != nullptr) net->waitMode = practice ? 2 : 1;
      step = practice ? 280 : 300;
      return;
    }
    case 300:
      if (menu != nullptr) {
        menu->CloseKeyHelp();
        menu->CloseGuideLine();
      }
      if (kxUiAnm* window = static_cast<kxUiAnm*>(GetPart(kPartWindow))) ScPlayFrom(window, window->GetTime(), -1.0f);
      if (list_ != nullptr) list_->kxUiTransition::Close();
      step = 301;
      return;
    case 301:
      if (ScAnmEnded(static_cast<kxUiAnm*>(GetPart(kPartWindow)))) step = 350;
      return;
    case 350: {
      const int32_t started = ApplyConditions();
      if (!WillCreateSession()) {
        CloseScreen();
        return;
      }
      SetScreenState(started != 0 ? kStateCreating : kStateFailed);
      return;
    }
    default: return;
  }
}

// ---- conditions

bool kxUiSearchCondition::WillCreateSession() const {
  const kxOnlineMatchCondition* record = kxOnlineDuelConditions();
  const kxNetManager* net = ScNet();
  const bool create = conditionKind_ == 1;
  if (create && net != nullptr && net->flowFlag3 != 0) return true;
  if (record == nullptr) return false;
  return record->hostChoice != 0 || (record->password >= 0 && create);
}

int32_t kxUiSearchCondition::ApplyConditions() {
  kxOnlineMatchCondition none;
  kxOnlineMatchCondition* record = kxOnlineDuelConditions();
  if (record == nullptr) record = &none;
  kxNetManager* net = ScNet();
  const bool create = conditionKind_ == 1;
  if (net == nullptr || net->flowFlag2 == 0) {
    *record = kxOnlineMatchCondition{};
    record->areaChoice = 0;
    if (net != nullptr) net->flowFlag2 = 1;
    // Rounds.
    if (FindRow(kKeyRounds) >= 0) {
      const int32_t value = GetRowValue(kKeyRounds);
      record->roundChoice = value;
      savedRoundChoice_ = value;
      if (net != nullptr) net->searchValue1 = value < 0 ? 1 : value;
      if (create) kxOnlineDuelSetRoundCount(kxOnlineRoundTable(value));
    } else if (create) {
      record->roundChoice = 1;
      savedRoundChoice_ = 1;
      if (net != nullptr) net->searchValue1 = 1;
      kxOnlineDuelSetRoundCount(kxOnlineRoundTable(1));
    }
    // Time.
    if (FindRow(kKeyTime) >= 0) {
      const int32_t value = GetRowValue(kKeyTime);
      record->timeChoice = value;
      savedTimeChoice_ = value;
      if (net != nullptr) net->searchValue0 = value < 0 ? 2 : value;
      if (create) kxOnlineDuelSetTimeLimit(kxOnlineTimeTable(value));
    } else if (create) {
      record->timeChoice = 2;
      savedTimeChoice_ = 2;
      if (net != nullptr) net->searchValue0 = 2;
      kxOnlineDuelSetTimeLimit(kxOnlineTimeTable(2));
    }
    record->hostChoice = FindRow(kKeyHost) >= 0 ? GetRowValue(kKeyHost) : 0;
    record->areaChoice = FindRow(kKeyArea) >= 0 ? GetRowValue(kKeyArea) : 0;
    record->rankMode = matchType_ == 0 ? -1 : 0;
    if (FindRow(kKeyExtra) >= 0) record->extraChoice = GetRowValue(kKeyExtra);
    record->settingOffChoice = FindRow(kKeySettingOff) >= 0 ? GetRowValue(kKeySettingOff) : 0;
    if (FindRow(kKeyPassword) >= 0) {
      const int32_t value = GetRowValue(kKeyPassword);
      if (create) {
        record->password = value;
      } else if (value == 0 && password_ != nullptr && password_->IsConfirmed() != 0) {
        record->password = password_->GetNumber();
      }
    }
  } else if (WillCreateSession()) {
    if (record->roundChoice < 0) record->roundChoice = 1;
    if (record->timeChoice < 0) record->timeChoice = 2;
    if (kxOnlineDuelGetRoundCount() < 0 || matchType_ == 1) kxOnlineDuelSetRoundCount(kxOnlineRoundTable(1));
    if (kxOnlineDuelGetTimeLimit() < 0 || matchType_ == 1) kxOnlineDuelSetTimeLimit(kxOnlineTimeTable(2));
  } else {
    record->roundChoice = savedRoundChoice_;
    record->timeChoice = savedTimeChoice_;
  }
  if (WillCreateSession()) return kxNetworkWrapper::CreateLobby(matchType_, record) != 0 ? 1 : 0;
  kxNetworkWrapper::StartSearch(matchType_, record, quickStart_);
  return 1;
}

// ---- creation

void kxUiSearchCondition::CreatingState() {
  switch (step) {
    case 0: step = 1; return;
    case 1: {
      const int32_t result = kxNetworkWrapper::PollCreate();
      if (result == 2 || result == 3) {
        step = 200;
      } else if (result == 1) {
        const bool practiceRow = decidedRow_ > 0 && decidedRow_ < static_cast<int32_t>(rows_.size()) &&
                                 rows_[static_cast<size_t>(decidedRow_)].key == kKeyPractice;
        step = !rows_.empty() && (IsWaitingWithPractice() || practiceRow) ? 400 : 100;
      }
      return;
    }
    case 100: CloseScreen(); return;
    case 200: SetScreenState(kStateFailed); return;
    case 400:
      // Training while the lobby waits: the manager leaves the menus.
      kxOnlineDuelSetMode(3);
      kxOnlineDuelSetCpuFlag(0, 0);
      kxOnlineDuelSetCpuFlag(1, 1);
      kxOnlineDuelReloadRule();
      if (kxUiNetBattleManager* menu = ScMenu()) menu->RequestScreen(kVsOnlineTraining);
      if (kxNetManager* net = ScNet()) {
        net->waitMode = 2;
        net->flowFlag3 = 0;
      }
      return;
    default: return;
  }
}

void kxUiSearchCondition::FailedState() {
  kxUiNetBattleManager* menu = ScMenu();
  switch (step) {
    case 0:
      if (menu == nullptr || menu->IsDialogOpen() != 0) {
        if (menu != nullptr) menu->DismissDialog(0);
        step = 1;
      }
      return;
    case 1:
      if (menu != nullptr && menu->IsDialogClosed() == 0) return;
      ClearFlowFlags();
      cancelled_ = 1;
      step = 200;
      return;
    default: CloseScreen(); return;
  }
}

void kxUiSearchCondition::OnClosed() {
  if (kxUiNetBattleManager* menu = ScMenu()) {
    menu->CloseKeyHelp();
    menu->CloseGuideLine();
  }
  SetState(kCmnClosed);
}

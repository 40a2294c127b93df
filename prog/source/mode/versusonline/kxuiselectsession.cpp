#include "mode/versusonline/kxuiselectsession.h"

#include <algorithm>
#include <cstring>

#include "kxpadquery.h"
#include "mode/playercard/kxuiplayercardbase.h"
#include "mode/versusonline/kxonlineduelaccess.h"
#include "mode/versusonline/kxonlinematchcondition.h"
#include "mode/versusonline/kxonlineruletables.h"
#include "mode/versusonline/kxuinetbattlemanager.h"
#include "network/kxnetmanager.h"
#include "network/kxnetrecordkeeping.h"
#include "network/kxnetsessionwin32.h"
#include "network/kxnetworkwrapper.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuiscrollbarapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/cmn/kxuiwindowapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuianm.h"
#include "kxframework.h"
#include "kxscreeninputmanager.h"

// ---- the entry builder

void kxBuildOnlineSessionEntry(kxOnlineSessionEntry* entry, int32_t resultIndex, const kxNetSessionSearchResult* result,
                               const kxNetPlayerProfile* hostProfile, int32_t ping) {
  if (entry == nullptr) return;
  *entry = kxOnlineSessionEntry{};
  entry->index = resultIndex;
  if (result == nullptr) return;
  kxNetPlayerProfile profile;
  kxNetBattleCounters counters;
  kxNetProfileFromLobby(&profile, &counters, result, {}, result->owner.Get());
  if (hostProfile != nullptr) {
    // What the host published with its member data.
    profile.battlePoints = std::min(hostProfile->battlePoints, kNetMaxPoints);
    profile.value48 = hostProfile->value48;
    profile.value56 = hostProfile->value56;
    profile.collectionCount = hostProfile->collectionCount;
    std::memcpy(profile.flags, hostProfile->flags, sizeof profile.flags);
    profile.cardValue1 = hostProfile->cardValue1;
    profile.cardValue2 = hostProfile->cardValue2;
    profile.cardValue3 = hostProfile->cardValue3;
  }
  profile.battlePoints = std::min(profile.battlePoints, kNetMaxPoints);
  entry->host.profile = profile;
  entry->host.counters = counters;
  entry->hostName = result->owner.GetName();
  if (entry->hostName.size() > static_cast<size_t>(kxOnlineSessionEntry::kNameBytes - 1))
    entry->hostName.resize(kxOnlineSessionEntry::kNameBytes - 1);
  // Another player's lobby: a value outside the tables, negative ones too,
  // takes the middle row.
  const int32_t rounds = result->attributes[6].value;
  entry->roundsIndex = rounds >= 0 && rounds < kOnlineRoundChoiceCount ? rounds : 1;
  const int32_t time = result->attributes[7].value;
  entry->timeIndex = time >= 0 && time < kOnlineTimeChoiceCount ? time : 2;
  entry->settingOff = result->attributes[9].value;
  entry->ping = ping;
  entry->grade = kxNetLatencyLevel(ping);
}

namespace VSOnline {

namespace {

using P = kxUiPartDesc;
constexpr const char* kListPlat = kxUiSelectSession::kPlatFile;
constexpr const char* kListLang = kxUiSelectSession::kLangFile;
constexpr const char* kBar = "online_sessionlist_bar_layout00";
constexpr const char* kBarNodes[kxUiSelectSession::kRows] = {
    "dmy_online_sessionlist_bar00", "dmy_online_sessionlist_bar01", "dmy_online_sessionlist_bar02",
    "dmy_online_sessionlist_bar03", "dmy_online_sessionlist_bar04"};

#define BAR_ROWS(parent)                                              \
  {kListPlat, kBar, kBarNodes[0], P::kAnm, parent, 0, 0, 0, 0},       \
      {kListPlat, kBar, kBarNodes[1], P::kAnm, parent, 0, 0, 0, 0},   \
      {kListPlat, kBar, kBarNodes[2], P::kAnm, parent, 0, 0, 0, 0},   \
      {kListPlat, kBar, kBarNodes[3], P::kAnm, parent, 0, 0, 0, 0}, { \
    kListPlat, kBar, kBarNodes[4], P::kAnm, parent, 0, 0, 0, 0        \
  }

const kxUiPartDesc kListParts[kxUiSelectSession::kPartCount] = {
    {kListPlat, "online_sessionlist00_in", nullptr, P::kAnm, P::kNoParent, 0, 0, 0, 0},
    {kListPlat, "online_sessionlist00_loop", nullptr, P::kAnm, P::kNoParent, 0, 0, 0, 0},
    {kListPlat, "online_sessionlist00_out", nullptr, P::kAnm, P::kNoParent, 0, 0, 0, 0},
    BAR_ROWS(kxUiSelectSession::kPartIn),
    BAR_ROWS(kxUiSelectSession::kPartLoop),
    BAR_ROWS(kxUiSelectSession::kPartOut),
    {kListPlat, "online_sessionlist_bar_on", kBarNodes[0], P::kAnm, kxUiSelectSession::kPartLoop, 0, 0, 0, 0},
    {kListPlat, "online_sessionlist_kettei_in", kBarNodes[0], P::kAnm, kxUiSelectSession::kPartLoop, 0, 0, 0, 0},
    {kListPlat, "online_sessionlist00_carddisplay_in", "dmy_online_sessionlist00_carddisplay", P::kAnm,
     kxUiSelectSession::kPartLoop, 0, 0, 0, 0},
    {kListPlat, "dmy_online_lobby_bar00_in", nullptr, P::kAnm, P::kNoParent, 0, 0, 1, 0},
    {kListLang, "online_txt_lobbybar", "dmy_online_lobby_bar00", P::kAnm, kxUiSelectSession::kPartLobbyBar, 0, 1, 1, 0},
};
#undef BAR_ROWS

constexpr const char* kRowIconAnms[4] = {"online_region", "online_icon00_round", "online_icon00_time",
                                         "online_icon00_tusin"};
constexpr const char* kRowIconNodes[4] = {"dmy_sessionlist00_region", "dmy_sessionlist00_icon00",
                                          "dmy_sessionlist00_icon01", "dmy_sessionlist00_icon02"};
constexpr int32_t kTextLayer = 5;
constexpr float kRowTextX = -27.0f;
constexpr float kIconZ = -30.0f;
constexpr float kCursorZ = -0.25f;
constexpr float kRowHalfWidth = 500.0f;  // the bars reach this far either side of their middle

kxNetManager* ListNet() { return kxNetManager::GetInstance(); }
kxUiNetBattleManager* ListMenu() { return kxUiNetBattleManager::Get(); }

void ListSound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

uint32_t Pressed() { return ListMenu() != nullptr ? ListMenu()->GetPressedButtons() : 0u; }

void ShowKeys(const std::vector<int32_t>& keys) {
  if (ListMenu() == nullptr) return;
  ListMenu()->ShowKeys(keys);
  ListMenu()->OpenKeyHelp();
}

// The list's texts' one colour: white, outlined in black, on the dark
// panel and the blue bars (left at the font's black, the headers read at
// 1.2 : 1 on the panel).
constexpr uint32_t kTextColour = 0xFFFFFFFFu;

kxUiFontApp* MakeText(kxUiObjectList& list) {
  kxUiFontApp* text = kxUiFontApp::CreateText(0, kTextLayer, -1);
  if (text != nullptr) {
    text->SetColorBytes(kTextColour);
    text->SetOutline(1);  // style bit 6
    list.Add(text);
  }
  return text;
}

// The world x, y of a node of an animation; false without it.
bool NodePosition(kxUiAnm* anm, const char* node, float* x, float* y) {
  zokxMatrix44 m;
  if (anm == nullptr || anm->GetNodeWorldMatrix(&m, zokxChunkKey::Make(node)) == 0) return false;
  *x = m.m[0][3];
  *y = m.m[1][3];
  return true;
}

}  // namespace

kxUiSelectSession::kxUiSelectSession()
    : kxUiSelectSession("UiSelectSessionType::Ctrl", 28, kTaskMask, "UiSelectSessionType::Draw", 115, kTaskMask) {}

kxUiSelectSession::kxUiSelectSession(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                     const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiVsOnlineBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {
  SetInputEnabled(0);
  entries_.reserve(kEntryCapacity);
  cursor_.direction = 1;
  cursor_.wrapMode = 2;
}

kxUiSelectSession::~kxUiSelectSession() {
  ReleaseAll();
  if (ListMenu() != nullptr && ListMenu()->GetSearch() != nullptr) ListMenu()->CancelSearch();
}

void kxUiSelectSession::ResetState() {
  back_ = 0;
  joinIndex_ = 0;
  noResult_ = 0;
  kxUiVsOnlineBase::ResetState();
  CreateParts(kListParts, kPartCount, nullptr, 0, nullptr);
  MakeTexts();
  MakeRows();
  for (kxUiVsOnlineScrollBar*& bar : scrollBars_)
    if (bar == nullptr) bar = new kxUiVsOnlineScrollBar();
  if (window_ == nullptr) {
    window_ = new kxUiWindowApp("WindowType::Ctrl", 28, 0xFFFDFFF4u, "WindowType::Draw", 115, 0xFFFDFFF4u);
    window_->CreateDefault();
  }
  if (selectWindow_ == nullptr) {
    selectWindow_ =
        new kxUiSelectWindowApp("SelectWindowType::Ctrl", 28, 0xFFFDFFF4u, "SelectWindowType::Draw", 115, 0xFFFDFFF4u);
    selectWindow_->CreateDefault();
  }
  if (hostCard_ == nullptr) {
    hostCard_ = new kxUiPlayerCardFriend("ProfileCardType::Ctrl", 28, 0, "ProfileCardType::Draw", 115, 0);
    hostCard_->ResetState();
  }
  hostCard_->SetAttached(0);
}

void kxUiSelectSession::ReleaseAll() {
  if (hostCard_ != nullptr) {
    hostCard_->ReleaseAll();
    delete hostCard_;
    hostCard_ = nullptr;
  }
  delete window_;
  window_ = nullptr;
  delete selectWindow_;
  selectWindow_ = nullptr;
  for (kxUiVsOnlineScrollBar*& bar : scrollBars_) {
    delete bar;
    bar = nullptr;
  }
  for (Row& row : rows_) row = Row{};
  headerId_ = headerRank_ = caption_ = nullptr;
  kxUiVsOnlineBase::ReleaseAll();
}

void kxUiSelectSession::MakeTexts() {
  if (headerId_ != nullptr) return;
  kxUiAnm* loop = Anm(kPartLoop);
  headerId_ = MakeText(elements);
  headerRank_ = MakeText(elements);
  caption_ = MakeText(elements);
  if (loop != nullptr) {
    if (headerId_ != nullptr) headerId_->Setup(loop, "dmy_txt_online_sessionlist_listtxt_id", "pos", 1);
    if (headerRank_ != nullptr) headerRank_->Setup(loop, "dmy_txt_online_sessionlist_listtxt_rank", "pos", 1);
  }
  if (caption_ != nullptr) {
    if (kxUiAnm* frame = Anm(kPartCardFrame)) caption_->Setup(frame, "dmy_txt_carddisplay_host", "pos", 1);
    caption_->SetAnchor(1);
    caption_->SetVisible(0);
  }
}

void kxUiSelectSession::MakeRows() {
  if (rows_[0].name != nullptr) return;
  for (int32_t r = 0; r < kRows; ++r) {
    Row& row = rows_[r];
    kxUiAnm* bar = Anm(kPartBarsLoop + r);
    kxUiFontApp* texts[3] = {row.name = MakeText(elements), row.points = MakeText(elements),
                             row.third = MakeText(elements)};
    const char* nodes[3] = {"dmy_txt_sessionlist00_id", "dmy_txt_sessionlist00_ranknum", "dmy_sessionlist00_icon02"};
    for (int32_t t = 0; t < 3; ++t) {
      if (texts[t] == nullptr) continue;
      if (bar != nullptr) texts[t]->Setup(bar, nodes[t], "pos", 1);
      texts[t]->SetAnchor(t == 1 ? 7 : 1);
      texts[t]->SetTextPositionX(kRowTextX);
      texts[t]->SetVisible(0);
    }
    for (int32_t i = 0; i < 4; ++i) {
      kxUiObject* out = nullptr;
      row.icons[i] = CreateAnmPart(&out, &elements, kPlatFile, kRowIconAnms[i],
                                   bar != nullptr ? kRowIconNodes[i] : nullptr, bar, "pos");
      if (row.icons[i] == nullptr) continue;
      row.icons[i]->SetPosition(0.0f, 0.0f, kIconZ);
      row.icons[i]->Hold();
      row.icons[i]->SetVisible(0);
    }
  }
}

kxUiAnm* kxUiSelectSession::Anm(int32_t part) const { return static_cast<kxUiAnm*>(GetPart(part)); }

bool kxUiSelectSession::AnmEnded(int32_t part) const {
  const kxUiAnm* anm = Anm(part);
  return anm == nullptr || anm->IsFinished() != 0;
}

void kxUiSelectSession::Show(int32_t part, int32_t visible) {
  if (kxUiObject* p = GetPart(part)) p->SetVisible(visible);
}

void kxUiSelectSession::PlayFromStart(int32_t part) {
  kxUiAnm* anm = Anm(part);
  if (anm == nullptr) return;
  anm->SetVisible(1);
  anm->SetSpeed(1.0f);
  anm->PlayFromFrame(0);
}

void kxUiSelectSession::ShowVariant(int32_t first, int32_t visible) {
  for (int32_t r = 0; r < kRows; ++r) Show(first + r, visible);
}

kxUiAnm* kxUiSelectSession::GetRowIcon(int32_t row, int32_t icon) const {
  return row >= 0 && row < kRows && icon >= 0 && icon < 4 ? rows_[row].icons[icon] : nullptr;
}

int32_t kxUiSelectSession::RowEntry(int32_t row) const {
  const int32_t entry = FirstShown() + row;
  return row >= 0 && row < kRows && entry >= 0 && entry < static_cast<int32_t>(entries_.size()) ? entry : -1;
}

// ---- the hand-over

void kxUiSelectSession::Enter(int32_t value) {
  quick_ = invitation_ = direct_ = 0;
  if ((value & kExitQuick) != 0) {
    quick_ = 1;
  } else if ((value & 0x0A) != 0) {
    invitation_ = 1;
    matchKind_ = 0;
  } else if ((value & kExitBack) != 0) {
    const kxNetManager* net = ListNet();
    direct_ = net == nullptr || net->waitMode == 0 ? 1 : 0;
  }
  if ((value & (kExitPlayerMatch | kExitRankedMatch)) != 0) matchKind_ = (value & kExitPlayerMatch) != 0 ? 0 : 1;
  ShowKeys({5});
}

int32_t kxUiSelectSession::GetExitValue() {
  if (back_ == 0) return 0;
  int32_t value = quick_ != 0 ? kExitQuick | kExitBack : kExitBack;
  if (noResult_ != 0) value |= kExitCreate;
  value |= matchKind_ == 0 ? kExitPlayerMatch : kExitRankedMatch;
  return value;
}

int32_t kxUiSelectSession::GetNextScreen() {
  if (!IsClosed()) return kVsOnlineNoRequest;
  if (back_ == 0) return kVsOnlineLobby;
  const bool fromMatchSelect = quick_ != 0 || invitation_ != 0 || direct_ != 0;
  return noResult_ == 0 && fromMatchSelect ? kVsOnlineSelectMatch : kVsOnlineSearchCondition;
}

// ---- open and close

void kxUiSelectSession::OnOpenStart() {
  kxUiVsOnlineBase::OnOpenStart();
  ShowVariant(kPartBarsIn, 0);
  ShowVariant(kPartBarsLoop, 0);
  ShowVariant(kPartBarsOut, 0);
  for (int32_t part : {kPartIn, kPartLoop, kPartOut, kPartCursor, kPartDecide, kPartCardFrame}) Show(part, 0);
  Show(kPartLobbyBar, 1);
  Show(kPartLobbyLabel, 1);
  if (kxUiAnm* label = Anm(kPartLobbyLabel)) label->SetTime(matchKind_ == 1 ? 100 : 0);
  if (kxUiAnm* bar = Anm(kPartLobbyBar)) {
    bar->SetSpeed(1.0f);
    if (quick_ != 0 || invitation_ != 0 || direct_ != 0) {
      bar->PlayFromFrame(0);
    } else {
      bar->SetTime(bar->GetEndTime());
      bar->Hold();
    }
  }
}

void kxUiSelectSession::OnOpening() {
  SetPhase(0);
  SetState(kStateOpen);
}

void kxUiSelectSession::OnClosed() {
  if (ListMenu() != nullptr) {
    ListMenu()->CloseKeyHelp();
    ListMenu()->CloseGuideLine();
  }
  SetState(kStateClosed);
}

void kxUiSelectSession::OnOpen() {
  switch (phase_) {
    case 0: SetPhase(invitation_ != 0 || direct_ != 0 ? 7 : 1); break;
    case 1: PhaseSearch(); break;
    case 2: PhaseListIntro(); break;
    case 3: PhaseBrowse(); break;
    case 4: PhaseHostCard(); break;
    case 5: PhaseNothingFound(); break;
    case 6: SetPhase(7); break;
    case 7: PhaseJoin(); break;
    case 8: PhaseClose(); break;
    case 9: PhaseNoResultChoice(); break;
    case 10: PhaseFailed(); break;
    case 11: PhaseCancelled(); break;
    default: break;
  }
}

// ---- phases

void kxUiSelectSession::PhaseSearch() {
  kxNetManager* net = ListNet();
  switch (step) {
    case 0: step = 1; break;
    case 1: {
      if (net != nullptr) net->flowFlag3 = 1;
      const int32_t status = kxNetworkWrapper::PollSearch();
      switch (status) {
        case kxUiNetBattleManager::kSearchFound:
          if (ListMenu() != nullptr) ListMenu()->RequestPings();
          step = 100;
          break;
        case kxUiNetBattleManager::kSearchNothing: step = 200; break;
        case kxUiNetBattleManager::kSearchError:
          if (net != nullptr) {
            net->flowFlag4 = net->flowFlag3 = net->flowFlag2 = net->flowFlag1 = 0;
            net->waitMode = 0;
            net->ClearPlayerRecords();
          }
          step = 300;
          break;
        case kxUiNetBattleManager::kSearchCancelled:
          if (net != nullptr) {
            net->waitMode = 0;
            net->flowFlag2 = 0;
          }
          step = 400;
          break;
        default: break;
      }
      if ((status == kxUiNetBattleManager::kSearchFound || status == kxUiNetBattleManager::kSearchCancelled) &&
          ListMenu() != nullptr)
        ListMenu()->CloseKeyHelp();
      break;
    }
    case 100:
      if (kxNetworkWrapper::WaitDialogClosed() != 0) step = 101;
      break;
    case 101:
      if (quick_ != 0) {
        joinIndex_ = kxNetworkWrapper::PickBestResult();
        SetPhase(7);
      } else if (invitation_ != 0 || direct_ != 0) {
        joinIndex_ = 0;
        SetPhase(7);
      } else {
        step = 102;
      }
      break;
    case 102:
      BuildList();
      SetPhase(2);
      break;
    case 200: SetPhase(5); break;
    case 300: SetPhase(10); break;
    case 400:
      if (ListMenu() != nullptr) ListMenu()->StopPings();
      SetPhase(11);
      break;
    default: break;
  }
}

void kxUiSelectSession::BuildList() {
  kxNetworkWrapper::BuildSessionList(&entries_);
  cursor_.Init(static_cast<int32_t>(entries_.size()), kRows);
  cursor_.ResetCursor();
  const int32_t variants[3] = {kPartIn, kPartLoop, kPartOut};
  for (int32_t v = 0; v < 3; ++v) {
    kxUiScrollBarApp* bar = scrollBars_[v] != nullptr ? scrollBars_[v]->Get() : nullptr;
    if (bar == nullptr) continue;
    bar->SetRange(static_cast<float>(entries_.size()), static_cast<float>(kRows), 1);
    bar->SetPosition(static_cast<float>(FirstShown()));
    if (kxUiAnm* anm = Anm(variants[v])) bar->Attach(anm, "dmy_scrollbar01_top", "dmy_scrollbar01_bottom", 0, 0);
  }
}

void kxUiSelectSession::RefreshRows() {
  for (int32_t r = 0; r < kRows; ++r) {
    Row& row = rows_[r];
    const int32_t e = RowEntry(r);
    kxUiFontApp* texts[2] = {row.name, row.points};
    if (e < 0) {
      for (kxUiFontApp* t : texts)
        if (t != nullptr) t->SetVisible(0);
      for (kxUiAnm* icon : row.icons)
        if (icon != nullptr) icon->SetVisible(0);
      continue;
    }
    const kxOnlineSessionEntry& entry = entries_[static_cast<size_t>(e)];
    for (kxUiFontApp* t : texts) {
      if (t == nullptr) continue;
      t->SetVisible(1);
      t->SetTextPositionX(3.0f);
    }
    if (row.name != nullptr) row.name->SetText(entry.hostName.c_str());
    if (row.points != nullptr) row.points->SetTextF("%d", static_cast<int32_t>(entry.host.profile.battlePoints));
    if (kxUiAnm* round = row.icons[1]) {
      round->SetVisible(1);
      round->SetTime(entry.roundsIndex * 100);
    }
    if (kxUiAnm* time = row.icons[2]) {
      time->SetVisible(1);
      time->SetTime(entry.timeIndex == 1 ? 0 : 100);
    }
    if (kxUiAnm* connection = row.icons[3]) connection->SetVisible(1);
  }
  if (kxUiAnm* bar = Anm(kPartCursor)) {
    if (kxUiAnm* idle = Anm(kPartBarsLoop + std::clamp(cursor_.windowRow, 0, kRows - 1)))
      bar->AttachTo(idle, "root", "pos", 0);
    bar->SetPosition(0.0f, 0.0f, kCursorZ);
  }
  for (kxUiVsOnlineScrollBar* holder : scrollBars_)
    if (holder != nullptr && holder->Get() != nullptr) holder->Get()->SetPosition(static_cast<float>(FirstShown()));
  kxUiVsOnlineShowGuideText("networkmode_042");
  if (ListMenu() != nullptr) {
    ListMenu()->OpenGuideLine();
    ListMenu()->OpenKeyHelp();
  }
}

void kxUiSelectSession::UpdateConnectionIcons() {
  for (int32_t r = 0; r < kRows; ++r) {
    const int32_t e = RowEntry(r);
    kxUiAnm* icon = rows_[r].icons[3];
    if (e < 0 || icon == nullptr) continue;
    // The ping measured for that session now, as the search results give it.
    const int32_t ping = ListMenu() != nullptr ? ListMenu()->GetResultPing(entries_[static_cast<size_t>(e)].index) : 0;
    const int32_t grade = ping != 0 ? kxNetLatencyLevel(ping) : entries_[static_cast<size_t>(e)].grade;
    entries_[static_cast<size_t>(e)].grade = grade;
    icon->SetTime(std::clamp(grade, 0, 3) * 100);
  }
}

int32_t kxUiSelectSession::ClickedRow() {
  kxScreenInputManager* input = kxFramework::Get().screenInput;
  if (input == nullptr || input->IsButtonTriggered(kxScreenInputManager::kLeftButton) == 0) return -1;
  // The bars' places as the idle rows show them now.
  kxUiAnm* loop = Anm(kPartLoop);
  for (int32_t r = 0; r < kRows; ++r) {
    float x = 0.0f, y = 0.0f;
    if (!NodePosition(loop, kBarNodes[r], &x, &y)) return -1;
    rowY_[r] = y;
    if (r == 0) rowX_ = x;
  }
  rowSpacing_ = rowY_[1] - rowY_[0];
  if (rowSpacing_ == 0.0f) return -1;
  const float px = static_cast<float>(input->GetPointerX());
  const float py = static_cast<float>(input->GetPointerY());
  if (px < rowX_ || px > rowX_ + 2.0f * kRowHalfWidth) return -1;
  const float half = std::abs(rowSpacing_) * 0.5f;
  for (int32_t r = 0; r < kRows; ++r)
    if (RowEntry(r) >= 0 && py >= rowY_[r] - half && py < rowY_[r] + half) return r;
  return -1;
}

void kxUiSelectSession::PhaseListIntro() {
  switch (step) {
    case 0:
      if (headerId_ != nullptr) headerId_->SetTextById("ranking_008");
      if (headerRank_ != nullptr) headerRank_->SetTextById("networkmode_406");
      if (ListMenu() != nullptr) ListMenu()->ShowKeys({0, 3, 8, 14});
      RefreshRows();
      ShowVariant(kPartBarsIn, 1);
      PlayFromStart(kPartIn);
      step = 1;
      break;
    case 1:
      if (!AnmEnded(kPartIn)) break;
      ShowVariant(kPartBarsIn, 0);
      Show(kPartIn, 0);
      ShowVariant(kPartBarsLoop, 1);
      PlayFromStart(kPartLoop);
      PlayFromStart(kPartCursor);
      step = 2;
      break;
    case 2:
      if (ListMenu() != nullptr) ListMenu()->ShowGuideTip(kListTip);
      SetPhase(3);
      break;
    default: break;
  }
}

void kxUiSelectSession::StartLeaving(int32_t back) {
  ShowVariant(kPartBarsLoop, 0);
  Show(kPartLoop, 0);
  Show(kPartCursor, 0);
  ShowVariant(kPartBarsOut, 1);
  PlayFromStart(kPartOut);
  if (back != 0) {
    if (kxNetManager* net = ListNet()) {
      net->flowFlag3 = net->flowFlag2 = 0;
      net->waitMode = 0;
    }
    if (ListMenu() != nullptr) {
      ListMenu()->CloseGuideLine();
      ListMenu()->CloseKeyHelp();
    }
  }
}

void kxUiSelectSession::PhaseBrowse() {
  UpdateConnectionIcons();
  switch (step) {
    case 0: {
      const uint32_t pressed = Pressed();
      const int32_t clicked = ClickedRow();
      if ((pressed & kxGetCancelButton()) != 0) {
        ListSound(2);
        step = 200;
      } else if ((pressed & kxGetDecideButton()) != 0 || clicked >= 0) {
        if (clicked >= 0) cursor_.SetCursor(FirstShown() + clicked, clicked);
        ListSound(24);
        step = 100;
      } else if ((pressed & kHostCardButton) != 0) {
        ListSound(1);
        step = 300;
      } else if ((pressed & kProfileButton) != 0) {
        ListSound(1);
        if (cursor_.cursor >= 0 && cursor_.cursor < static_cast<int32_t>(entries_.size()))
          kxNetworkWrapper::OpenUserOverlay(entries_[static_cast<size_t>(cursor_.cursor)].host.profile.userId);
      } else {
        const int32_t before = cursor_.cursor;
        int32_t moved = 0;
        if (cursor_.Update(moved) != 0 || moved != 0) {
          RefreshRows();
          if (cursor_.cursor != before) ListSound(0);
        }
      }
      break;
    }
    case 100: {
      joinIndex_ = cursor_.cursor;
      if (kxUiAnm* decide = Anm(kPartDecide)) {
        if (kxUiAnm* idle = Anm(kPartBarsLoop + std::clamp(cursor_.windowRow, 0, kRows - 1)))
          decide->AttachTo(idle, "root", "pos", 0);
        PlayFromStart(kPartDecide);
      }
      if (ListMenu() != nullptr) {
        ListMenu()->CloseGuideLine();
        ListMenu()->CloseKeyHelp();
      }
      step = 101;
      break;
    }
    case 101:
      if (!AnmEnded(kPartDecide)) break;
      Show(kPartDecide, 0);
      step = 102;
      break;
    case 102:
      StartLeaving(0);
      step = 103;
      break;
    case 103:
      if (AnmEnded(kPartOut)) step = 104;
      break;
    case 104: SetPhase(6); break;
    case 200:
      StartLeaving(1);
      step = 201;
      break;
    case 201:
      if (AnmEnded(kPartOut)) step = 202;
      break;
    case 202:
      back_ = 1;
      SetPhase(8);
      break;
    case 300: SetPhase(4); break;
    default: break;
  }
}

void kxUiSelectSession::PhaseHostCard() {
  switch (step) {
    case 0:
      if (ListMenu() != nullptr) ListMenu()->CloseKeyHelp();
      PlayFromStart(kPartCardFrame);
      step = 1;
      break;
    case 1: {
      if (!AnmEnded(kPartCardFrame)) break;
      ShowKeys({3});
      if (caption_ != nullptr) {
        caption_->SetTextById("networkmode_1200");
        caption_->SetAnchor(1);
        caption_->SetVisible(1);
      }
      if (hostCard_ != nullptr && cursor_.cursor >= 0 && cursor_.cursor < static_cast<int32_t>(entries_.size())) {
        const kxOnlineSessionEntry& entry = entries_[static_cast<size_t>(cursor_.cursor)];
        kxNetRecordFromDisplay(&hostRecord_, entry.host);
        hostCard_->SetPlayerRecord(&hostRecord_, 0, 1);
        hostCard_->Attach("dmy_carddisplay_hostcard", Anm(kPartCardFrame), 1);
      }
      kxUiVsOnlineShowGuideText("networkmode_1201");
      step = 2;
      break;
    }
    case 2:
      if ((Pressed() & kxGetCancelButton()) == 0) break;
      ListSound(2);
      step = 200;
      break;
    case 200:
      Show(kPartCardFrame, 0);
      if (caption_ != nullptr) caption_->SetVisible(0);
      if (hostCard_ != nullptr) hostCard_->SetAttached(0);
      ShowKeys({0, 3, 8, 14});
      SetPhase(3);
      break;
    default: break;
  }
}

void kxUiSelectSession::PhaseNothingFound() {
  const kxNetManager* net = ListNet();
  if (quick_ != 0 || (net != nullptr && net->waitMode != 0)) {
    back_ = noResult_ = 1;
    SetPhase(8);
  } else {
    SetPhase(9);
  }
}

void kxUiSelectSession::PhaseJoin() {
  switch (step) {
    case 0: {
      int32_t started = 0;
      if (invitation_ != 0) {
        started = kxNetworkWrapper::JoinFirst();
      } else if (direct_ != 0) {
        started = kxNetworkWrapper::JoinPendingRequest();
      } else {
        started = kxNetworkWrapper::Join(joinIndex_);
      }
      step = started != 0 ? 1 : 200;
      break;
    }
    case 1: {
      const int32_t r = kxNetworkWrapper::PollJoin();
      if (r == 1) step = 100;
      if (r == 2 || r == 3) step = 200;
      break;
    }
    case 100: {
      kxOnlineDuelSetJoinedListIndex(cursor_.cursor);
      kxOnlineSessionEntry entry;
      if (kxNetworkWrapper::BuildOwnLobbyRow(&entry) != 0) {
        kxOnlineDuelSetTimeLimit(kxOnlineTimeTable(entry.timeIndex));
        kxOnlineDuelSetRoundCount(kxOnlineRoundTable(entry.roundsIndex));
        if (kxOnlineMatchCondition* conditions = kxOnlineDuelConditions())
          conditions->settingOffChoice = entry.settingOff;
      }
      SetState(kStateClose);
      break;
    }
    case 200:
      kxNetworkWrapper::StartLeave();
      step = 201;
      break;
    case 201:
      if (kxNetworkWrapper::PollLeave() != 0) step = 202;
      break;
    case 202:
      if (kxNetworkWrapper::WaitDialogClosed() == 0) break;
      back_ = 1;
      SetState(kStateClose);
      break;
    default: break;
  }
}

void kxUiSelectSession::PhaseClose() {
  switch (step) {
    case 0:
      if (quick_ != 0 || invitation_ != 0 || direct_ != 0) {
        if (kxUiAnm* bar = Anm(kPartLobbyBar)) {
          bar->SetVisible(1);
          bar->SetSpeed(-1.0f);
          bar->Play();
        }
        step = 1;
      } else {
        step = 10;
      }
      break;
    case 1: {
      const kxUiAnm* bar = Anm(kPartLobbyBar);
      if (bar == nullptr || bar->GetTime() <= 0 || bar->IsFinished() != 0) step = 100;
      break;
    }
    case 10: step = 100; break;
    case 100: SetState(kStateClose); break;
    default: break;
  }
}

void kxUiSelectSession::PhaseNoResultChoice() {
  switch (step) {
    case 0: step = 1; break;
    case 1: {
      const int32_t choice = kxNetworkWrapper::GetSelectResult();
      if (choice == -2) break;
      if (ListMenu() != nullptr) ListMenu()->CloseKeyHelp();
      if (choice == 0) {
        step = 100;
      } else {
        if (kxNetManager* net = ListNet()) net->flowFlag3 = 0;
        step = 200;
      }
      break;
    }
    case 100:
      back_ = noResult_ = 1;
      SetPhase(8);
      break;
    case 200:
      back_ = 1;
      if (kxNetManager* net = ListNet()) {
        net->flowFlag3 = net->flowFlag2 = 0;
        net->waitMode = 0;
      }
      SetPhase(8);
      break;
    default: break;
  }
}

void kxUiSelectSession::PhaseFailed() {
  switch (step) {
    case 0:
      if (kxNetworkWrapper::IsDialogOpen() != 0) step = 1;
      break;
    case 1:
      if (kxNetworkWrapper::WaitDialogClosed() == 0) break;
      back_ = 1;
      SetPhase(8);
      break;
    default: break;
  }
}

void kxUiSelectSession::PhaseCancelled() {
  if (kxNetworkWrapper::WaitDialogClosed() == 0) return;
  if (kxNetManager* net = ListNet()) net->flowFlag3 = 0;
  back_ = 1;
  SetPhase(8);
}

}  // namespace VSOnline

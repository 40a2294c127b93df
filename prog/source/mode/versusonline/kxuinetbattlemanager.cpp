#include "mode/versusonline/kxuinetbattlemanager.h"

#include <algorithm>
#include <random>
#include <string>

#include "gameservice/gameservice.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxsharedobjectregistry.h"
#include "mode/guide/kxuiguide.h"
#include "mode/kxcmnmenumanager.h"
#include "network/kxbuttonsetting.h"
#include "mode/versusonline/kxuipasswordsettingwindow.h"
#include "mode/versusonline/kxuisearchcondition.h"
#include "mode/versusonline/kxuiselectmatch.h"
#include "mode/versusonline/kxuiawait.h"
#include "mode/versusonline/kxuiselectsession.h"
#include "mode/versusonline/kxuiranking.h"
#include "network/kxinvitedparam.h"
#include "network/kxnetmanager.h"
#include "network/kxnetrecordkeeping.h"
#include "network/kxnetrecords.h"
#include "network/kxnetsession.h"
#include "network/kxnetsessionwin32.h"
#include "network/kxnetuserid.h"
#include "network/kxsystemdialog.h"
#include "network/scene/kxscenenetwork.h"
#include "os/os.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuinetdialog.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

namespace {

kxUiNetBattleManager* g_manager = nullptr;
kxUiNetBattleManager::RankOfPoints g_rankOf = kxNetGetRankId;
kxUiNetBattleManager::ScreenObserver g_screenObserver = nullptr;

// Search half-widths by rank number and attempt.
constexpr int32_t kRankWindows[kxUiNetBattleManager::kRankRows][kxUiNetBattleManager::kSearchAttempts] = {
    {100000, 200000, 300000},    {100000, 200000, 300000},    {100000, 200000, 300000},    {100000, 200000, 300000},
    {100000, 200000, 300000},    {100000, 200000, 300000},    {100000, 200000, 300000},    {100000, 200000, 300000},
    {100000, 200000, 300000},    {100000, 200000, 300000},    {300000, 800000, 1100000},   {300000, 1000000, 1450000},
    {400000, 1100000, 1800000},  {400000, 1300000, 2150000},  {500000, 1500000, 2500000},  {600000, 1700000, 2850000},
    {600000, 1900000, 3100000},  {700000, 2100000, 3500000},  {800000, 2300000, 3900000},  {800000, 2500000, 4300000},
    {900000, 2700000, 4700000},  {1000000, 3000000, 5200000}, {1100000, 3200000, 5500000}, {1200000, 3500000, 6000000},
    {1200000, 3700000, 6500000}, {1300000, 3900000, 7000000}, {1400000, 4200000, 7400000}, {1500000, 4500000, 8000000},
    {1700000, 5000000, 8350000}, {1700000, 5000000, 8350000},
};

// The key-help entries: presets of the bar for 0-5, then {key, text}.
constexpr int32_t kPresetEntries[6] = {0, 7, 8, 6, 5, 1};
struct KeyEntry {
  int32_t key;
  const char* text;
};
constexpr KeyEntry kKeyEntries[12] = {
    {5, "networkmode_026"},   {5, "networkmode_049"}, {6, "ranking_008"},      {5, "networkmode_150"},
    {2, "networkmode_1300"},  {3, "ranking_001"},     {18, "networkmode_303"}, {3, "networkmode_051"},
    {7, "campaign_sys_0092"}, {18, "tips_show"},      {2, "networkmode_178"},  {3, "practice_m008"},
};

kxNetManager* Net() { return kxNetManager::GetInstance(); }

// The matching result the online root scene publishes, when it does.
void SetMatchingResult(int32_t value) {
  kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
  if (shared == nullptr) return;
  if (kxNetMatchingResult* result = shared->Find(kxSceneNetwork::kMatchingResultName)->Get<kxNetMatchingResult>())
    result->value = value;
}

int32_t FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 60;
}

int32_t VersionKey() { return kxNetGetVersionKey(); }

int32_t LocalRegion() {
  const kxNetManager* net = Net();
  const int32_t region = net != nullptr ? net->localProfile.regionCode : 2;
  return region == 2 ? 3 : region;
}

// A password of nine digits from the player's name and the clock.
int32_t NewPassword() {
  const char* name = platform::gameservice::GetUserName();
  std::string text = name != nullptr ? name : "";
  text += std::to_string(os::NowMilliseconds());
  uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  std::mt19937_64 generator(hash);
  std::uniform_int_distribution<int32_t> digits(0, 999999999);
  return digits(generator);
}

bool IsOpeningOrOpen(const kxUiTransition& t) {
  const int32_t phase = t.GetPhase();
  return phase == kxUiTransition::kOpening || phase == kxUiTransition::kOpened;
}

void OpenIfClosing(kxUiTransition* t) {
  if (t != nullptr && !IsOpeningOrOpen(*t)) t->Open();
}

void CloseIfOpening(kxUiTransition* t) {
  if (t != nullptr && IsOpeningOrOpen(*t)) t->Close();
}

void PlaySound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

}  // namespace

// ---- life

void kxUiNetBattleManager::SetRankQuery(RankOfPoints query) { g_rankOf = query != nullptr ? query : kxNetGetRankId; }

void kxUiNetBattleManager::SetScreenObserver(ScreenObserver observer) { g_screenObserver = observer; }

int32_t kxUiNetBattleManager::RankWindow(int32_t rank, int32_t attempt) {
  // The rank table's numbers are not trusted to stay inside the rows.
  rank = std::clamp(rank, 0, kRankRows - 1);
  attempt = std::clamp(attempt, 0, kSearchAttempts - 1);
  return kRankWindows[rank][attempt];
}

kxUiNetBattleManager* kxUiNetBattleManager::Create() {
  if (g_manager == nullptr) {
    g_manager = new kxUiNetBattleManager();
    g_manager->Setup();
  }
  return g_manager;
}

kxUiNetBattleManager* kxUiNetBattleManager::Get() { return g_manager; }

void kxUiNetBattleManager::Destroy() {
  delete g_manager;
  g_manager = nullptr;
}

kxUiNetBattleManager::kxUiNetBattleManager()
    : kxUiTaskBase("kxUiNetBattleManager::Ctrl", 28, kTaskMask, "kxUiNetBattleManager::Draw", 115, kTaskMask) {
  for (int32_t& id : keyEntries_) id = -1;
}

kxUiNetBattleManager::~kxUiNetBattleManager() {
  ReleaseAll();
  RemoveListeners();
  if (g_manager == this) g_manager = nullptr;
}

void kxUiNetBattleManager::Setup() {
  SetMatchingResult(0);
  if (dialog_ == nullptr) {
    dialog_ = new kxUiNetDialog();
    dialog_->Create(kWindowDepth);
  }
  if (selectWindow_ == nullptr) {
    selectWindow_ = new kxUiSelectWindowApp("kxUiSelectWindowApp::Ctrl", 28, 0xffffffffu, "kxUiSelectWindowApp::Draw",
                                            115, 0xffffffffu);
    selectWindow_->CreateDefault();
    selectWindow_->SetPosition(selectWindow_->position.x, selectWindow_->position.y, kWindowDepth);
  }
  if (passwordWindow_ == nullptr) {
    passwordWindow_ = new kxUiPasswordSettingWindow("kxUiPasswordSettingWindow::Ctrl", 28, 0xffffffffu,
                                                    "kxUiPasswordSettingWindow::Draw", 115, 0xffffffffu);
    passwordWindow_->Setup();
  }
  if (guideLine_ == nullptr) {
    guideLine_ =
        new kxUiScrollFontApp("kxUiScrollFontApp::Ctrl", 28, 0xffffffffu, "kxUiScrollFontApp::Draw", 115, 0xffffffffu);
    guideLine_->CreateDefault(1, 1);
    guideLine_->SetPosition(guideLine_->position.x, guideLine_->position.y, kWindowDepth);
    guideLine_->transition.RequestPhase(kxUiTransition::kClosed);
  }
  if (keyHelp_ == nullptr) {
    keyHelp_ = new kxUiKeyHelpApp("kxUiKeyHelpApp::Ctrl", 28, 0, "kxUiKeyHelpApp::Draw", 115, 0);
    keyHelp_->Setup();
    for (int32_t i = 0; i < 6; ++i) keyEntries_[i] = keyHelp_->AddPreset(kPresetEntries[i]);
    for (int32_t i = 0; i < 12; ++i)
      keyEntries_[6 + i] = keyHelp_->AddKey(kKeyEntries[i].key, kxGetText(kKeyEntries[i].text));
    keyHelp_->SetAllVisible(0);
    keyHelp_->SetDepth(kWindowDepth);
    keyHelp_->RequestPhase(kxUiTransition::kClosed);
  }
}

void kxUiNetBattleManager::ReleaseAll() {
  for (kxUiVsOnlineBase*& screen : screens_) {
    if (screen == nullptr) continue;
    screen->ReleaseAll();
    delete screen;
    screen = nullptr;
  }
  delete passwordWindow_;
  passwordWindow_ = nullptr;
  delete selectWindow_;
  selectWindow_ = nullptr;
  delete guideLine_;
  guideLine_ = nullptr;
  delete keyHelp_;
  keyHelp_ = nullptr;
  delete dialog_;
  dialog_ = nullptr;
  messageWindow = 0;
  platformDialog_ = 0;
  friendList_.reset();
}

void kxUiNetBattleManager::Ctrl() {
  if (pendingScreen_ != kVsOnlineNoRequest) {
    const int32_t target = pendingScreen_;
    pendingScreen_ = kVsOnlineNoRequest;
    if (kxUiVsOnlineHandOver(screens_, target, &currentScreen_) && currentScreen_ == target &&
        g_screenObserver != nullptr)
      g_screenObserver(target);
  }
  for (kxUiVsOnlineBase* screen : screens_)
    if (screen != nullptr) screen->Ctrl();
  if (currentScreen_ < 0 || currentScreen_ >= kVsOnlineScreenCount || screens_[currentScreen_] == nullptr) return;
  const int32_t next = screens_[currentScreen_]->GetNextScreen();
  if (next == kVsOnlineNoRequest) return;
  pendingScreen_ = next;
  if (next == kVsOnlineLeave) {
    OpenKeyHelp();
    OpenGuideLine();
  }
}

void kxUiNetBattleManager::Draw() {
  for (kxUiVsOnlineBase* screen : screens_)
    if (screen != nullptr) screen->Draw();
}

// ---- screens

void kxUiNetBattleManager::CreateScreens() {
  // Screens not yet part of the program stay missing and their codes wait.
  AdoptScreen(kVsOnlineSelectMatch, new kxUiSelectMatch());
  AdoptScreen(kVsOnlineSearchCondition, new kxUiSearchCondition());
  AdoptScreen(kVsOnlineSelectSession, new VSOnline::kxUiSelectSession());
  AdoptScreen(kVsOnlineLobby, new VSOnline::kxUiAwait());
  AdoptScreen(kVsOnlineRanking, new VSOnline::kxUiRanking());
}

void kxUiNetBattleManager::AdoptScreen(int32_t index, kxUiVsOnlineBase* screen) {
  if (index < 0 || index >= kVsOnlineScreenCount) {
    delete screen;
    return;
  }
  delete screens_[index];
  screens_[index] = screen;
}

kxUiVsOnlineBase* kxUiNetBattleManager::GetScreen(int32_t index) const {
  return index >= 0 && index < kVsOnlineScreenCount ? screens_[index] : nullptr;
}

void kxUiNetBattleManager::ReturnToMatchSelect() {
  kxNetManager* net = Net();
  restoreCode_ = net != nullptr ? net->GetReturnCode() : 0;
  if (auto* select = dynamic_cast<kxUiSelectMatch*>(screens_[kVsOnlineSelectMatch]))
    select->SetRestoreCode(restoreCode_);
  pendingScreen_ = kVsOnlineSelectMatch;
  if (net != nullptr) net->ClearReturnCode();
}

// ---- windows

void kxUiNetBattleManager::ShowDialog(const char* text, int32_t byId, int32_t mode) {
  if (dialog_ == nullptr) return;
  // The button modes are the dialog's button kinds.
  dialog_->SetSearchMode(mode == kBusy ? 1 : 0);
  dialog_->SetButtonKindQuiet(mode >= 0 && mode <= kBusy ? mode : kBusy);
  dialog_->Open(text, byId);
  platformDialog_ = 0;
}

void kxUiNetBattleManager::ShowDialogWithKeys(const char* text, int32_t byId, int32_t mode) {
  ShowDialog(text, byId, mode);
  if (keyHelp_ != nullptr && keyHelp_->GetPhase() == kxUiTransition::kClosed) keyHelp_->Open();
  switch (mode) {
    case kDecideCloses: ShowKeys({4}); break;
    case kCancelCloses: ShowKeys({5}); break;
    case kEither: ShowKeys({0, 5}); break;
    case kDecide: ShowKeys({1}); break;
    default: break;
  }
}

void kxUiNetBattleManager::ShowDialogText(const char* text) {
  ShowDialog(text, 0, kDecideCloses);
  ShowKeys({4});
}

void kxUiNetBattleManager::ShowError(int32_t code) {
  const char* id = kxNetManager::GetErrorTextId(code, 0);
  ShowDialogText(id != nullptr ? kxGetText(id) : "");
}

void kxUiNetBattleManager::DismissDialog(int32_t atOnce) {
  if (dialog_ == nullptr) return;
  if (atOnce != 0) {
    dialog_->Dismiss();
  } else {
    dialog_->Close();
  }
}

bool kxUiNetBattleManager::ShowPlatformError(int32_t code, int32_t takeOver) {
  const kxNetManager* net = Net();
  if (net != nullptr && net->IsDisconnectDialogOpen()) return false;
  const char* id = kxNetManager::GetErrorTextId(code, 0);
  if (kxSystemDialog::Get()->Open(kxSystemDialog::kOk, 0, id != nullptr ? kxGetText(id) : "") != 0) return false;
  if (takeOver != 0) {
    platformDialog_ = 1;
    if (dialog_ != nullptr) dialog_->Close();
  }
  return true;
}

void kxUiNetBattleManager::CreateFriendList() {
  // The friends are the service's, or those of a lobby client a test set.
  namespace gs = platform::gameservice;
  if (friendList_ == nullptr && (gs::IsRunning() || gs::GetLobbyClient() != nullptr))
    friendList_ = std::make_unique<kxNetFriendList>(0);
}

bool kxUiNetBattleManager::IsFriendListReady() const { return friendList_ == nullptr || friendList_->IsReady(); }

int32_t kxUiNetBattleManager::IsDialogClosed() const {
  if (platformDialog_ != 0) return kxSystemDialog::Get()->IsIdle() ? 1 : 0;
  return dialog_ == nullptr || dialog_->GetPhase() == kxUiTransition::kClosed ? 1 : 0;
}

int32_t kxUiNetBattleManager::IsDialogOpen() const {
  if (platformDialog_ != 0) return kxSystemDialog::Get()->IsOpen() ? 1 : 0;
  return dialog_ == nullptr || dialog_->GetPhase() == kxUiTransition::kOpened ? 1 : 0;
}

void kxUiNetBattleManager::AskInSelectWindow(const char* textId) {
  if (selectWindow_ == nullptr) return;
  selectWindow_->SetYesNoMessage(textId, 0, 1);
  selectWindow_->keyHelp = keyHelp_;
  selectWindow_->Open();
  ShowKeys({0, 5});
}

void kxUiNetBattleManager::AskNoOpponent() {
  const kxNetManager* net = Net();
  if (net != nullptr && net->waitMode != 0) return;
  AskInSelectWindow("networkmode_135");
}

int32_t kxUiNetBattleManager::GetSelectResult() {
  if (selectWindow_ == nullptr) return 0;
  if (selectWindow_->GetPhase() != kxUiTransition::kClosed) return -2;
  selectWindow_->SetPosition(selectWindow_->position.x, selectWindow_->position.y, kWindowDepth);
  return selectWindow_->list != nullptr ? selectWindow_->list->decided : -1;
}

void kxUiNetBattleManager::SetGuideText(const char* textId) {
  if (guideLine_ == nullptr) return;
  if (textId == nullptr) {
    guideLine_->SetText(nullptr);
  } else {
    guideLine_->SetTextById(textId);
  }
}

void kxUiNetBattleManager::OpenGuideLine() { OpenIfClosing(guideLine_ != nullptr ? &guideLine_->transition : nullptr); }
void kxUiNetBattleManager::CloseGuideLine() {
  CloseIfOpening(guideLine_ != nullptr ? &guideLine_->transition : nullptr);
}
void kxUiNetBattleManager::OpenKeyHelp() { OpenIfClosing(keyHelp_); }
void kxUiNetBattleManager::CloseKeyHelp() { CloseIfOpening(keyHelp_); }
void kxUiNetBattleManager::ClosePasswordWindow() { CloseIfOpening(passwordWindow_); }

void kxUiNetBattleManager::ShowKeys(const std::vector<int32_t>& entries) {
  if (keyHelp_ == nullptr) return;
  keyHelp_->SetAllVisible(0);
  for (const int32_t index : entries)
    if (index >= 0 && index < kKeyEntryCount) keyHelp_->SetEntryVisible(1, keyEntries_[index]);
  keyHelp_->Layout();
}

uint32_t kxUiNetBattleManager::GetPressedButtons() const {
  uint32_t pressed = keyHelp_ != nullptr ? keyHelp_->HitTest() : 0u;
  const kxUiManager* ui = kxFramework::Get().uiManager;
  if (ui != nullptr && ui->padInput != nullptr) pressed |= ui->padInput->GetTriggered();
  return pressed;
}

void kxUiNetBattleManager::ShowLobbyPassword(int32_t mode) {
  if (passwordWindow_ == nullptr || IsOpeningOrOpen(*passwordWindow_) || session_ == nullptr) return;
  const int32_t password = session_->GetMemberTable().attributes[3].value;
  if (password == -1) return;
  passwordWindow_->SetMode(mode);
  passwordWindow_->SetNumber(password);
  passwordWindow_->Open();
}

void kxUiNetBattleManager::ShowGuideTip(uint32_t key) {
  if (kxCmnMenuManager* common = kxCmnMenuManager::Get()) common->GuideTalk(key);
}

bool kxUiNetBattleManager::IsGuideBusy() const {
  const kxUiCmnMenu* common = kxCmnMenuManager::CurrentMenu();
  return common != nullptr && kxCmnMenuManager::IsGuideTalking(common->GetGuide());
}

void kxUiNetBattleManager::StopGuideTip() {
  const kxUiCmnMenu* common = kxCmnMenuManager::CurrentMenu();
  if (kxUiGuide* guide = common != nullptr ? common->GetGuide() : nullptr) guide->StopVoice();
}

// ---- listeners

kxNetSession* kxUiNetBattleManager::EnsureSession() {
  kxNetManager* net = Net();
  if (net == nullptr) return nullptr;
  if (net->session == nullptr) net->session = new kxNetSession();
  session_ = net->session;
  return session_;
}

void kxUiNetBattleManager::InstallListeners() {
  if (listenersInstalled_ != 0 || session_ == nullptr) return;
  session_->SetListener(0, this, &kxUiNetBattleManager::OnMemberJoined);
  session_->SetListener(1, this, &kxUiNetBattleManager::OnMemberLeft);
  listenersInstalled_ = 1;
}

void kxUiNetBattleManager::RemoveListeners() {
  if (session_ != nullptr && listenersInstalled_ != 0) {
    session_->RemoveListener(0);
    session_->RemoveListener(1);
  }
  listenersInstalled_ = 0;
  session_ = nullptr;
}

void kxUiNetBattleManager::OnMemberJoined(const kxNetSessionMember& /*member*/) {
  if (kxNetManager* net = Net()) net->SendPlayerRecord();
}

void kxUiNetBattleManager::OnMemberLeft(const kxNetUserId& user) {
  if (kxNetManager* net = Net()) net->RemovePlayerRecord(user.Get());
}

void kxUiNetBattleManager::ShowSessionError() {
  if (session_ != nullptr) ShowError(session_->GetError().code);
}

int32_t kxUiNetBattleManager::LocalRankPoints() const {
  const kxNetManager* net = Net();
  return net != nullptr ? static_cast<int32_t>(net->localProfile.battlePoints) : 0;
}

// ---- creation

int32_t kxUiNetBattleManager::CreateLobby(int32_t kind, kxOnlineMatchCondition* conditions) {
  kxOnlineMatchCondition none;
  if (conditions == nullptr) conditions = &none;
  if (EnsureSession() == nullptr) return 0;
  kxNetSessionSettings settings;
  settings.callerValue = kind;
  if (kind == 0 || kind == 1) {
    settings.memberLimit = 2;
    settings.privateFlag = kind == 0 ? conditions->hostChoice : 0;
  }
  requestMode_ = kRequestCreate;
  if (conditions->password != -1) conditions->password = NewPassword();
  const int32_t points = LocalRankPoints();
  const int32_t values[10] = {VersionKey(),
                              points,
                              points,
                              conditions->password,
                              LocalRegion(),
                              conditions->areaChoice,
                              conditions->roundChoice,
                              conditions->timeChoice,
                              kind,
                              conditions->settingOffChoice};
  for (int32_t i = 0; i < 10; ++i) {
    settings.attributes[i].key = i;
    settings.attributes[i].present = (i == 6 || i == 7) && kind != 0 && kind != 1 ? 0 : 1;
    settings.attributes[i].value = values[i];
  }
  settings.invisible = kind == 1 ? 1 : 0;
  // Searchers of another region drop a lobby that wants the same area.
  if (conditions->areaChoice == 0) {
    settings.attributes[5].value = LocalRegion();
  } else {
    settings.attributes[5].present = 0;
  }
  InstallListeners();
  kxNetBuildLobbyAttributes(session_);
  if (!session_->Create(&settings)) {
    ShowSessionError();
    return 0;
  }
  ShowDialog("networkmode_095", 1, kBusy);
  ShowKeys({});
  return 1;
}

int32_t kxUiNetBattleManager::PollCreate() {
  if (session_ == nullptr) return 2;
  if (!session_->IsIdle()) return 0;
  if (session_->HasError()) {
    kxNetSession* failed = session_;
    ShowSessionError();
    RemoveListeners();
    // A failed create leaves the session in its lobby state without a
    // lobby, where it refuses every create: it leaves, so that the next
    // try may create again.
    failed->Leave();
    return 2;
  }
  kxNetManager* net = Net();
  if (net != nullptr) net->BindMessageSocket(session_->GetMessageSocket());
  if (session_->GetState() != kxNetSession::kStatePlaying) return 0;
  if (net != nullptr) {
    kxNetPlayerRecord record;
    record.profile = net->localProfile;
    record.counters = net->localCounters;
    if (const kxNetSessionMember* local = session_->GetLocalMember()) {
      record.userId = local->identity;
      record.memberNumber = static_cast<uint32_t>(local->memberNumber);
    }
    record.host = session_->IsHost() ? 1u : 0u;
    net->AddPlayerRecord(record);
  }
  DismissDialog(1);
  return 1;
}

// ---- search

int32_t kxUiNetBattleManager::StartSearch(int32_t kind, const kxOnlineMatchCondition* conditions, int32_t quick) {
  kxOnlineMatchCondition none;
  if (conditions == nullptr) conditions = &none;
  filter_ = kxNetSessionSearchFilter{};
  filter_.friendSearch = 0;
  filter_.menuValues[0] = 1;
  filter_.menuValues[1] = quick;
  requestMode_ = quick != 0 ? kRequestQuick : kRequestSearch;
  searchKind_ = kind;
  auto set = [this](int32_t index, int32_t enabled, int32_t value, int32_t comparison) {
    kxNetSessionSearchFilter::Entry& e = filter_.filters[index];
    e.enabled = enabled;
    e.value = value;
    e.comparison = comparison;
  };
  set(0, 1, VersionKey(), kEqual);
  set(8, 1, kind, kind == -1 ? kNotEqual : kEqual);
  const int32_t open = conditions->password == -1 ? 1 : 0;
  if (kind == 0) {
    if (conditions->roundChoice != -1) set(6, open, conditions->roundChoice, kEqual);
    if (conditions->timeChoice != -1) set(7, open, conditions->timeChoice, kEqual);
    set(3, 1, conditions->password, kEqual);
  }
  const int32_t points = LocalRankPoints();
  if (conditions->rankMode == 0) {
    const int32_t w = RankWindow(g_rankOf(static_cast<uint32_t>(points)), 0);
    set(1, open, std::max(points - w, 0), kAtLeast);
    set(2, open, points + w, kAtMost);
  } else if (conditions->rankMode == 1) {
    set(1, open, points, kGreater);
    set(2, open, -1, kNotEqual);
  }
  if (conditions->areaChoice == 0) set(4, open, LocalRegion(), kEqual);
  set(9, open, conditions->settingOffChoice != 0 ? 1 : 0, kEqual);
  hostProfiles_.clear();
  for (int32_t i = 0; i < kxNetSessionSearchResult::kAttributeCount; ++i) filter_.filters[i].key = i;
  filter_.filters[5].enabled = 0;

  if (search_ == nullptr) {
    // Room for eight results, as the network manager's searches have.
    search_ = std::make_unique<kxNetSessionSearch>();
    search_->SetMaxResults(kSearchCapacity);
  }
  kxNetSessionSearch::SetLocalRegion(static_cast<uint8_t>(LocalRegion()));
  cancelPending_ = 0;
  pings_.clear();
  if (!search_->StartSearch(filter_)) {
    ShowError(search_->GetErrorCode());
    ReleaseSearch();
    return 0;
  }
  searchRetries_ = 0;
  retryFrames_ = FrameRate() * 2;
  ShowDialog("networkmode_037", 1, kBusy);
  return 1;
}

void kxUiNetBattleManager::ApplyRankWindow(int32_t attempt) {
  const int32_t points = LocalRankPoints();
  const int32_t w = RankWindow(g_rankOf(static_cast<uint32_t>(points)), attempt);
  filter_.filters[1].value = std::max(points - w, 0);
  filter_.filters[2].value = points + w;
}

bool kxUiNetBattleManager::CancelCheck() {
  if (IsDialogOpen() == 0 || cancelPending_ != 0) return false;
  if ((GetPressedButtons() & kxGetCancelButton()) == 0) return false;
  PlaySound(2);
  cancelPending_ = 1;
  if (search_ != nullptr) search_->SetAbort();
  return true;
}

int32_t kxUiNetBattleManager::PollSearch(int32_t question) {
  if (search_ == nullptr) return kSearchError;
  search_->Update();
  if (!search_->IsDone()) return CancelCheck() ? CancelSearch() : kSearchRunning;
  if (search_->HasError()) {
    ShowError(search_->GetErrorCode());
    ReleaseSearch();
    return kSearchError;
  }
  if (search_->GetResultCount() > 0) {
    pings_.assign(static_cast<size_t>(search_->GetResultCount()), 0);
    CollectHostProfiles();
    DismissDialog(1);
    return kSearchFound;
  }
  if (searchKind_ == 1) {
    ++searchRetries_;
    if (searchRetries_ < kSearchAttempts) {
      if (CancelCheck()) return CancelSearch();
      ApplyRankWindow(searchRetries_);
      if (!search_->StartSearch(filter_)) {
        ShowError(search_->GetErrorCode());
        ReleaseSearch();
        return kSearchError;
      }
      return kSearchRetrying;
    }
  }
  if (question != 0) {
    if (requestMode_ != kRequestQuick) {
      if (selectWindow_ != nullptr)
        selectWindow_->SetPosition(selectWindow_->position.x, selectWindow_->position.y, kQuestionDepth);
      AskNoOpponent();
      const kxNetManager* net = Net();
      if (net == nullptr || net->waitMode == 0) ShowGuideTip(kNoOpponentTip);
    }
    DismissDialog(1);
  } else {
    ShowDialog("networkmode_038", 1, kDecideCloses);
    ShowGuideTip(kNoOpponentTip);
  }
  ReleaseSearch();
  return kSearchNothing;
}

int32_t kxUiNetBattleManager::CancelSearch() {
  DismissDialog(1);
  ReleaseSearch();
  return kSearchCancelled;
}

void kxUiNetBattleManager::ReleaseSearch() {
  search_.reset();
  cancelPending_ = 0;
}

int32_t kxUiNetBattleManager::GetResultPing(int32_t index) const {
  return index >= 0 && index < static_cast<int32_t>(pings_.size()) ? pings_[static_cast<size_t>(index)] : 0;
}

void kxUiNetBattleManager::SetResultPing(int32_t index, int32_t ping) {
  if (index < 0) return;
  if (index >= static_cast<int32_t>(pings_.size())) pings_.resize(static_cast<size_t>(index) + 1, 0);
  pings_[static_cast<size_t>(index)] = ping;
}

int32_t kxUiNetBattleManager::PickBestResult() const {
  const int32_t count = search_ != nullptr ? search_->GetResultCount() : static_cast<int32_t>(pings_.size());
  int32_t best = -1, bestPing = 0;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t ping = GetResultPing(i);
    if (best < 0 || bestPing == 0 || (ping != 0 && ping <= bestPing)) {
      best = i;
      bestPing = ping;
    }
  }
  return best;
}

void kxUiNetBattleManager::RequestPings() {
  if (search_ == nullptr) return;
  const int32_t count = search_->GetResultCount();
  pings_.assign(static_cast<size_t>(count), 0);
  for (int32_t i = 0; i < count; ++i)
    if (const kxNetSessionSearchResult* r = search_->GetResult(i))
      search_->AddLatencyQuery(r->owner.Get(), &pings_[static_cast<size_t>(i)]);
}

void kxUiNetBattleManager::StopPings() {
  if (search_ != nullptr) search_->StopLatencyTask();
}

// ---- joining

int32_t kxUiNetBattleManager::Join(int32_t resultIndex) {
  if (EnsureSession() == nullptr) return 0;
  InstallListeners();
  joinedByInvitation_ = 0;
  StopPings();
  bool ok = false;
  kxInvitedParam* invited = kxFramework::Get().invitedParam;
  if (invited != nullptr && invited->GetPending() != 0) {
    session_->SetLobbyDataHandler(&kxUiNetBattleManager::OnInvitedLobbyData, this);
    ok = session_->JoinInvited();
    if (ok) {
      joinedByInvitation_ = 1;
      invited->ClearPending();
    }
  } else {
    const kxNetSessionSearchResult* result = search_ != nullptr ? search_->GetResult(resultIndex) : nullptr;
    ok = result != nullptr && session_->Join(result);
  }
  if (!ok) {
    ShowSessionError();
    RemoveListeners();
    return 0;
  }
  ShowDialog("networkmode_090", 1, kBusy);
  ShowKeys({});
  SetInviteAcceptAllowed(0);
  return 1;
}

void kxUiNetBattleManager::SetInviteAcceptAllowed(int32_t allowed) const {
  const kxInvitedParam* invited = kxFramework::Get().invitedParam;
  if (invited != nullptr && invited->GetHandler() != nullptr) invited->GetHandler()->SetAcceptAllowed(allowed);
}

int32_t kxUiNetBattleManager::JoinPendingRequest() {
  // A request handed over from another mode cannot be joined on this
  // platform: it is consumed and counts as a failure.
  kxInvitedParam* invited = kxFramework::Get().invitedParam;
  if (invited != nullptr && invited->GetPending() != 0) return Join(-1);
  if (EnsureSession() != nullptr) ShowSessionError();
  return 0;
}

int32_t kxUiNetBattleManager::PollJoin() {
  if (session_ == nullptr) return 2;
  if (!session_->IsIdle()) return 0;
  // The join has run its course: invitations may be accepted again.
  SetInviteAcceptAllowed(1);
  if (session_->HasError()) {
    int32_t code = session_->GetError().code;
    if (code == 1) code = 7;
    const int32_t result = code >= 7 && code <= 9 ? 3 : 2;
    const char* id = kxNetManager::GetErrorTextId(code, 0);
    ShowDialogWithKeys(id != nullptr ? kxGetText(id) : "", 0, kDecideCloses);
    ReleaseSearch();
    return result;
  }
  kxNetManager* net = Net();
  if (net != nullptr) net->BindMessageSocket(session_->GetMessageSocket());
  if (session_->GetState() != kxNetSession::kStatePlaying) return 0;
  if (net != nullptr) net->SendPlayerRecord();
  joinedByInvitation_ = 0;
  DismissDialog(1);
  return 1;
}

// ---- leaving and removal

int32_t kxUiNetBattleManager::StartLeave() {
  operationState_ = 0;
  if (session_ == nullptr) session_ = Net() != nullptr ? Net()->session : nullptr;
  if (session_ != nullptr) session_->Leave();
  return 1;
}

int32_t kxUiNetBattleManager::PollLeave() {
  switch (operationState_) {
    case 0:
      if (session_ != nullptr && !session_->IsIdle()) return 0;
      if (kxNetManager* net = Net()) net->BindMessageSocket(nullptr);
      operationState_ = 1;
      return 0;
    case 1:
      RemoveListeners();
      ReleaseSearch();
      if (kxNetManager* net = Net()) net->ClearPlayerRecords();
      operationState_ = 2;
      return 1;
    default: return 1;
  }
}

int32_t kxUiNetBattleManager::RemoveGuest(int32_t memberNumber) {
  operationState_ = 0;
  removalDone_ = 0;
  if (session_ != nullptr) session_->KickMember(memberNumber);
  return 1;
}

bool kxUiNetBattleManager::PollRemoval() {
  if (operationState_ == 0 && (session_ == nullptr || session_->IsIdle())) {
    if (session_ != nullptr && session_->HasError()) {
      operationState_ = 2;
    } else {
      operationState_ = 1;
      removalDone_ = 1;
    }
  }
  return operationState_ == 1 || operationState_ == 2;
}

void kxUiNetBattleManager::PrepareMatch() {
  SetMatchingResult(2);
  kxNetManager* net = Net();
  if (net == nullptr) return;
  kxNetPlayerRecord* own = net->FindOwnRecord();
  kxNetPlayerRecord* opponent = net->FindHostRecord();
  if (opponent == own) opponent = net->FindGuestRecord();
  const int32_t kind = kxNetGetMatchKind(net->session);
  const bool host = net->session != nullptr && net->session->IsHost();
  const int32_t ownSide = kind <= 3 && !host ? 1 : 0;
  net->localSide = ownSide;
  // Both records take their side: the fighters read their buttons through
  // the side's button map, and the settlement counts and rates from the
  // match info's profiles and counters.
  const auto takeSide = [net](int32_t side, const kxNetPlayerRecord& record) {
    net->SetButtonMap(side, record.buttonMap);
    net->SetSideProfile(side, record.profile);
    net->SetSideCounters(side, record.counters);
  };
  if (own != nullptr) takeSide(ownSide, *own);
  if (opponent != nullptr && opponent != own) {
    takeSide(1 - ownSide, *opponent);
    // The points the match can win or lose against this opponent: the
    // window the leaderboard upload takes the new points in.
    int64_t low = 0, high = 0;
    kxNetEstimatePointsRange(ownSide, static_cast<int32_t>(opponent->profile.battlePoints), &low, &high);
    net->SetRankingRange(static_cast<int32_t>(low), static_cast<int32_t>(high), static_cast<int32_t>(kNetMaxPoints));
  }
}

void kxUiNetBattleManager::AddHostProfile(const kxNetSessionSearchResult* result,
                                          const std::vector<kxNetSessionPair>& pairs) {
  if (result == nullptr) return;
  const uint64_t owner = result->owner.Get();
  for (const HostProfile& entry : hostProfiles_)
    if (entry.userId == owner) return;
  HostProfile entry;
  entry.userId = owner;
  kxNetBattleCounters counters;
  kxNetProfileFromLobby(&entry.profile, &counters, result, pairs, owner);
  hostProfiles_.push_back(entry);
}

void kxUiNetBattleManager::CollectHostProfiles() {
  if (search_ == nullptr) return;
  for (int32_t i = 0; i < search_->GetResultCount(); ++i) {
    const kxNetSessionSearchResult* result = search_->GetResult(i);
    if (result == nullptr) continue;
    kxNetSessionAttribute attributes[kxNetSessionSearchResult::kAttributeCount];
    std::vector<kxNetSessionPair> pairs;
    ReadLobbyAttributes(attributes, result->lobbyId, &pairs);
    AddHostProfile(result, pairs);
  }
}

void kxUiNetBattleManager::OnInvitedLobbyData(const kxNetSessionPair* pairs, int32_t count, void* user) {
  auto* self = static_cast<kxUiNetBattleManager*>(user);
  if (self == nullptr || self->session_ == nullptr) return;
  std::vector<kxNetSessionPair> list;
  if (pairs != nullptr && count > 0) list.assign(pairs, pairs + count);
  self->AddHostProfile(&self->session_->GetMemberTable(), list);
}

const kxNetPlayerProfile* kxUiNetBattleManager::FindHostProfile(const kxNetSessionSearchResult* result) const {
  if (result == nullptr) return nullptr;
  for (const HostProfile& entry : hostProfiles_)
    if (entry.userId == result->owner.Get()) return &entry.profile;
  return nullptr;
}

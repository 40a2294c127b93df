#include "mode/versusonline/kxuiawait.h"

#include <cstring>

#include "kxframework.h"
#include "kxpadquery.h"
#include "mode/playercard/kxuiplayercardbase.h"
#include "savedata/kxplayercarddata.h"
#include "mode/versusonline/kxonlineduelaccess.h"
#include "mode/versusonline/kxnetrecordsync.h"
#include "mode/versusonline/kxonlineruletables.h"
#include "mode/versusonline/kxuinetbattlemanager.h"
#include "network/kxnetchoicesync.h"
#include "network/kxnetmanager.h"
#include "network/kxnetsession.h"
#include "network/kxnetworkwrapper.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/cmn/kxuiwindowapp.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

namespace VSOnline {

namespace {

using P = kxUiPartDesc;
constexpr const char* kPlat = kxUiAwait::kPlatFile;
constexpr const char* kLang = kxUiAwait::kLangFile;
constexpr const char* kCmn = kxUiAwait::kCommonFile;
constexpr const char* kCardNode = "dmy_online_matching00_card";
constexpr const char* kCardAnim = "dmy_online_matching00_cardanim";

const kxUiPartDesc kParts[kxUiAwait::kPartCount] = {
    {kPlat, "online_matching00_in", nullptr, P::kAnm, P::kNoParent, 0, 0, 0, 0},
    {kPlat, "online_icon00_round", "dmy_online_matching00_window", P::kAnm, 0, 0, 1, 0, 0},
    {kLang, "online_txt_matching_obj_fukidasi_inout", "dmy_online_matching00_fukidasi", P::kAnm, 0, 0, 0, 0, 0},
    {kPlat, "online_icon00_round", "dmy_online_matching00_icon_round", P::kAnm, 0, 0, 1, 0, 0},
    {kPlat, "online_icon00_time", "dmy_online_matching00_icon_time", P::kAnm, 0, 0, 1, 0, 0},
    {kPlat, "online_icon00_round", "dmy_txt_online_matching00_message", P::kAnm, 0, 0, 1, 0, 0},
    {kPlat, "online_matching00_card_1p_in", kCardAnim, P::kAnm, 0, 0, 0, 0, 0},
    {kPlat, "online_matching00_card_2p_in", kCardAnim, P::kAnm, 0, 0, 0, 0, 0},
    {kPlat, "online_matching00_card_1p_loop", kCardAnim, P::kAnm, 0, 0, 0, 0, 0},
    {kPlat, "online_matching00_card_2p_loop", kCardAnim, P::kAnm, 0, 0, 0, 0, 0},
    {kPlat, "online_matching00_timecount_loop", "dmy_online_matching00_timecount_c", P::kAnm, 0, 0, 0, 0, 0},
    {kPlat, "online_matching00_timecount_num", "dmy_online_matching00_timecount_l", P::kAnm, 0, 0, 1, 0, 0},
    {kPlat, "online_matching00_timecount_num", "dmy_online_matching00_timecount_r", P::kAnm, 0, 0, 1, 0, 0},
    {kPlat, "online_matching_characut_in", "dmy_online_matching00_characut", P::kAnm, 0, 0, 0, 0, 0},
    {kPlat, "online_matching00_vs_in", nullptr, P::kAnm, P::kNoParent, 0, 0, 0, 0},
    {kPlat, "online_matching00_vs_loop", nullptr, P::kAnm, P::kNoParent, 0, 0, 0, 0},
    {kPlat, "dmy_online_lobby_bar00_in", nullptr, P::kAnm, P::kNoParent, 0, 0, 1, 0},
    {kLang, "online_txt_lobbybar", "dmy_online_lobby_bar00", P::kAnm, 16, 0, 1, 1, 0},
};

// The card's parts after row 0 (the frame): {file, animation, node}; rows
// 8 and 9 hang on the screen's entry parts, the others on the frame.
struct CardPart {
  const char* file;
  const char* anm;
  const char* node;
};
const CardPart kCardParts[kxUiAwaitCard::kPartCount] = {
    {kPlat, "dmy_online_matching00_playercard", nullptr},
    {kPlat, "online_icon00_round", kCardNode},
    {kLang, "online_icon_txt00_kakugo", "dmy_online_matching00_icon_kakugo"},
    {kPlat, "online_icon00_s_card", "dmy_online_matching00_icon_card"},
    {kCmn, "online_cmn00_icon_voice", "dmy_online_matching00_icon_headset"},
    {kCmn, "online_cmn00_icon_tusin", "dmy_online_matching00_icon_tusin"},
    {kCmn, "online_cmn00_icon_headset", "dmy_online_matching00_icon_voice"},
    {kPlat, "online_matching00_ketteigion_in", "dmy_online_matching00_kettei"},
    {kPlat, "online_matching00_gion00", "dmy_online_gion"},
    {kPlat, "online_matching00_gion00", "dmy_online_gion"},
};

kxUiAwait::RecordWriteRequest g_recordWrite = nullptr;
bool g_choiceUpdate = true;

kxNetManager* Net() { return kxNetManager::GetInstance(); }
kxUiNetBattleManager* Menu() { return kxUiNetBattleManager::Get(); }
kxNetSession* Session() { return Net() != nullptr ? Net()->session : nullptr; }

void PlaySound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

bool IsOpeningOrOpen(const kxUiTransition* t) {
  return t != nullptr && (t->GetPhase() == kxUiTransition::kOpening || t->GetPhase() == kxUiTransition::kOpened);
}

bool WindowClosed(const kxUiTransition* t) { return t == nullptr || t->GetPhase() == kxUiTransition::kClosed; }

void CloseIfOpen(kxUiTransition* t) {
  if (IsOpeningOrOpen(t)) t->Close();
}

bool HostHasPassword() {
  const kxNetSession* session = Session();
  if (session == nullptr) return false;
  const kxNetSessionAttribute& a = session->GetMemberTable().attributes[3];
  return a.present != 0 && a.value != -1;
}

bool IsAlone() { return Net() != nullptr && Net()->IsAlone(); }

bool IsRanked() {
  const kxNetManager* net = Net();
  return kxOnlineDuelGetMode() == 7 || (net != nullptr && net->pendingDuelMode == 7);
}

}  // namespace

void kxUiAwait::SetRecordWriteRequest(RecordWriteRequest request) { g_recordWrite = request; }
void kxUiAwait::SetChoiceUpdateForTests(bool enabled) { g_choiceUpdate = enabled; }

int32_t kxUiAwait::RuleIconTime(int32_t frame) {
  const zokxSystem* system = zokxSystem::Get();
  return RuleIconTime(frame, system != nullptr ? system->GetFrameRate() : 60);
}

int32_t kxUiAwait::RuleIconTime(int32_t frame, int32_t fps) {
  if (fps <= 0) fps = 60;
  return (frame * fps / 30) * 3000 / fps;
}

// ---- the card

kxUiAwaitCard::kxUiAwaitCard(kxUiAwait* screen, int32_t index, int32_t isLocal)
    : screen_(screen), index_(index), isLocal_(isLocal) {
  padInput_.Setup(isLocal != 0 ? 0 : 1);
  for (int32_t i = 0; i < kPartCount; ++i) {
    const CardPart& row = kCardParts[i];
    kxUiObject* parent = nullptr;
    if (i == 0) {
      parent = screen->GetPart(6 + index);
      screen->CreateClumpPart(&parts_[0], &screen->GetElements(), row.file, row.anm, kCardAnim, parent, "matrix");
    } else {
      parent = i >= 8 ? screen->GetPart(6 + (i - 8)) : parts_[0];
      screen->CreateAnmPart(&parts_[i], &screen->GetElements(), row.file, row.anm,
                            parent != nullptr ? row.node : nullptr, parent, "pos");
    }
    if (parts_[i] != nullptr) parts_[i]->SetVisible(0);
  }
  if (kxUiAnm* connection = static_cast<kxUiAnm*>(parts_[5])) {
    const zokxVector3 offset(-40.0f, 0.0f, 0.0f);
    connection->SetOffset(&offset);
    connection->SetScale(10.0f, 10.0f, 1.0f);
  }
  if (isLocal != 0) {
    playerCard_ = new kxUiPlayerCard("ProfileCardType::Ctrl", 28, 0, "ProfileCardType::Draw", 115, 0);
  } else {
    playerCard_ = new kxUiPlayerCardFriend("ProfileCardType::Ctrl", 28, 0, "ProfileCardType::Draw", 115, 0);
  }
  playerCard_->ResetState();
  playerCard_->SetAttached(0);
}

kxUiAwaitCard::~kxUiAwaitCard() {
  if (playerCard_ != nullptr) {
    playerCard_->ReleaseAll();
    delete playerCard_;
  }
}

uint32_t kxUiAwaitCard::Pressed() const {
  // The local card reads the menus' input (the UI pad, which the lobby
  // limits to slot 0, and the key-help bar's clicks).
  if (isLocal_ == 0 || padCleared_ != 0 || Menu() == nullptr) return 0;
  return Menu()->GetPressedButtons();
}

bool kxUiAwaitCard::Decided() const {
  const kxNetChoiceSync* sync = screen_->GetChoiceSync();
  if (sync == nullptr) return false;
  return (isLocal_ != 0 ? sync->localDecided : sync->peerDecided) != 0;
}

void kxUiAwaitCard::ShowPart(int32_t i, int32_t visible) {
  if (parts_[i] != nullptr) parts_[i]->SetVisible(visible);
}

void kxUiAwaitCard::HoldIcon(int32_t i, int32_t frame) {
  kxUiAnm* icon = static_cast<kxUiAnm*>(parts_[i]);
  if (icon == nullptr) return;
  icon->SetVisible(1);
  icon->Hold();
  icon->SetTime(100 * frame);
}

void kxUiAwaitCard::BindCard(int32_t screenPart) {
  if (kxUiObject* frame = parts_[0]) {
    if (kxUiObject* parent = screen_->GetPart(screenPart))
      static_cast<kxUiClump*>(frame)->AttachTo(parent, kCardNode, "matrix", 0);
    frame->SetVisible(1);
  }
}

void kxUiAwaitCard::BeginAppearing() {
  cardState_ = kAppearing;
  BindCard(6 + index_);
  if (isLocal_ != 0) return;
  if (screen_->IsHostSide() != 0)
    if (kxUiAnm* effect = static_cast<kxUiAnm*>(parts_[8 + index_])) {
      effect->SetVisible(1);
      effect->PlayFromFrame(0);
    }
  screen_->RefreshKeyHelp();
  kxUiVsOnlineShowGuideText("networkmode_192");
  if (Menu() != nullptr) Menu()->OpenGuideLine();
}

bool kxUiAwaitCard::Build() {
  const kxNetPlayerRecord* record = kxNetworkWrapper::FindMemberRecord(index_);
  if (playerCard_ == nullptr || record == nullptr || record->profile.value56 == 0) return false;
  kxNetDisplayFromRecord(&display_, *record);
  shownDisplay_ = display_;
  if (isLocal_ == 0) {
    kxNetRecordFromDisplay(&cardRecord_, display_);
    playerCard_->SetPlayerRecord(&cardRecord_, 0, 1);
  } else {
    playerCard_->SetOwnData(1);
    // The card's play time is the one this side published in its profile.
    kxPlayerCardData* own = playerCard_->GetOwnData();
    if (own != nullptr && Net() != nullptr) own->playTimeMicroseconds = Net()->localProfile.value56;
  }
  cardShown_ = 1;
  playerCard_->Attach(kCardNode, screen_->GetPart(6 + index_), 1);
  cardState_ = kEntering;
  return true;
}

void kxUiAwaitCard::Enter() {
  cardState_ = kEntered;
  BindCard(8 + index_);
  ShowPart(7, 0);
  if (playerCard_ != nullptr) {
    cardShown_ = 1;
    playerCard_->Attach(kCardNode, screen_->GetPart(8 + index_), 1);
  }
  if (isLocal_ != 0) return;
  // The host's waiting message goes with the arrival; a decision found in
  // training (flowFlag4) stands unless that message was still up.
  if (Menu() == nullptr || Menu()->GetDialog() == nullptr || Menu()->IsDialogOpen() == 0) return;
  Menu()->DismissDialog(0);
  if (kxNetManager* net = Net()) net->flowFlag4 = 0;
  screen_->RefreshKeyHelp();
}

void kxUiAwaitCard::Decide() {
  if (kxUiAnm* effect = static_cast<kxUiAnm*>(parts_[7])) {
    effect->SetVisible(1);
    effect->PlayFromFrame(0);
  }
  cardState_ = kDeciding;
  kxOnlineDuelSetPlayerCard(index_, &display_, sizeof display_);
}

void kxUiAwaitCard::Hide() {
  for (int32_t i = 1; i < kPartCount; ++i) ShowPart(i, 0);
  cardShown_ = 0;
  if (playerCard_ != nullptr) playerCard_->SetAttached(0);
}

void kxUiAwaitCard::Reset() {
  cardState_ = kEmpty;
  for (int32_t i = 0; i < kPartCount; ++i) ShowPart(i, 0);
  cardShown_ = 0;
  if (playerCard_ != nullptr) playerCard_->SetAttached(0);
}

void kxUiAwaitCard::Refresh() {
  const kxNetPlayerRecord* record = kxNetworkWrapper::FindMemberRecord(index_);
  if (record == nullptr) return;
  kxNetDisplayRecord now;
  kxNetDisplayFromRecord(&now, *record);
  if (std::memcmp(&now, &shownDisplay_, sizeof now) == 0) return;
  display_ = shownDisplay_ = now;
  kxNetRecordFromDisplay(&cardRecord_, display_);
  if (playerCard_ == nullptr) return;
  playerCard_->SetPlayerRecord(&cardRecord_, 0, 1);
  cardShown_ = 1;
  playerCard_->Attach(kCardNode, screen_->GetPart(6 + index_), 1);
}

void kxUiAwaitCard::Control(bool active, const kxUiAwaitCard& other, bool bothPresent) {
  padInput_.Update();
  kxNetManager* net = Net();
  kxNetChoiceSync* sync = screen_->GetChoiceSync();
  if (cardState_ == kAppearing) Build();
  if (cardState_ >= kEntered && cardState_ <= kReady) {
    HoldIcon(3, kxNetworkWrapper::IsInMatchHistory(index_));
    if (isLocal_ != 0) {
      HoldIcon(5, kxNetworkWrapper::GetConnectionQualityPeak());
    } else {
      ShowPart(5, 0);
    }
    HoldIcon(2, cardState_ == kDeciding || cardState_ == kReady ? 1 : 0);
    if (isLocal_ == 0) Refresh();
  }
  if (cardState_ == kEntered && kxNetworkWrapper::IsPasswordWindowClosed() != 0) {
    const uint32_t pressed = Pressed();
    const bool host = screen_->IsHostSide() != 0;
    const bool playerMatch = host && kxOnlineDuelGetMode() != 7 && (net == nullptr || net->pendingDuelMode != 7);
    const bool dialog = screen_->HasDisconnectDialog();
    const bool alone = IsAlone();
    const kxNetSession* session = Session();
    if (isLocal_ != 0) {
      if (active && bothPresent && !dialog &&
          ((pressed & kxGetDecideButton()) != 0 || (net != nullptr && net->flowFlag4 != 0)) && sync != nullptr &&
          sync->localDecided == 0) {
        if (net != nullptr) kxOnlineDuelSetMode(net->pendingDuelMode);
        sync->SetDecided(0);
        if (net != nullptr) net->flowFlag4 = 0;
        if (Menu() != nullptr) {
          Menu()->ShowKeys({5});
          Menu()->OpenKeyHelp();
        }
      } else if (active && bothPresent && index_ == 0 && (pressed & kxUiAwait::kGuestButton) != 0) {
        PlaySound(1);
        screen_->GoState(kxUiAwait::kRemoveQuestion);
        ClearPad();
      } else if (active && bothPresent && (pressed & kxUiAwait::kProfileButton) != 0) {
        PlaySound(1);
        kxNetworkWrapper::OpenUserOverlay(other.GetDisplay().profile.userId);
      } else if (active && !bothPresent && playerMatch && !dialog && index_ == 0 &&
                 (pressed & kxUiAwait::kInviteButton) != 0) {
        PlaySound(27);
        kxNetworkWrapper::OpenInviteDialog();
      } else if (HostHasPassword() && active && !bothPresent && alone && index_ == 0 &&
                 (pressed & kxUiAwait::kGuestButton) != 0) {
        PlaySound(1);
        kxNetworkWrapper::ShowLobbyPassword(0);
      } else if ((session == nullptr || session->IsHost()) && active && !bothPresent && net != nullptr &&
                 net->waitMode == 2 && alone && index_ == 0 && (pressed & kxUiAwait::kTrainingButton) != 0) {
        PlaySound(1);
        kxOnlineDuelSetMode(3);
        kxOnlineDuelSetCpuFlag(0, 0);
        kxOnlineDuelSetCpuFlag(1, 1);
        kxOnlineDuelReloadRule();
        ClearPad();
        if (Menu() != nullptr) Menu()->RequestScreen(kVsOnlineTraining);
      }
    }
    if (Decided()) {
      PlaySound(1);
      Decide();
    }
    if (alone && net != nullptr) net->flowFlag4 = 0;
  }
  if (cardState_ == kDeciding && (parts_[7] == nullptr || static_cast<kxUiAnm*>(parts_[7])->IsFinished() != 0))
    cardState_ = kReady;
  if (cardState_ == kDeciding || cardState_ == kReady) {
    if (!Decided()) {
      PlaySound(2);
      Enter();
      ClearPad();
      if (isLocal_ != 0) screen_->RefreshKeyHelp();
    } else if (isLocal_ != 0 && active && (Pressed() & kxGetCancelButton()) != 0 && sync != nullptr) {
      sync->SetUndecided();
    }
  }
  padCleared_ = 0;
}

// ---- the screen

kxUiAwait::kxUiAwait() : kxUiAwait("UiLobbyType::Ctrl", 28, kTaskMask, "UiLobbyType::Draw", 115, kTaskMask) {}

kxUiAwait::kxUiAwait(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                     int32_t drawPriority, uint32_t drawMask)
    : kxUiVsOnlineBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiAwait::~kxUiAwait() { ReleaseAll(); }

kxUiAnm* kxUiAwait::Anm(int32_t part) const { return static_cast<kxUiAnm*>(GetPart(part)); }

bool kxUiAwait::AnmEnded(int32_t part) const {
  if (part < 0) return true;
  const kxUiAnm* anm = Anm(part);
  return anm == nullptr || anm->IsFinished() != 0;
}

void kxUiAwait::PlayPart(int32_t part) {
  kxUiAnm* anm = Anm(part);
  if (anm == nullptr) return;
  anm->SetVisible(1);
  anm->SetSpeed(1.0f);
  anm->PlayFromFrame(0);
}

void kxUiAwait::ShowPart(int32_t part, int32_t visible) {
  if (kxUiObject* p = GetPart(part)) p->SetVisible(visible);
}

kxUiAwaitCard* kxUiAwait::LocalCard() const {
  for (const auto& card : cards_)
    if (card->IsLocal() != 0) return card.get();
  return nullptr;
}

kxUiAwaitCard* kxUiAwait::OtherCard() const {
  for (const auto& card : cards_)
    if (card->IsLocal() == 0) return card.get();
  return nullptr;
}

bool kxUiAwait::HasDisconnectDialog() const { return Net() != nullptr && Net()->IsDisconnectDialogOpen(); }

void kxUiAwait::Enter(int32_t value) {
  hostSide_ = value != 0 ? 1 : 0;
  goTraining_ = 0;
}

int32_t kxUiAwait::GetExitValue() {
  if (leaveRequested_ == 0) return 0;
  const kxUiManager* ui = kxFramework::Get().uiManager;
  if (ui != nullptr && ui->padInput != nullptr) ui->padInput->ResetSlots();
  return 1;
}

int32_t kxUiAwait::GetNextScreen() {
  if (!IsClosed()) return kVsOnlineNoRequest;
  if (leaveRequested_ == 0) return kVsOnlineMatchStart;
  if (goTraining_ == 0)
    if (kxNetManager* net = Net()) {
      net->waitMode = 0;
      net->flowFlag1 = 0;
    }
  return kVsOnlineSelectMatch;
}

void kxUiAwait::ResetState() {
  kxNetManager* net = Net();
  kxNetSession* session = Session();
  if (Menu() != nullptr && session != nullptr) Menu()->InstallSessionListeners();
  if (net != nullptr && session != nullptr && session->IsHost() && net->waitMode == 2) {
    // The host comes back from training: the lobby's rule again.
    const bool ranked = net->pendingDuelMode == 7;
    kxOnlineDuelSetMode(net->pendingDuelMode);
    kxOnlineDuelSetRoundCount(kxOnlineRoundTable(ranked ? 1 : net->searchValue1));
    kxOnlineDuelSetTimeLimit(kxOnlineTimeTable(ranked ? 2 : net->searchValue0));
    if (net->IsAlone() && Menu() != nullptr)
      Menu()->ShowDialog("networkmode_118", 1, kxUiNetBattleManager::kDecideCloses);
  }
  leaveRequested_ = 0;
  kxUiVsOnlineBase::ResetState();
  CreateParts(kParts, kPartCount, nullptr, 0, nullptr);

  systemWindow_ =
      new kxUiSelectWindowApp("SystemWindowType::Ctrl", 28, kWindowMask, "SystemWindowType::Draw", 115, kWindowMask);
  systemWindow_->CreateDefault();
  systemWindow_->RequestPhase(kxUiTransition::kClosed);
  if (systemWindow_->list != nullptr && systemWindow_->list->input != nullptr) systemWindow_->list->input->SetSlot(0);
  if (Menu() != nullptr) systemWindow_->keyHelp = Menu()->GetKeyHelp();
  subWindow_ = new kxUiSelectWindowApp("SubWindowType::Ctrl", 28, kWindowMask, "SubWindowType::Draw", 115, kWindowMask);
  subWindow_->CreateDefault();
  subWindow_->RequestPhase(kxUiTransition::kClosed);
  subWindow_->AddRow("practice_m001", 1, 1);
  subWindow_->AddRow("practice_m000", 1, 0);
  subWindow_->AddRow("networkmode_369", 1, 0);
  messageWindow_ = new kxUiWindowApp("WindowType::Ctrl", 28, kWindowMask, "WindowType::Draw", 115, kWindowMask);
  messageWindow_->CreateDefault();
  messageWindow_->RequestPhase(kxUiTransition::kClosed);

  if (zokxSystem* system = zokxSystem::Get()) {
    kxUiManager* ui = kxFramework::Get().uiManager;
    if (ui != nullptr && ui->padInput != nullptr) {
      if (!system->IsKeyboardLastUsed()) system->SwapPlayerDevices(0, ui->padInput->GetEnabledSlotPad(0));
      ui->padInput->UseOnlySlot(0);
      ui->padInput->SetSlot(0);
    }
  }

  cards_.clear();
  for (int32_t i = 0; i < 2; ++i)
    cards_.push_back(std::make_unique<kxUiAwaitCard>(this, i, hostSide_ != 0 ? (i == 0) : (i == 1)));

  choiceSync_ = std::make_unique<kxNetChoiceSync>(session);
  choiceSync_->forceSend = 1;
  if (net != nullptr) choiceSync_->Register(net->GetReceiveCtrl());
  recordWriting_ = 0;
  waitingChoiceOpen_ = 0;
  passwordWait_ = 0;
  bothReadySeen_ = 0;
}

void kxUiAwait::ReleaseRecordSync() {
  if (recordSync_ == nullptr) return;
  PushHeap();
  delete recordSync_;
  PopHeap();
  recordSync_ = nullptr;
}

void kxUiAwait::ReleaseAll() {
  ReleaseRecordSync();
  if (choiceSync_ != nullptr && Net() != nullptr) choiceSync_->Unregister(Net()->GetReceiveCtrl());
  choiceSync_.reset();
  cards_.clear();
  delete systemWindow_;
  systemWindow_ = nullptr;
  delete subWindow_;
  subWindow_ = nullptr;
  delete messageWindow_;
  messageWindow_ = nullptr;
  kxUiVsOnlineBase::ReleaseAll();
}

void kxUiAwait::Ctrl() {
  if (ready == 0) return;
  if (kxUiAnm* vsIn = Anm(14)) {
    if (vsIn->active != 0 && vsIn->IsFinished() != 0) {
      vsIn->SetVisible(0);
      PlayPart(15);
    }
  }
  kxUiCmnBase::Ctrl();
  if (screenState_ < kLeave && choiceSync_ != nullptr && g_choiceUpdate) choiceSync_->Update();
}

void kxUiAwait::Draw() {
  if (ready != 0) kxUiObjectBase::Draw();
}

void kxUiAwait::OnOpenStart() {
  kxUiVsOnlineBase::OnOpenStart();
  ShowPart(0, 0);
  if (kxUiObject* intro = GetPart(0)) intro->active = 1;
  ShowPart(3, 0);
  ShowPart(4, 0);
  ShowPart(16, 1);
  ShowPart(17, 1);
  if (kxUiAnm* bar = Anm(16)) {
    bar->SetTime(bar->GetEndTime());
    bar->Hold();
  }
  if (kxUiAnm* title = Anm(17)) title->SetTime(RuleIconTime(IsRanked() ? 1 : 0));
}

void kxUiAwait::OnOpening() {
  GoState(kIntro);
  SetState(kCmnOpen);
}

void kxUiAwait::OnClosed() {
  ShowPart(0, 0);
  ShowPart(3, 0);
  ShowPart(4, 0);
  for (const auto& card : cards_) card->Hide();
  if (Menu() != nullptr) {
    Menu()->CloseGuideLine();
    Menu()->CloseKeyHelp();
  }
  if (goTraining_ == 0)
    if (kxNetManager* net = Net()) net->flowFlag3 = net->flowFlag2 = 0;
  SetState(kCmnClosed);
}

void kxUiAwait::ShowRule() {
  const int32_t rounds = kxOnlineDuelGetRoundCount();
  const int32_t time = kxOnlineDuelGetTimeLimit();
  if (kxUiAnm* round = Anm(3)) {
    const int32_t frame = rounds == 1 ? 0 : rounds == 3 ? 1 : rounds == 5 ? 2 : -1;
    if (frame >= 0) round->SetTime(RuleIconTime(frame));
  }
  if (kxUiAnm* limit = Anm(4)) {
    const int32_t frame = time == 60 ? 0 : time == 99 ? 1 : -1;
    if (frame >= 0) limit->SetTime(RuleIconTime(frame));
  }
}

bool kxUiAwait::OpponentPresent() const {
  const kxUiAwaitCard* other = OtherCard();
  return other != nullptr && other->GetState() > kxUiAwaitCard::kChallenger;
}

void kxUiAwait::RefreshKeyHelp() {
  const kxNetManager* net = Net();
  std::vector<int32_t> keys;
  if (net != nullptr && net->flowFlag4 != 0) {
    keys = {0, 17};
  } else if (!OpponentPresent()) {
    keys = {5};
    const bool ranked = IsRanked();
    if (hostSide_ != 0 && !ranked) keys.push_back(9);
    if (hostSide_ != 0 && HostHasPassword()) keys.push_back(16);
    if (hostSide_ != 0 && net != nullptr && net->waitMode == 2) keys.push_back(17);
  } else {
    keys = {5, 0, 8};
    if (hostSide_ != 0) keys.push_back(10);
  }
  shownKeys_ = keys;
  if (Menu() != nullptr) {
    Menu()->ShowKeys(keys);
    Menu()->OpenKeyHelp();
  }
}

void kxUiAwait::OpenMessageWindow() {
  if (messageWindow_ == nullptr) return;
  if (kxUiObject* intro = GetPart(0)) messageWindow_->PlaceAtNode(intro, "dmy_online_matching00_window");
  messageWindow_->SetMessageById("networkmode_259", 1);
  messageWindow_->Open();
}

void kxUiAwait::CloseWindow(kxUiSelectWindowApp* window) { CloseIfOpen(window); }

bool kxUiAwait::BothPresent() const {
  for (const auto& card : cards_)
    if (card->GetState() < kxUiAwaitCard::kEntered || card->GetState() > kxUiAwaitCard::kReady) return false;
  return !cards_.empty();
}

bool kxUiAwait::BothReady() const {
  for (const auto& card : cards_)
    if (card->GetState() != kxUiAwaitCard::kReady) return false;
  return choiceSync_ != nullptr && choiceSync_->localDecided != 0 && choiceSync_->peerDecided != 0;
}

void kxUiAwait::OnOpen() {
  switch (screenState_) {
    case kIntro: StateIntro(); break;
    case kSettle: StateSettle(); break;
    case kMain: StateMain(); break;
    case kMatchStart: StateMatchStart(); break;
    case kLeaveQuestion: StateQuestion(false); break;
    case kLeave: StateLeave(); break;
    case kRemoveQuestion: StateQuestion(true); break;
    case kRemoval: StateRemoval(); break;
    case kSessionLost: StateSessionLost(); break;
    default: break;
  }
  if (kxNetworkWrapper::IsSessionDropped() != 0 &&
      (screenState_ == kIntro || screenState_ == kSettle || screenState_ == kMain || screenState_ == kLeaveQuestion ||
       screenState_ == kRemoveQuestion || screenState_ == kRemoval))
    GoState(kSessionLost);
  const bool bothPresent = BothPresent();
  for (const auto& card : cards_) {
    const kxUiAwaitCard& other = *cards_[card->GetIndex() == 0 ? 1 : 0];
    card->Control(screenState_ == kMain, other, bothPresent);
    const int32_t entry = 6 + card->GetIndex();
    if (card->GetState() == kxUiAwaitCard::kEntering && AnmEnded(entry)) {
      ShowPart(entry, 0);
      PlayPart(8 + card->GetIndex());
      card->Enter();
    }
  }
}

int32_t kxUiAwait::UpdateCards() {
  kxNetManager* net = Net();
  const bool dialogOpen = Menu() != nullptr && Menu()->GetDialog() != nullptr && Menu()->IsDialogOpen() != 0;
  if (!dialogOpen && IsAlone() && net != nullptr && net->flowFlag4 != 0) {
    net->flowFlag4 = 0;
    RefreshKeyHelp();
  }
  int32_t result = 0;
  const int32_t peerPresent = choiceSync_ != nullptr ? choiceSync_->peerPresent : 0;
  for (const auto& card : cards_) {
    const int32_t i = card->GetIndex();
    switch (card->GetState()) {
      case kxUiAwaitCard::kConstructed:
      case kxUiAwaitCard::kEmpty:
        if (card->IsLocal() == 0 && peerPresent == 0) break;
        if (i == 1 && hostSide_ != 0) {
          // A guest arrives.
          CloseIfOpen(messageWindow_);
          if (Menu() != nullptr) Menu()->ClosePasswordWindow();
          PlayPart(2);
          card->SetState(kxUiAwaitCard::kChallenger);
          PlaySound(25);
        } else {
          PlayPart(6 + i);
          card->BeginAppearing();
        }
        break;
      case kxUiAwaitCard::kChallenger:
        if (AnmEnded(2)) {
          PlayPart(6 + i);
          card->BeginAppearing();
        }
        break;
      case kxUiAwaitCard::kAppearing:
      case kxUiAwaitCard::kEntered:
        if (card->IsLocal() != 0 || peerPresent != 0) break;
        // The other member has gone.
        if (net != nullptr) net->flowFlag4 = 0;
        if (i == 1) OpenMessageWindow();
        card->Reset();
        ShowPart(6 + i, 0);
        ShowPart(14, 0);
        ShowPart(15, 0);
        if (i == 0) {
          CloseWindow(systemWindow_);
          GoState(kSessionLost);
          result = 1;
        } else {
          RefreshKeyHelp();
          if (Menu() != nullptr) Menu()->CloseGuideLine();
          result = 2;
        }
        break;
      default: break;
    }
    if (result == 1) return 1;
  }
  bool allIn = !cards_.empty();
  for (const auto& card : cards_) allIn = allIn && card->GetState() > kxUiAwaitCard::kEntering;
  const kxUiAnm* vsIn = Anm(14);
  const kxUiAnm* vsLoop = Anm(15);
  const bool vsActive = (vsIn != nullptr && vsIn->active != 0) || (vsLoop != nullptr && vsLoop->active != 0);
  if (allIn && !vsActive) {
    PlayPart(14);
    if (net != nullptr) net->ResetLatency();
  }
  return result;
}

void kxUiAwait::StateIntro() {
  switch (step) {
    case 0:
      ShowPart(0, 1);
      ShowPart(3, 1);
      ShowPart(4, 1);
      PlayPart(0);
      ShowRule();
      step = 1;
      break;
    case 1:
      if (AnmEnded(0)) step = 2;
      break;
    case 2:
      if (hostSide_ != 0) OpenMessageWindow();
      GoState(kSettle);
      break;
    default: break;
  }
}

void kxUiAwait::StateSettle() {
  switch (step) {
    case 0: {
      frameCounter_ = 0;
      const bool dialogOpen = Menu() != nullptr && Menu()->GetDialog() != nullptr && Menu()->IsDialogOpen() != 0;
      if (!dialogOpen && IsAlone())
        if (kxNetManager* net = Net()) net->flowFlag4 = 0;
      RefreshKeyHelp();
      if (OpponentPresent() && Menu() != nullptr) Menu()->OpenGuideLine();
      step = 1;
      break;
    }
    case 1:
      ++frameCounter_;
      UpdateCards();
      if (frameCounter_ > 60) step = 2;
      break;
    default: GoState(kMain); break;
  }
}

void kxUiAwait::StateMain() {
  if (HasDisconnectDialog()) return;
  if (step == 0) {
    step = 1;
    return;
  }
  if (passwordWait_ != 0) {
    UpdateCards();
    if (kxNetworkWrapper::IsPasswordWindowClosed() == 0) return;
    passwordWait_ = 0;
    if (Menu() != nullptr) Menu()->OpenKeyHelp();
    return;
  }
  const int32_t r = UpdateCards();
  if (r == 1) return;
  kxUiAwaitCard* host = GetCard(0);
  if (r == 2 && hostSide_ != 0 && host != nullptr &&
      (host->GetState() == kxUiAwaitCard::kDeciding || host->GetState() == kxUiAwaitCard::kReady)) {
    host->Enter();
    host->ClearPad();
    if (choiceSync_ != nullptr) choiceSync_->SetUndecided();
  }
  if (BothReady()) {
    // Once more on the next frame, then the host closes the exchange.
    if (bothReadySeen_ == 0) {
      bothReadySeen_ = 1;
      return;
    }
    bothReadySeen_ = 0;
    if (hostSide_ != 0 && choiceSync_ != nullptr) choiceSync_->SendFinal(0);
    GoState(kMatchStart);
    return;
  }
  bothReadySeen_ = 0;
  const uint32_t pressed = Menu() != nullptr ? Menu()->GetPressedButtons() : 0u;
  if (kxNetworkWrapper::IsPasswordWindowClosed() == 0) {
    if (Menu() != nullptr) Menu()->CloseKeyHelp();
    passwordWait_ = 1;
    return;
  }
  if (Menu() != nullptr && Menu()->GetDialog() != nullptr && Menu()->IsDialogOpen() != 0 &&
      (pressed & kxGetDecideButton()) != 0) {
    if (kxNetManager* net = Net()) net->flowFlag4 = 0;
    RefreshKeyHelp();
    return;
  }
  const kxUiAwaitCard* local = LocalCard();
  if ((pressed & kxGetCancelButton()) != 0 && local != nullptr && local->GetState() == kxUiAwaitCard::kEntered) {
    PlaySound(2);
    GoState(kLeaveQuestion);
  }
}

void kxUiAwait::StateMatchStart() {
  if (step <= 2 || (step >= 10 && step <= 12)) {
    const int32_t r = UpdateCards();
    if (r == 1) return;
    if (r == 2) {
      GoState(kSettle);
      return;
    }
  }
  kxUiAwaitCard* local = LocalCard();
  kxUiAwaitCard* other = OtherCard();
  switch (step) {
    case 0:
      frameCounter_ = 0;
      if (Menu() != nullptr) {
        Menu()->CloseKeyHelp();
        Menu()->CloseGuideLine();
      }
      if (local != nullptr && local->GetPlayerCard() != nullptr) {
        local->GetPlayerCard()->PlayTitleMusic();
        ++local->jinglesPlayed;
      }
      step = 1;
      break;
    case 1:
      ++frameCounter_;
      if (frameCounter_ >= kJingleFrames &&
          (local == nullptr || local->GetPlayerCard() == nullptr || !local->GetPlayerCard()->IsTitleMusicPlaying())) {
        if (other != nullptr && other->GetPlayerCard() != nullptr) {
          other->GetPlayerCard()->PlayTitleMusic();
          ++other->jinglesPlayed;
        }
        step = 2;
      }
      break;
    case 2: {
      const kxUiAwaitCard* host = GetCard(0);
      if ((hostSide_ == 0 && (local == nullptr || local->GetState() != kxUiAwaitCard::kReady)) || host == nullptr ||
          host->GetState() != kxUiAwaitCard::kReady) {
        GoState(kSettle);
        break;
      }
      const bool otherPlaying =
          other != nullptr && other->GetPlayerCard() != nullptr && other->GetPlayerCard()->IsTitleMusicPlaying();
      if (choiceSync_ != nullptr && choiceSync_->finalReceived != 0 && !otherPlaying) step = 10;
      break;
    }
    case 10:
      if (Menu() != nullptr) Menu()->ShowGuideTip(kMatchTip);
      step = 11;
      break;
    case 11: step = 12; break;
    case 12: step = 13; break;
    case 13:
      if (kxOnlineDuelGetMode() != 6) {
        // A ranked match stores the record with the penalty armed first.
        kxNetManager* net = Net();
        if (net != nullptr) {
          net->SetRecordSyncState(0);
          if (g_recordWrite != nullptr) {
            g_recordWrite(kxNetRecordSync::kArmPenalty);
          } else {
            PushHeap();
            recordSync_ = new kxNetRecordSync();
            PopHeap();
            recordSync_->SetMode(kxNetRecordSync::kArmPenalty);
            recordSync_->Start();
          }
          recordWriting_ = 1;
        }
      }
      step = 14;
      break;
    case 14: {
      const kxNetManager* net = Net();
      if (recordSync_ != nullptr) {
        // A failed write leaves for the online root itself.
        recordSync_->Step();
        if (kxNetRecordSync::Finished() == 0) break;
        ReleaseRecordSync();
      }
      if (recordWriting_ != 0 && net != nullptr && net->GetRecordSyncState() != 1) break;
      recordWriting_ = 0;
      PlayPart(13);
      PlaySound(26);
      step = 15;
      break;
    }
    case 15:
      if (Menu() != nullptr && Menu()->IsGuideBusy()) break;
      if (AnmEnded(13)) step = 16;
      break;
    case 16: SetState(kCmnClosing); break;
    default: break;
  }
}

void kxUiAwait::OpenQuestion(const char* textId, int32_t row) {
  questionId_ = textId;
  if (systemWindow_ != nullptr) {
    systemWindow_->SetYesNoMessage(textId, 0, 1);
    if (systemWindow_->list != nullptr) systemWindow_->list->SetCursor(row, row);
    systemWindow_->Open();
  }
  if (Menu() != nullptr) {
    Menu()->ShowKeys({0, 5});
    Menu()->OpenKeyHelp();
    Menu()->CloseGuideLine();
  }
}

void kxUiAwait::StateQuestion(bool remove) {
  if (step == 0) {
    OpenQuestion(remove ? "networkmode_377" : "networkmode_378", remove ? 1 : 0);
    step = 1;
    return;
  }
  if (step == 2) {
    // The guest left: back once the question has gone.
    if (WindowClosed(systemWindow_)) GoState(kSettle);
    return;
  }
  const int32_t r = UpdateCards();
  if (r == 1) return;
  if (r == 2) {
    CloseWindow(systemWindow_);
    step = 2;
    return;
  }
  if (BothReady()) {
    if (hostSide_ != 0 && choiceSync_ != nullptr) choiceSync_->SendFinal(0);
    CloseWindow(systemWindow_);
    GoState(kMatchStart);
    return;
  }
  if (!WindowClosed(systemWindow_)) return;
  const int32_t row = systemWindow_ != nullptr && systemWindow_->list != nullptr ? systemWindow_->list->decided : -1;
  if (row != 0) {
    GoState(kSettle);
    return;
  }
  if (!remove) {
    leaveRequested_ = 1;
    GoState(kLeave);
    return;
  }
  GoState(kxNetworkWrapper::RemoveGuest() != 0 ? kRemoval : kSettle);
}

void kxUiAwait::OpenWaitingChoice() {
  if (subWindow_ != nullptr) {
    if (subWindow_->list != nullptr) subWindow_->list->SetCursor(0, 0);
    subWindow_->AddRow("practice_m001", 1, 1);
    subWindow_->AddRow("practice_m000", 1, 0);
    subWindow_->AddRow("networkmode_369", 1, 0);
    subWindow_->Open();
  }
  waitingChoiceOpen_ = 1;
  if (Menu() != nullptr) {
    Menu()->ShowKeys({0});
    Menu()->OpenKeyHelp();
    Menu()->CloseGuideLine();
  }
}

bool kxUiAwait::WaitingChoiceDone() {
  if (!WindowClosed(subWindow_)) return false;
  waitingChoiceOpen_ = 0;
  const int32_t row = subWindow_ != nullptr && subWindow_->list != nullptr ? subWindow_->list->decided : kNoWait;
  kxNetManager* net = Net();
  if ((row == kWaitForOpponent || row == kWaitInTraining) && net != nullptr) {
    net->waitMode = row == kWaitForOpponent ? 1 : 2;
    net->flowFlag1 = 0;
    net->flowFlag3 = 1;
    goTraining_ = 1;
  } else {
    goTraining_ = 0;
  }
  return true;
}

void kxUiAwait::StateLeave() {
  switch (step) {
    case 0:
      kxNetworkWrapper::StartLeave();
      if (kxUiAnm* bar = Anm(16)) {
        bar->SetVisible(1);
        bar->SetSpeed(-1.0f);
        bar->Play();
      }
      if (Menu() != nullptr) {
        Menu()->CloseGuideLine();
        Menu()->CloseKeyHelp();
      }
      step = 1;
      break;
    case 1: {
      const kxUiAnm* bar = Anm(16);
      if (bar == nullptr || bar->GetTime() <= 0 || bar->IsFinished() != 0) step = 2;
      break;
    }
    case 2: {
      if (waitingChoiceOpen_ == 0) {
        if (kxNetworkWrapper::PollLeave() == 0) break;
        const int32_t row =
            systemWindow_ != nullptr && systemWindow_->list != nullptr ? systemWindow_->list->decided : -1;
        if (row != 0) {
          SetState(kCmnClosing);
          break;
        }
        OpenWaitingChoice();
        break;
      }
      if (WaitingChoiceDone()) SetState(kCmnClosing);
      break;
    }
    default: break;
  }
}

void kxUiAwait::StateRemoval() {
  if (kxNetworkWrapper::PollRemoval() == 0) return;
  if (kxNetworkWrapper::WasGuestRemoved() != 0) PlaySound(58);
  GoState(kSettle);
}

void kxUiAwait::StateSessionLost() {
  switch (step) {
    case 0:
      CloseWindow(systemWindow_);
      kxNetworkWrapper::ShowDialogTextId("networkmode_304");
      step = 1;
      break;
    case 1:
      if (kxNetworkWrapper::IsDialogClosed() == 0) break;
      OpenWaitingChoice();
      step = 2;
      break;
    case 2:
      if (WaitingChoiceDone()) step = 3;
      break;
    case 3:
      leaveRequested_ = 1;
      // The leave does not ask again: its waiting choice was made here.
      if (systemWindow_ != nullptr && systemWindow_->list != nullptr) systemWindow_->list->decided = -1;
      GoState(kLeave);
      break;
    default: break;
  }
}

}  // namespace VSOnline

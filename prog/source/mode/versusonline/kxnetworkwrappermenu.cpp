// The network wrapper's menu functions: they live beside the menu manager
// they forward to, so that the wrapper itself needs nothing of the menus.
#include <string>

#include "gameservice/gameservice.h"
#include "kxframework.h"
#include "mode/versusonline/kxuinetbattlemanager.h"
#include "mode/versusonline/kxuipasswordsettingwindow.h"
#include "mode/versusonline/kxuiselectsession.h"
#include "network/kxnetmanager.h"
#include "network/kxnetrecordkeeping.h"
#include "network/kxnetrecords.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveitem.h"
#include "network/kxinvitedparam.h"
#include "network/kxnetsession.h"
#include "network/kxnetworkwrapper.h"
#include "ui/kxmessagetext.h"

namespace {
kxUiNetBattleManager* Menu() { return kxUiNetBattleManager::Get(); }
}  // namespace

int32_t kxNetworkWrapper::CreateLobby(int32_t kind, kxOnlineMatchCondition* conditions) {
  return Menu() != nullptr ? Menu()->CreateLobby(kind, conditions) : 0;
}

int32_t kxNetworkWrapper::PollCreate() { return Menu() != nullptr ? Menu()->PollCreate() : 2; }

int32_t kxNetworkWrapper::StartSearch(int32_t kind, const kxOnlineMatchCondition* conditions, int32_t quick) {
  return Menu() != nullptr ? Menu()->StartSearch(kind, conditions, quick) : 0;
}

int32_t kxNetworkWrapper::PollSearch() { return Menu() != nullptr ? Menu()->PollSearch(1) : 4; }

int32_t kxNetworkWrapper::PickBestResult() { return Menu() != nullptr ? Menu()->PickBestResult() : 0; }

int32_t kxNetworkWrapper::Join(int32_t index) { return Menu() != nullptr ? Menu()->Join(index) : 0; }

int32_t kxNetworkWrapper::JoinFirst() { return Join(0); }

int32_t kxNetworkWrapper::JoinPendingRequest() { return Menu() != nullptr ? Menu()->JoinPendingRequest() : 0; }

int32_t kxNetworkWrapper::PollJoin() { return Menu() != nullptr ? Menu()->PollJoin() : 2; }

int32_t kxNetworkWrapper::StartLeave() { return Menu() != nullptr ? Menu()->StartLeave() : 0; }

int32_t kxNetworkWrapper::PollLeave() { return Menu() != nullptr ? Menu()->PollLeave() : 0; }

int32_t kxNetworkWrapper::RemoveGuest() {
  kxUiNetBattleManager* menu = Menu();
  if (menu == nullptr || menu->GetSession() == nullptr) return 0;
  const kxNetSessionInfo& table = menu->GetSession()->GetMemberTable();
  return menu->RemoveGuest(table.memberCount > 1 ? table.members[1].memberNumber : 0);
}

int32_t kxNetworkWrapper::PollRemoval() { return Menu() != nullptr && Menu()->PollRemoval() ? 1 : 0; }

int32_t kxNetworkWrapper::WasGuestRemoved() { return Menu() != nullptr ? Menu()->WasGuestRemoved() : 0; }

int32_t kxNetworkWrapper::GetSelectResult() { return Menu() != nullptr ? Menu()->GetSelectResult() : 0; }

int32_t kxNetworkWrapper::IsDialogClosed() { return Menu() != nullptr ? Menu()->IsDialogClosed() : 1; }

int32_t kxNetworkWrapper::WaitDialogClosed() { return Menu() != nullptr ? Menu()->IsDialogClosed() : 0; }

int32_t kxNetworkWrapper::IsDialogOpen() { return Menu() != nullptr ? Menu()->IsDialogOpen() : 0; }

int32_t kxNetworkWrapper::IsPasswordWindowClosed() {
  const kxUiPasswordSettingWindow* window = Menu() != nullptr ? Menu()->GetPasswordWindow() : nullptr;
  return window == nullptr || window->GetPhase() == kxUiTransition::kClosed ? 1 : 0;
}

void kxNetworkWrapper::ShowDialogTextId(const char* textId) {
  if (Menu() != nullptr) Menu()->ShowDialogText(kxGetText(textId));
}

void kxNetworkWrapper::ShowLobbyPassword(int32_t mode) {
  if (Menu() != nullptr) Menu()->ShowLobbyPassword(mode);
}

int32_t kxNetworkWrapper::HasMenuManager() { return Menu() != nullptr ? 1 : 0; }

int32_t kxNetworkWrapper::IsSessionDropped() {
  const kxNetSession* session = Menu() != nullptr ? Menu()->GetSession() : nullptr;
  return session != nullptr && session->IsDropped() ? 1 : 0;
}

int32_t kxNetworkWrapper::GetSearchResultCount() {
  const kxNetSessionSearch* search = Menu() != nullptr ? Menu()->GetSearch() : nullptr;
  return search != nullptr ? search->GetResultCount() : 0;
}

int32_t kxNetworkWrapper::IsInvitePending() {
  const kxInvitedParam* invited = kxFramework::Get().invitedParam;
  return invited != nullptr && invited->GetPending() != 0 ? 1 : 0;
}

const char* kxNetworkWrapper::GetLocalName() {
  static std::string name;
  const char* platformName = platform::gameservice::GetUserName();
  name = platformName != nullptr ? platformName : "";
  if (name.empty()) {
    const char* text = kxGetText("networkmode_900");
    name = text != nullptr ? text : "";
  }
  return name.c_str();
}

void kxNetworkWrapper::OpenFriendsOverlay() { platform::gameservice::ActivateOverlayToUser("Friends", 0); }

// ---- the session list and the lobby

void kxNetworkWrapper::BuildSessionList(std::vector<kxOnlineSessionEntry>* entries) {
  if (entries == nullptr) return;
  entries->clear();
  const kxUiNetBattleManager* menu = Menu();
  const kxNetSessionSearch* search = menu != nullptr ? menu->GetSearch() : nullptr;
  if (search == nullptr) return;
  for (int32_t i = 0; i < search->GetResultCount(); ++i) {
    const kxNetSessionSearchResult* result = search->GetResult(i);
    if (result == nullptr) continue;
    kxOnlineSessionEntry entry;
    kxBuildOnlineSessionEntry(&entry, i, result, menu->FindHostProfile(result), menu->GetResultPing(i));
    entries->push_back(entry);
  }
}

int32_t kxNetworkWrapper::BuildOwnLobbyRow(kxOnlineSessionEntry* entry) {
  const kxUiNetBattleManager* menu = Menu();
  const kxNetSession* session = menu != nullptr ? menu->GetSession() : nullptr;
  if (session == nullptr || entry == nullptr) return 0;
  const kxNetSessionInfo& table = session->GetMemberTable();
  kxBuildOnlineSessionEntry(entry, 0, &table, menu->FindHostProfile(&table), 0);
  return 1;
}

void kxNetworkWrapper::OpenUserOverlay(const kxNetUserId& user) { (void)user.ShowProfile(); }

void kxNetworkWrapper::OpenInviteDialog() {
  kxUiNetBattleManager* menu = Menu();
  if (menu != nullptr && menu->GetSession() != nullptr) menu->GetSession()->OpenInviteDialog();
}

const kxNetPlayerRecord* kxNetworkWrapper::FindMemberRecord(int32_t index) {
  // Side 0 is the lobby's owner, side 1 its guest: the records carry the
  // owner flag their sender was given.
  kxNetManager* net = kxNetManager::GetInstance();
  if (net == nullptr) return nullptr;
  if (index == 0) return net->FindHostRecord();
  return index == 1 ? net->FindGuestRecord() : nullptr;
}

int32_t kxNetworkWrapper::IsInMatchHistory(int32_t index) {
  const kxNetPlayerRecord* record = FindMemberRecord(index);
  const kxSaveData* save = GetSaveData();
  if (record == nullptr || save == nullptr) return 0;
  for (const kxSaveMatchRecord& entry : save->profile.matchHistory)
    if (IsItemObtained(entry.state) && kxNetHistoryProfile(entry).userId.Equals(record->userId)) return 1;
  return 0;
}

int32_t kxNetworkWrapper::GetConnectionQualityPeak() {
  const kxNetManager* net = kxNetManager::GetInstance();
  return net != nullptr ? kxNetLatencyLevel(net->maxLatency) : 0;
}

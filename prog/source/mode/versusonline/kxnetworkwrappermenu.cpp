// The network wrapper's menu functions: they live beside the menu manager
// they forward to, so that the wrapper itself needs nothing of the menus.
#include <string>

#include "gameservice/gameservice.h"
#include "kxframework.h"
#include "mode/versusonline/kxuinetbattlemanager.h"
#include "mode/versusonline/kxuipasswordsettingwindow.h"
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

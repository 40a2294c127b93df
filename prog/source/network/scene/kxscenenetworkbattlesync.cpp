// The process-wide objects of online play that the battle loading and the
// battle end make through the root scene's operations: the input
// synchronisation with its state hash and desync flags, and the choice
// exchange.
#include "network/scene/kxscenenetwork.h"

#include "network/kxnetbattlescenectrl.h"
#include "network/kxnetbattlestatehash.h"
#include "network/kxnetchoicesync.h"
#include "network/kxnetfreebattlesync.h"
#include "network/kxnetmanager.h"
#include "network/kxnetsession.h"
#include "network/kxnettcpreceivectrl.h"

namespace {
kxNetFreeBattleSync* g_sceneNetworkSync = nullptr;
kxNetDesyncFlags* g_sceneNetworkDesync = nullptr;
kxNetBattleStateHash* g_sceneNetworkHash = nullptr;
kxNetChoiceSync* g_sceneNetworkChoice = nullptr;
}  // namespace

void kxSceneNetwork::CreateBattleSync() {
  kxNetManager* net = kxNetManager::GetInstance();
  if (net == nullptr || net->session == nullptr) return;
  DestroyBattleSync();
  kxNetSession* session = net->session;
  const kxNetSessionInfo& table = session->GetMemberTable();
  int32_t numbers[kxNetFreeBattleSync::kMembers] = {};
  for (int32_t i = 0; i < kxNetFreeBattleSync::kMembers; ++i)
    numbers[i] = i < table.memberCount && i < kxNetSessionInfo::kMaxMembers ? table.members[i].memberNumber : 0;
  net->CreateInputRing();
  // The arranged side; a battle set up without one plays the lobby's side.
  const int32_t slot = net->localSide >= 0 ? net->localSide : (session->IsHost() ? 0 : 1);
  g_sceneNetworkSync = new kxNetFreeBattleSync(slot, -1, numbers, net->battleLatency);
  g_sceneNetworkSync->SetRing(net->GetInputRing());
  g_sceneNetworkSync->SetMemberTable(&table);
  g_sceneNetworkSync->SetMessageSocket(session->GetMessageSocket());
  g_sceneNetworkSync->OpenSocket();
  g_sceneNetworkSync->SetEndMessageType(kEndMessageType);
  if (kxNetTCPReceiveCtrl* receive = net->GetReceiveCtrl())
    receive->RegisterHandler(kEndMessageType, g_sceneNetworkSync, &kxNetFreeBattleSync::OnEndMessage);
  g_sceneNetworkDesync = new kxNetDesyncFlags();
  g_sceneNetworkHash = new kxNetBattleStateHash();
  g_sceneNetworkSync->SetInputObserver(g_sceneNetworkHash);
  g_sceneNetworkSync->SetFrameChecker(g_sceneNetworkDesync);
  kxNetBattleSceneCtrl::SetBattleSync(g_sceneNetworkSync);
}

void kxSceneNetwork::DestroyBattleSync() {
  if (g_sceneNetworkSync != nullptr) {
    // Leaving without telling the peer; the fade hold goes with it.
    if (g_sceneNetworkSync->IsRunning()) g_sceneNetworkSync->Stop(1);
    kxNetManager* net = kxNetManager::GetInstance();
    if (net != nullptr && net->GetReceiveCtrl() != nullptr) net->GetReceiveCtrl()->RemoveHandler(kEndMessageType);
    kxNetBattleSceneCtrl::SetBattleSync(nullptr);
  }
  delete g_sceneNetworkSync;
  g_sceneNetworkSync = nullptr;
  delete g_sceneNetworkDesync;
  g_sceneNetworkDesync = nullptr;
  delete g_sceneNetworkHash;
  g_sceneNetworkHash = nullptr;
}

kxNetFreeBattleSync* kxSceneNetwork::GetBattleSync() { return g_sceneNetworkSync; }
kxNetBattleStateHash* kxSceneNetwork::GetStateHash() { return g_sceneNetworkHash; }
kxNetDesyncFlags* kxSceneNetwork::GetDesyncFlags() { return g_sceneNetworkDesync; }

kxNetChoiceSync* kxSceneNetwork::CreateChoiceSync(kxNetSession* session) {
  DeleteChoiceSync();
  g_sceneNetworkChoice = new kxNetChoiceSync(session);
  return g_sceneNetworkChoice;
}

void kxSceneNetwork::DeleteChoiceSync() {
  if (g_sceneNetworkChoice != nullptr) {
    kxNetManager* net = kxNetManager::GetInstance();
    if (net != nullptr) g_sceneNetworkChoice->Unregister(net->GetReceiveCtrl());
  }
  delete g_sceneNetworkChoice;
  g_sceneNetworkChoice = nullptr;
}

kxNetChoiceSync* kxSceneNetwork::GetChoiceSync() { return g_sceneNetworkChoice; }

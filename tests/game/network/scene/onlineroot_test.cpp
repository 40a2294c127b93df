// The online root scene in the scene chain: what it does with each matching
// result the menu leaves, the lobby leave after a battle, the exit through
// the network shutdown, the hold and the message while the peer's input is
// late, the lost connection and the choice exchange that outlives it.
#include <gtest/gtest.h>

#include <vector>

#include "kxeventmanager.h"
#include "network/kxnetchoicesync.h"
#include "network/kxnetfreebattlesync.h"
#include "network/scene/onlinescenes_fixture.h"
#include "system/ui/cmn/kxuinetdialog.h"

namespace onlinetest {
namespace {

// The menu returns the results in turn, one per visit.
void ScriptMenu(std::vector<int32_t> results) {
  auto visits = std::make_shared<size_t>(0);
  g_scripts[52] = [results, visits](kxScene&) {
    const int32_t result = *visits < results.size() ? results[*visits] : 0;
    ++*visits;
    WriteMatchingResult(result);
    return true;
  };
  g_scripts[16] = [](kxScene&) { return true; };
}

TEST_F(OnlineScenesTest, RootFollowsTheMatchingResult) {
  struct Case {
    const char* name;
    std::vector<int32_t> results;
    uint8_t waitMode;
    int32_t signOut;
    std::vector<int32_t> entered;  // after the root
  };
  const Case cases[] = {
      {"no result: online play ends", {0}, 0, 0, {52}},
      {"leave: through the shutdown", {1}, 0, 0, {52, 58}},
      {"match made: battle, lobby leave, menu", {2, 0}, 0, 0, {52, 16, 55, 52}},
      {"training while waiting: lobby leave", {3, 0}, 2, 0, {52, 16, 55, 52}},
      {"training, no wait mode: the menu again", {3, 0}, 0, 0, {52, 16, 52}},
      {"sign-out after the battle: shutdown", {2}, 0, 1, {52, 16, 58}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptMenu(c.results);
    net_.waitMode = c.waitMode;
    g_entered.clear();
    EnterOnline();
    if (c.signOut != 0)
      g_scripts[16] = [](kxScene&) {
        kxFramework::Get().signOutPending = 1;
        return true;
      };
    RunFrames(30);
    const std::vector<int32_t> entered(g_entered.begin() + 2, g_entered.end());
    EXPECT_EQ(entered, c.entered);
    EXPECT_EQ(Root(), nullptr) << "the root removed itself";
    EXPECT_EQ(Scenes().GetCurrentSceneId(), 49);
    EXPECT_EQ(kxFramework::Get().applicationFlags[0], 1) << "pausing is allowed again";
    kxFramework::Get().signOutPending = 0;
    Scenes().ScenePopAll();
    RunFrame();
  }
}

TEST_F(OnlineScenesTest, RootWaitsOnMatchKindsFourAndFiveAndLeavesTheLobbyOtherwise) {
  ScriptedSession* session = NewSession();
  session->EnterLobby();
  session->SetMatchKind(4);
  ScriptMenu({2});
  g_scripts[52] = [](kxScene&) {
    WriteMatchingResult(2);
    return true;
  };
  EnterOnline();
  RunFrames(10);
  ASSERT_NE(Root(), nullptr);
  EXPECT_EQ(Root()->GetState(), kxSceneNetwork::kBattle);
  EXPECT_EQ(Count(55), 0);
  EXPECT_EQ(net_.localSide, -1) << "reset on the battle's return";
  session->SetMatchKind(5);
  RunFrames(5);
  EXPECT_EQ(Root()->GetState(), kxSceneNetwork::kBattle);

  g_scripts[52] = [](kxScene&) { return false; };  // the menu stays
  session->SetMatchKind(0);
  RunFrames(10);
  EXPECT_EQ(Count(55), 1);
  EXPECT_EQ(session->leaves, 1) << "the lobby leave ran on the session";
  session->Finish();
  RunFrames(10);
  EXPECT_EQ(net_.session, nullptr) << "closed once the lobby is left";
  EXPECT_EQ(Root()->GetState(), kxSceneNetwork::kMenu);
  EXPECT_EQ(Scenes().GetCurrentSceneId(), 52);
}

// A listener that counts what the event manager dispatches.
constexpr uint32_t kTestEvent = 0x5eed1234u;
void CountEvent(void* listener, const kxEventRecord* record) {
  if (record->nameHash == kTestEvent) ++*static_cast<int*>(listener);
}

TEST_F(OnlineScenesTest, LatePeerHoldsTheBattleAndShowsTheWaitAfterFifteenFrames) {
  g_scripts[52] = [](kxScene&) { return false; };
  EnterOnline();
  kxSceneNetwork* root = Root();
  ASSERT_NE(root, nullptr);
  kxUiNetDialog* dialog = root->GetWaitDialog();
  ASSERT_NE(dialog, nullptr);
  int events = 0;
  kxEventManager& eventsManager = *kxFramework::Get().eventManager;
  eventsManager.AddListener(&events, &CountEvent);

  const kxSceneNetwork::SyncView stalled{true, true, 0};
  const kxSceneNetwork::SyncView flowing{true, false, 0};
  root->ApplyInputHold(stalled);
  EXPECT_TRUE(root->IsInputWaitHeld());
  EXPECT_EQ(Tasks().GetBlockMask() & 1u, 1u) << "the battle's update steps stop";
  eventsManager.Send(kTestEvent, 0);
  eventsManager.Update();
  EXPECT_EQ(events, 0) << "events are held";
  root->ApplyInputHold(stalled);  // a second stalled frame pushes nothing more

  for (int frame = 1; frame <= 15; ++frame) root->ApplyWaitMessage(stalled);
  EXPECT_EQ(dialog->GetPhase(), kxUiTransition::kClosed) << "15 stalled frames: no message";
  root->ApplyWaitMessage(stalled);
  EXPECT_EQ(dialog->GetPhase(), kxUiTransition::kOpening) << "the 16th shows it";
  RunFrames(20);
  ASSERT_EQ(dialog->GetCurrentPhase(), kxUiTransition::kOpened);

  root->ApplyInputHold(flowing);
  root->ApplyWaitMessage(flowing);
  EXPECT_FALSE(root->IsInputWaitHeld());
  EXPECT_EQ(root->GetWaitFrames(), 0) << "the count starts again";
  EXPECT_EQ(Tasks().GetBlockMask(), 0u);
  EXPECT_EQ(dialog->GetPhase(), kxUiTransition::kClosing);
  eventsManager.Update();
  EXPECT_EQ(events, 1) << "the held event goes out";

  // End while held pops exactly one mask and lets events go again.
  Tasks().PushBlockMask(0x40);
  root->ApplyInputHold(stalled);
  Scenes().ScenePopAll();
  RunFrame();
  EXPECT_EQ(Tasks().GetBlockMask(), 0x40u);
  eventsManager.Send(kTestEvent, 0);
  eventsManager.Update();
  EXPECT_EQ(events, 2);
  Tasks().PopBlockMask();
  eventsManager.RemoveListener(&events);
}

TEST_F(OnlineScenesTest, SynchroniserGivingUpEndsTheBattleWithEndCodeSix) {
  g_scripts[52] = [](kxScene&) { return false; };
  EnterOnline();
  kxSceneNetwork* root = Root();
  ASSERT_NE(root, nullptr);
  for (const int32_t endState : {1, 2}) {
    SCOPED_TRACE(endState);
    net_.endCode = 0;
    net_.flowFlag1 = net_.flowFlag4 = 1;
    net_.waitMode = 2;
    root->ApplyWaitMessage(kxSceneNetwork::SyncView{true, false, endState});
    EXPECT_EQ(net_.endCode, 6);
    EXPECT_EQ(net_.flowFlag1, 0);
    EXPECT_EQ(net_.flowFlag4, 0);
    EXPECT_EQ(net_.waitMode, 0);
  }
  net_.endCode = 0;
  root->ApplyWaitMessage(kxSceneNetwork::SyncView{false, false, 2});
  EXPECT_EQ(net_.endCode, 0) << "nothing while no battle runs";
  // A root whose waiting message was never made ends the battle all the
  // same.
  kxSceneNetwork bare;
  ASSERT_EQ(bare.GetWaitDialog(), nullptr);
  bare.ApplyWaitMessage(kxSceneNetwork::SyncView{true, false, 1});
  EXPECT_EQ(net_.endCode, 6);
}

// The network step drives the battle's synchroniser: with the peer gone
// from the lobby it gives up and the battle is ended with code 6.
TEST_F(OnlineScenesTest, NetworkStepEndsTheBattleWhenThePeerIsGone) {
  g_scripts[52] = [](kxScene&) { return false; };
  // The lobby holds only the local member.
  kxNetSessionInfo& table = NewSession()->GetMemberTable();
  table.memberCount = 1;
  table.members[0].memberNumber = 10;
  net_.localSide = 0;
  EnterOnline();
  kxSceneNetwork::CreateBattleSync();
  kxNetFreeBattleSync* sync = kxSceneNetwork::GetBattleSync();
  ASSERT_NE(sync, nullptr);
  sync->Start();
  net_.flowFlag1 = 1;
  RunFrame();
  EXPECT_NE(sync->GetEndState(), kxNetFreeBattleSync::kEndRunning);
  EXPECT_EQ(net_.endCode, 6);
  EXPECT_EQ(net_.flowFlag1, 0);
}

TEST_F(OnlineScenesTest, LostConnectionAsksForTheDialogOncePerRoot) {
  static bool offline = false;
  offline = false;
  kxSceneNetwork::SetOfflineQuery([] { return offline; });
  g_scripts[52] = [](kxScene&) { return false; };
  // In the menu, before any lobby.
  EnterOnline();
  RunFrames(3);
  EXPECT_EQ(Count(95), 0);
  offline = true;
  net_.flowFlag2 = 1;
  RunFrames(2);
  EXPECT_EQ(Count(95), 1);
  EXPECT_EQ(Scenes().GetCurrentSceneId(), 95);
  EXPECT_EQ(net_.flowFlag2, 0) << "the flow is reset";
  EXPECT_TRUE(kxSceneNetwork::IsDisconnectDialogRequested());
  // Without the dialog on the stack, a second report asks for none.
  Scenes().ScenePop();
  RunFrames(5);
  EXPECT_EQ(Count(95), 1);
}

TEST_F(OnlineScenesTest, ChoiceExchangeOutlivesTheRootUntilTheNextOne) {
  g_scripts[52] = [](kxScene&) { return false; };
  EnterOnline();
  kxNetSession session;
  ASSERT_NE(kxSceneNetwork::CreateChoiceSync(&session), nullptr);
  Scenes().ScenePopAll();
  RunFrame();
  EXPECT_NE(kxSceneNetwork::GetChoiceSync(), nullptr) << "the root's End keeps it";
  {
    kxSceneNetwork next;
    EXPECT_EQ(kxSceneNetwork::GetChoiceSync(), nullptr) << "the next root deletes it";
  }
}

}  // namespace
}  // namespace onlinetest

// The short scenes around online play in the scene chain: the lobby leave
// (its waiting message only for a slow leave), the network shutdown (with
// and without a lobby to leave), the lost peer (its message by end code,
// the record write and the save before it) and the lost connection's system
// window (shown on the third update, back to the mode select once
// confirmed).
#include <gtest/gtest.h>

#include "boot/kxscenenetdisconnecttopeer.h"
#include "boot/kxscenenetmatchingleave.h"
#include "boot/kxscenenetshutdown.h"
#include "boot/kxscenesystemdialogdisconnect.h"
#include "network/scene/onlinescenes_fixture.h"
#include "system/ui/cmn/kxuinetdialog.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/cmn/kxuiwindowapp.h"

namespace onlinetest {
namespace {

TEST_F(OnlineScenesTest, LobbyLeaveShowsTheWaitOnlyWhenTheLeaveTakesLong) {
  struct Case {
    const char* name;
    int busyFrames;   // an earlier operation still running
    int leaveFrames;  // frames the leave takes
    bool message;
  };
  const Case cases[] = {
      {"quick leave", 0, 10, false},
      {"leave over three seconds", 0, 200, true},
      {"slow only while busy before", 200, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scenes().SceneChange(49);
    RunFrame();
    ScriptedSession* session = NewSession();
    session->EnterLobby();
    if (c.busyFrames > 0) session->SetBusy();
    Scenes().SceneChange(kxSceneNetMatchingLeave::kSceneId, kxNetSessionChangeParam(session));
    RunFrame();
    auto* leave = SceneOnStack<kxSceneNetMatchingLeave>(kxSceneNetMatchingLeave::kSceneId);
    ASSERT_NE(leave, nullptr);
    EXPECT_EQ(leave->GetSession(), session);
    kxUiNetDialog* dialog = leave->GetDialog();
    ASSERT_NE(dialog, nullptr);
    bool shown = false;
    RunFrames(c.busyFrames);
    if (c.busyFrames > 0) {
      EXPECT_EQ(session->leaves, 0) << "waits for the session to be idle";
      session->Finish();
      session->EnterLobby();
    }
    for (int frame = 0; frame < c.leaveFrames; ++frame) {
      RunFrame();
      shown = shown || dialog->GetPhase() != kxUiTransition::kClosed;
    }
    EXPECT_EQ(session->leaves, 1);
    EXPECT_EQ(shown, c.message);
    session->Finish();
    RunFrames(3);
    EXPECT_EQ(SceneOnStack<kxSceneNetMatchingLeave>(kxSceneNetMatchingLeave::kSceneId), nullptr);
    EXPECT_EQ(Scenes().GetCurrentSceneId(), 49);
    net_.CloseSession();
    Scenes().ScenePopAll();
    RunFrame();
  }
}

TEST_F(OnlineScenesTest, LobbyLeavePopsAtOnceWhileAMatchWasFoundInTraining) {
  Scenes().SceneChange(49);
  RunFrame();
  ScriptedSession* session = NewSession();
  session->EnterLobby();
  net_.flowFlag4 = 1;
  Scenes().SceneChange(kxSceneNetMatchingLeave::kSceneId, kxNetSessionChangeParam(session));
  RunFrames(3);
  EXPECT_EQ(Scenes().GetCurrentSceneId(), 49);
  EXPECT_EQ(session->leaves, 0) << "the lobby is kept";
}

TEST_F(OnlineScenesTest, ShutdownLeavesTheLobbyFirstAndWaitsForItsMessage) {
  Scenes().SceneChange(49);
  RunFrame();
  ScriptedSession* session = NewSession();
  session->EnterLobby();
  EXPECT_EQ(kxSceneNetShutdown::Request(1), 1);
  RunFrame();
  auto* shutdown = SceneOnStack<kxSceneNetShutdown>(kxSceneNetShutdown::kSceneId);
  ASSERT_NE(shutdown, nullptr);
  ASSERT_NE(shutdown->GetDialog(), nullptr) << "a lobby to leave: the waiting message";
  RunFrames(2);
  EXPECT_EQ(Count(kxSceneNetMatchingLeave::kSceneId), 1);
  // The leave is done before the message has opened: it still opens.
  session->Finish();
  RunFrames(3);
  ASSERT_NE(SceneOnStack<kxSceneNetShutdown>(kxSceneNetShutdown::kSceneId), nullptr);
  EXPECT_NE(shutdown->GetDialog()->GetCurrentPhase(), kxUiTransition::kClosed);
  RunFrames(60);
  EXPECT_EQ(SceneOnStack<kxSceneNetShutdown>(kxSceneNetShutdown::kSceneId), nullptr);
  EXPECT_EQ(net_.session, nullptr) << "the session is closed";
  EXPECT_EQ(Scenes().GetCurrentSceneId(), 49);
}

TEST_F(OnlineScenesTest, ShutdownWithoutALobbySkipsTheLeaveAndClosesAtOnce) {
  struct Case {
    const char* name;
    bool session;
  };
  for (const Case& c : {Case{"no session", false}, Case{"session not in a lobby", true}}) {
    SCOPED_TRACE(c.name);
    g_entered.clear();
    Scenes().SceneChange(49);
    RunFrame();
    if (c.session) NewSession();
    kxSceneNetShutdown::Request(1);
    RunFrame();
    auto* shutdown = SceneOnStack<kxSceneNetShutdown>(kxSceneNetShutdown::kSceneId);
    ASSERT_NE(shutdown, nullptr);
    EXPECT_EQ(shutdown->GetDialog(), nullptr);
    RunFrames(2);
    EXPECT_EQ(Scenes().GetCurrentSceneId(), 49);
    EXPECT_EQ(Count(kxSceneNetMatchingLeave::kSceneId), 0);
    EXPECT_EQ(net_.session, nullptr);
    Scenes().ScenePopAll();
    RunFrame();
  }
}

TEST_F(OnlineScenesTest, LostPeerMessageFollowsTheEndCode) {
  struct Case {
    const char* name;
    bool session;
    int32_t endCode;
    const char* message;  // null: none
  };
  const Case cases[] = {
      {"peer late", true, 1, "networkmode_305"},
      {"code 2", true, 2, nullptr},
      {"code 3", true, 3, nullptr},
      {"code 4", true, 4, "networkmode_307"},
      {"code 5", true, 5, "networkmode_048"},
      {"peer left", true, 6, "networkmode_387"},
      {"no end code", true, 0, nullptr},
      {"no session", false, 0, "networkmode_048"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.session) NewSession();
    net_.endCode = c.endCode;
    net_.flowFlag3 = 1;
    const char* chosen = kxSceneNetDisconnectToPeer::ChooseMessage();
    if (c.message == nullptr) {
      EXPECT_EQ(chosen, nullptr);
    } else {
      EXPECT_STREQ(chosen, c.message);
    }
    EXPECT_EQ(net_.flowFlag3, c.endCode == 6 ? 0 : 1) << "the flow reset goes with the peer leaving";
    net_.CloseSession();
  }
}

// After a ranked match the record is written (mode 2) before the save, and
// the message comes only after both; a scene without a message goes on at
// once. Either way the online state is reset and the battle's block mask
// goes with the scene.
TEST_F(OnlineScenesTest, LostPeerWritesTheRecordThenSavesThenTells) {
  struct Case {
    const char* name;
    int32_t matchKind;
    int32_t endCode;
    std::vector<int32_t> entered;
  };
  const Case cases[] = {
      {"ranked match, peer left", 1, 6, {54, 57, 2}},
      {"player match, code 2", 0, 2, {54, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_entered.clear();
    g_enterParams.clear();
    g_scripts[57] = [](kxScene&) { return true; };
    g_scripts[2] = [](kxScene&) { return true; };
    Scenes().SceneChange(49);
    RunFrame();
    ScriptedSession* session = NewSession();
    session->SetMatchKind(c.matchKind);
    net_.endCode = c.endCode;
    net_.SetRecordSyncState(0);
    Scenes().SceneChange(kxSceneNetDisconnectToPeer::kSceneId);
    RunFrame();
    EXPECT_EQ(Tasks().GetBlockMask() & 1u, 1u);
    auto* scene = SceneOnStack<kxSceneNetDisconnectToPeer>(kxSceneNetDisconnectToPeer::kSceneId);
    ASSERT_NE(scene, nullptr);
    kxUiNetDialog* dialog = scene->GetDialog();
    ASSERT_NE(dialog, nullptr);
    RunFrames(6);
    EXPECT_EQ(std::vector<int32_t>(g_entered.begin() + 1, g_entered.end()), c.entered);
    if (c.matchKind == 1) {
      EXPECT_EQ(g_enterParams[57], 2) << "record sync mode 2";
    }
    if (c.endCode == 6) {
      EXPECT_NE(dialog->GetPhase(), kxUiTransition::kClosed) << "the message waits for the player";
      EXPECT_NE(SceneOnStack<kxSceneNetDisconnectToPeer>(kxSceneNetDisconnectToPeer::kSceneId), nullptr);
      RunFrames(20);
      dialog->kxUiTransition::Close();  // confirmed
      RunFrames(20);
    }
    EXPECT_EQ(SceneOnStack<kxSceneNetDisconnectToPeer>(kxSceneNetDisconnectToPeer::kSceneId), nullptr);
    EXPECT_EQ(Tasks().GetBlockMask(), 0u);
    EXPECT_EQ(net_.GetRecordSyncState(), 1) << "the online state is reset";
    net_.CloseSession();
    Scenes().ScenePopAll();
    RunFrame();
  }
}

TEST_F(OnlineScenesTest, LostConnectionWindowShowsOnTheThirdUpdateAndReturnsToTheModeSelect) {
  static bool offline = false;
  offline = false;
  kxSceneNetwork::SetOfflineQuery([] { return offline; });
  g_scripts[52] = [](kxScene&) { return false; };
  g_scripts[2] = [](kxScene&) { return true; };
  NewSession();
  EnterOnline();
  RunFrame();
  offline = true;
  RunFrames(2);
  auto* scene = SceneOnStack<kxSceneSystemDialogDisconnect>(kxSceneSystemDialogDisconnect::kSceneId);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(kxSceneSystemDialogDisconnect::IsActive(), 1);
  kxUiSelectWindowApp* window = scene->GetWindow();
  ASSERT_NE(window, nullptr);
  // The frame it entered was its first update.
  EXPECT_EQ(scene->GetState(), kxSceneSystemDialogDisconnect::kDelay1);
  EXPECT_EQ(window->GetPhase(), kxUiTransition::kClosed);
  RunFrame();
  EXPECT_EQ(window->GetPhase(), kxUiTransition::kClosed);
  RunFrame();
  EXPECT_EQ(window->GetPhase(), kxUiTransition::kOpening) << "opens on the third update";
  EXPECT_EQ(kxUiWindowApp::SystemWindowShowing, 1);
  RunFrames(20);
  window->kxUiTransition::Close();  // confirmed
  net_.SetRecordSyncState(0);
  RunFrames(20);
  EXPECT_EQ(kxUiWindowApp::SystemWindowShowing, 0);
  EXPECT_EQ(Count(2), 1) << "saved";
  EXPECT_EQ(Scenes().GetCurrentSceneId(), 49);
  EXPECT_EQ(Root(), nullptr) << "the online root went with the pop";
  EXPECT_EQ(kxSceneSystemDialogDisconnect::IsActive(), 0);
  EXPECT_EQ(net_.GetRecordSyncState(), 1);
  EXPECT_EQ(net_.session, nullptr);
}

}  // namespace
}  // namespace onlinetest

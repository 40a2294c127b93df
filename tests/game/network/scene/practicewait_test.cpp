// Back to training after an online match in the scene chain: the lobby of
// the finished match is left only when there is one, the next lobby is of
// the pending duel mode's kind, a creation that fails shows its message and
// still returns to the battle root, End prepares training, and an
// unreachable network holds the scene and resets the online flow instead.
#include <gtest/gtest.h>

#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "mode/versusonline/kxuinetbattlemanager.h"
#include "network/scene/onlinescenes_fixture.h"
#include "boot/kxscenenettopracticewait.h"
#include "system/ui/cmn/kxuinetdialog.h"

namespace onlinetest {
namespace {

using Wait = kxSceneNetToPracticeWait;

class PracticeWaitTest : public OnlineScenesTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OnlineScenesTest::SetUp());
    kxGame::Get().owned.duelManager = &duel_;
    Scenes().SceneChange(Wait::kBattleRootScene);
    RunFrame();
  }
  void TearDown() override {
    kxUiNetBattleManager::Destroy();
    OnlineScenesTest::TearDown();
    kxGame::Get().owned.duelManager = nullptr;
  }
  Wait* Scene() const { return SceneOnStack<Wait>(Wait::kSceneId); }
  // A frame with the session's own step first, as the online root's
  // network step runs it below the scene.
  void SessionFrame() {
    if (net_.session != nullptr) net_.session->Update();
    RunFrame();
  }
  // Frames until the scene is in that state (at most `limit`).
  bool RunUntilState(int32_t state, int limit = 60) {
    for (int i = 0; i < limit; ++i) {
      if (Scene() != nullptr && Scene()->GetState() == state) return true;
      SessionFrame();
    }
    return Scene() != nullptr && Scene()->GetState() == state;
  }

  kxDuelManager duel_;
};

TEST_F(PracticeWaitTest, TheLobbyOfTheMatchIsLeftOnlyWhenThereIsOne) {
  struct Case {
    const char* name;
    bool inLobby;
    int leaves;
  };
  for (const Case& c : {Case{"a session already idle", false, 0}, Case{"a session in its lobby", true, 1}}) {
    SCOPED_TRACE(c.name);
    g_entered.clear();
    ScriptedSession* session = NewSession();
    if (c.inLobby) session->EnterLobby();
    net_.localSide = 1;
    Scenes().SceneChange(Wait::kSceneId);
    RunFrame();
    ASSERT_NE(Scene(), nullptr);
    ASSERT_NE(Scene()->GetDialog(), nullptr);
    RunFrames(2);
    if (!c.inLobby) {
      EXPECT_GE(Scene()->GetState(), Wait::kCreate) << "the lobby is created on the second update";
    }
    EXPECT_EQ(Count(kxSceneNetMatchingLeave::kSceneId), c.leaves);
    EXPECT_EQ(net_.localSide, c.inLobby ? -1 : 1);
    if (c.inLobby) session->Finish();
    EXPECT_TRUE(RunUntilState(Wait::kPollCreate)) << "the lobby is created once the session is idle";
    EXPECT_NE(kxUiNetBattleManager::Get(), nullptr);
    Scenes().ScenePopTo(Wait::kBattleRootScene);
    RunFrames(2);
    kxUiNetBattleManager::Destroy();
    net_.CloseSession();
  }
}

TEST_F(PracticeWaitTest, ThePendingDuelModeGivesTheLobbyKind) {
  struct Case {
    const char* name;
    int32_t pendingDuelMode;
    int32_t kind;
  };
  for (const Case& c : {Case{"player match", 6, 0}, Case{"ranked match", 7, 1}}) {
    SCOPED_TRACE(c.name);
    NewSession();
    net_.pendingDuelMode = c.pendingDuelMode;
    Scenes().SceneChange(Wait::kSceneId);
    ASSERT_TRUE(RunUntilState(Wait::kPollCreate));
    EXPECT_EQ(net_.session->GetMemberTable().attributes[8].value, c.kind);
    Scenes().ScenePopTo(Wait::kBattleRootScene);
    RunFrames(2);
    kxUiNetBattleManager::Destroy();
    net_.CloseSession();
  }
}

// No lobby service answers here: the creation fails, its message waits for
// the player, and the scene still returns to training.
TEST_F(PracticeWaitTest, AFailedCreationShowsItsMessageThenReturnsToTraining) {
  NewSession();
  net_.pendingDuelMode = 6;
  net_.waitMode = 0;
  Scenes().SceneChange(Wait::kSceneId);
  ASSERT_TRUE(RunUntilState(Wait::kWaitFailureClosed, 120));
  kxUiNetDialog* dialog = Scene()->GetDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetButtonKind(), kxUiDialogApp::kOk);
  RunFrames(10);
  EXPECT_EQ(Scene()->GetState(), Wait::kWaitFailureClosed) << "waits for the player";
  dialog->RequestPhase(kxUiTransition::kClosed);
  RunFrames(4);
  EXPECT_EQ(Scene(), nullptr);
  EXPECT_EQ(Scenes().GetCurrentSceneId(), Wait::kBattleRootScene);
  EXPECT_EQ(net_.waitMode, 2) << "End prepares training";
  EXPECT_EQ(duel_.GetDuelParam().GetMode(), 3);
  EXPECT_EQ(duel_.GetDuelParam().GetPlayerParam(1)->IsCpu(), true);
  EXPECT_EQ(duel_.GetDuelParam().GetPlayerParam(0)->IsCpu(), false);
}

TEST_F(PracticeWaitTest, AnUnreachableNetworkHoldsTheSceneAndResetsTheFlowAtItsEnd) {
  kxSceneNetwork::SetOfflineQuery([] { return true; });
  ScriptedSession* session = NewSession();
  session->EnterLobby();
  net_.waitMode = 1;
  net_.flowFlag1 = 1;
  duel_.GetDuelParam().SetMode(6);
  Scenes().SceneChange(Wait::kSceneId);
  RunFrames(10);
  ASSERT_NE(Scene(), nullptr);
  EXPECT_EQ(Scene()->GetState(), Wait::kStart) << "stands still";
  EXPECT_EQ(Count(kxSceneNetMatchingLeave::kSceneId), 0);
  Scenes().ScenePopTo(Wait::kBattleRootScene);
  RunFrames(2);
  EXPECT_EQ(net_.waitMode, 0);
  EXPECT_EQ(net_.flowFlag1, 0);
  EXPECT_EQ(duel_.GetDuelParam().GetMode(), 6) << "no training prepared";
}

}  // namespace
}  // namespace onlinetest

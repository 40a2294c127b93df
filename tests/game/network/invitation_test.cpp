// The invitation handler in the scene chain: the question freezes the
// scenes, a second invitation while it is up changes nothing, declining
// forgets the request, accepting returns to the boot root (after a running
// join has finished) and keeps a battle record that was already read.
#include <gtest/gtest.h>

#include "cmn/kxgame.h"
#include "network/kxinvitedparam.h"
#include "app/systemdialoginvited.h"
#include "network/scene/onlinescenes_fixture.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"

namespace onlinetest {
namespace {

class InvitationTest : public OnlineScenesTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OnlineScenesTest::SetUp());
    kxFramework::Get().invitedParam = &invited_;
    kxInvitedParam::SetInvitationReady(1);
    handler_ = std::make_unique<SystemDialogInvited>();
    Scenes().SceneChange(27);
    RunFrame();
    Scenes().SceneChange(49);
    RunFrame();
  }
  void TearDown() override {
    handler_.reset();
    kxInvitedParam::SetInvitationReady(0);
    kxFramework::Get().invitedParam = nullptr;
    kxGame::Get().returnToBoot = 0;
    OnlineScenesTest::TearDown();
  }
  // The question up: the invitation arrived and one frame ran.
  kxUiSelectWindowApp* Ask(uint64_t lobby) {
    invited_.RequestJoin(lobby);
    RunFrame();
    return handler_->GetWindow();
  }
  // The player closes the question with the cursor on an item.
  void Answer(kxUiSelectWindowApp* window, int32_t item) {
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->list, nullptr);
    window->list->cursor = item;
    window->kxUiTransition::Close();
  }
  bool Frozen() const {
    return kxFramework::Get().sceneManager->holdRequests != 0 &&
           (kxFramework::Get().taskManager->GetBlockMask() & 0x20u) != 0;
  }

  kxInvitedParam invited_;
  std::unique_ptr<SystemDialogInvited> handler_;
};

TEST_F(InvitationTest, SecondInvitationWhileAskingIsIgnoredAndDecliningForgetsIt) {
  kxUiSelectWindowApp* window = Ask(100);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(handler_->GetState(), SystemDialogInvited::kAsking);
  EXPECT_TRUE(Frozen());
  ASSERT_NE(window->list, nullptr);
  EXPECT_EQ(window->list->cursor, 1) << "the cursor starts on no";
  RunFrames(10);
  invited_.RequestJoin(200);
  EXPECT_EQ(handler_->GetState(), SystemDialogInvited::kAsking);
  EXPECT_EQ(handler_->GetWindow(), window);
  Answer(window, 1);
  RunFrames(30);
  EXPECT_EQ(handler_->GetState(), SystemDialogInvited::kIdle);
  EXPECT_FALSE(Frozen());
  EXPECT_EQ(Tasks().GetBlockMask(), 0u);
  EXPECT_EQ(invited_.GetRequestedLobby(), 100u) << "the previous request again";
  EXPECT_EQ(invited_.GetPending(), 0);
  EXPECT_EQ(Scenes().GetCurrentSceneId(), 49);
}

TEST_F(InvitationTest, AcceptingReturnsToTheBootRootAndKeepsARecordAlreadyRead) {
  struct Case {
    const char* name;
    int32_t recordSyncState;
  };
  for (const Case& c : {Case{"record read", 0}, Case{"record still to read", 1}}) {
    SCOPED_TRACE(c.name);
    Scenes().SceneChange(49);
    RunFrame();
    net_.SetRecordSyncState(c.recordSyncState);
    net_.flowValue = 0;
    Answer(Ask(300), 0);
    RunFrames(40);
    EXPECT_EQ(Scenes().GetCurrentSceneId(), 27);
    EXPECT_EQ(net_.GetRecordSyncState(), c.recordSyncState);
    EXPECT_EQ(net_.flowValue, 1);
    EXPECT_EQ(invited_.GetPending(), 1) << "the menus join it next";
    EXPECT_FALSE(Frozen());
    EXPECT_EQ(handler_->GetState(), SystemDialogInvited::kIdle);
  }
}

TEST_F(InvitationTest, AcceptedWhileAJoinRunsWaitsForIt) {
  handler_->SetAcceptAllowed(0);
  Answer(Ask(400), 0);
  RunFrames(40);
  EXPECT_EQ(handler_->GetState(), SystemDialogInvited::kWaitJoin);
  EXPECT_FALSE(Frozen()) << "the scenes go on meanwhile";
  EXPECT_EQ(Scenes().GetCurrentSceneId(), 49);
  handler_->SetAcceptAllowed(1);
  RunFrames(3);
  EXPECT_EQ(Scenes().GetCurrentSceneId(), 27);
  EXPECT_EQ(handler_->GetState(), SystemDialogInvited::kIdle);
}

// A lost peer while the question is up unfreezes the scenes so that the
// disconnection is handled; the question comes back once it has been.
TEST_F(InvitationTest, LostPeerSuspendsTheQuestionUntilItIsHandled) {
  ASSERT_NE(Ask(500), nullptr);
  RunFrames(5);
  net_.endCode = 1;
  RunFrame();
  EXPECT_EQ(handler_->GetState(), SystemDialogInvited::kWaitAsk);
  EXPECT_FALSE(Frozen());
  EXPECT_EQ(Tasks().GetBlockMask(), 0u);
  RunFrames(5);
  EXPECT_EQ(handler_->GetState(), SystemDialogInvited::kWaitAsk);
  net_.endCode = 0;
  RunFrames(2);
  EXPECT_EQ(handler_->GetState(), SystemDialogInvited::kAsking);
  EXPECT_TRUE(Frozen());
  EXPECT_EQ(Tasks().GetBlockMask(), 0x20u) << "one freeze, one mask";
}

}  // namespace
}  // namespace onlinetest

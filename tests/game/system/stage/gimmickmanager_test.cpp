// The gimmick direction (battle direction kind 16 with the gimmick camera's
// animation and the process-wide flag the duel camera reads) and the
// mediator through which a fighter's down landing posts "GimmickTrigger".
#include <gtest/gtest.h>

#include "animation/zokxanm.h"
#include "battle/camera/duel/kxcamerajudgeduel.h"
#include "battle/camera/duel/kxcameraoperatorduelanm.h"
#include "battle/kxbattledirectionmanager.h"
#include "cmn/kxgame.h"
#include "cmn/kxgameutil.h"
#include "cmn/kxtaskcamerajudge.h"
#include "duelframe.h"
#include "kxeventmanager.h"
#include "model/zokxcamera.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "system/stage/gimmick/kxstagegimmickmanager.h"
#include "system/stage/gimmick/kxstagegimmickmediator.h"
#include "system/stage/kxstageobjectmanager.h"

namespace {

class GimmickDirection : public ::testing::Test {
 protected:
  void SetUp() override {
    screens_.Create(1);
    SetGameScreenManager(&screens_);
    kxTaskCameraJudge::SetJudge(new kxCameraJudgeDuel());
    kxStageGimmickManager::Create();
    for (int i = 0; i < 2; ++i) withCamera_[i].camera = &cameras_[i];
  }
  void TearDown() override {
    kxStageGimmickManager::Destroy();
    kxTaskCameraJudge::ClearJudge();
    SetGameScreenManager(nullptr);
    screens_.Destroy();
  }
  kxCameraOperatorDuelGimmick* Camera() {
    return IsKindOf<kxCameraOperatorDuelGimmick>(screens_.GetCameraTable(0)->Get(3));
  }
  static int32_t Flag() { return kxStageGimmickManager::IsDirectionActive(); }

  testsupport::DuelFrame frame_;  // kernel managers and the battle directions
  kxCmnScreenManager screens_;
  zokxAnm withCamera_[2];
  zokxCamera cameras_[2];
  zokxAnm withoutCamera_;
};

TEST_F(GimmickDirection, EndingWithoutABeginLeavesEverythingIdle) {
  ASSERT_NE(Camera(), nullptr);
  kxStageGimmickManager::EndDirection();
  kxStageGimmickManager::EndDirection();
  EXPECT_EQ(Flag(), 0);
  EXPECT_EQ(kxBattleDirectionManager::GetKind(), 0);
  EXPECT_EQ(Camera()->QueryKind(), 0);
}

TEST_F(GimmickDirection, TheFirstCameraAnimationStaysAndTheDuelCameraFollowsTheFlag) {
  kxStageGimmickManager::BeginDirection(&withCamera_[0]);
  kxStageGimmickManager::BeginDirection(&withCamera_[1]);
  EXPECT_EQ(Camera()->GetAnm(), &withCamera_[0]);
  EXPECT_EQ(Flag(), 1);
  EXPECT_TRUE(kxBattleDirectionManager::IsDirectionKind(16, -1));
  EXPECT_EQ(kxBattleDirectionManager::GetActor(), -1);
  EXPECT_EQ(Camera()->QueryKind(), 1);
  kxStageGimmickManager::EndDirection();
  EXPECT_EQ(Flag(), 0);
  EXPECT_EQ(Camera()->GetAnm(), nullptr);
  EXPECT_EQ(kxBattleDirectionManager::GetKind(), 0);
  EXPECT_EQ(Camera()->QueryKind(), 0);
}

TEST_F(GimmickDirection, WithoutACameraToBindTheDirectionStillBegins) {
  struct Case {
    const char* name;
    zokxAnm* anm;
    bool withJudge;
  } cases[] = {
      {"an animation without camera", &withoutCamera_, true},
      {"no animation", nullptr, true},
      {"no camera table operators", &withCamera_[0], false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.withJudge) kxTaskCameraJudge::ClearJudge();
    kxStageGimmickManager::BeginDirection(c.anm);
    EXPECT_EQ(Flag(), 1);
    EXPECT_TRUE(kxBattleDirectionManager::IsDirectionKind(16, -1));
    if (c.withJudge) {
      EXPECT_EQ(Camera()->GetAnm(), nullptr);
    }
    kxStageGimmickManager::EndDirection();
  }
}

TEST_F(GimmickDirection, DestroyEndsTheDirectionAndUnbindsTheCamera) {
  kxStageGimmickManager* manager = kxStageGimmickManager::Get();
  ASSERT_NE(manager, nullptr);
  kxStageGimmickManager::Create();  // one exists: kept
  EXPECT_EQ(kxStageGimmickManager::Get(), manager);
  kxStageGimmickManager::BeginDirection(&withCamera_[0]);
  kxStageGimmickManager::Destroy();
  EXPECT_EQ(kxStageGimmickManager::Get(), nullptr);
  EXPECT_EQ(Flag(), 0);
  EXPECT_EQ(Camera()->GetAnm(), nullptr);
  EXPECT_EQ(kxBattleDirectionManager::GetKind(), 0);
  kxStageGimmickManager::Destroy();  // without a manager: nothing more
  EXPECT_EQ(Flag(), 0);
}

class GimmickMediator : public ::testing::Test {
 protected:
  testsupport::DuelFrame frame_;
};

TEST_F(GimmickMediator, AFallOnAStageWithoutGimmickPostsTheTriggerOnTheNextDuelFrame) {
  // Without a stage object manager the fall reaches no mediator.
  kxStageGimmickMediator::TriggerOnStage(&frame_.Fighter(1));
  frame_.Steps(3);
  EXPECT_TRUE(frame_.EventsNamed("GimmickTrigger").empty());

  kxStageObjectManager::Create();
  for (int32_t side : {1, 0}) {
    SCOPED_TRACE(side);
    frame_.events.clear();
    const int32_t at = kxGame::GetDuelFrame();
    kxStageGimmickMediator::TriggerOnStage(&frame_.Fighter(side));
    frame_.Steps(4);
    ASSERT_EQ(frame_.events.size(), 1u);  // nothing but the trigger
    const std::vector<testsupport::DispatchedEvent> triggers = frame_.EventsNamed("GimmickTrigger");
    ASSERT_EQ(triggers.size(), 1u);
    EXPECT_EQ(triggers[0].args, std::vector<int32_t>({side}));
    // At 60 frames per second the duel logic runs on even duel frames: the
    // trigger is dispatched with the counter odd, just before the next one.
    EXPECT_EQ(triggers[0].frame, at % 2 == 1 ? at : at + 1) << "posted at " << at;
    frame_.Steps(1);
  }
  // The manager's own mediator posts as its copies do.
  frame_.events.clear();
  kxStageObjectManager::Get()->GetMediator().Trigger(&frame_.Fighter(0));
  kxStageObjectManager::Get()->GetMediator().Trigger(nullptr);  // no fighter, no side: nothing
  frame_.Steps(4);
  EXPECT_EQ(frame_.EventsNamed("GimmickTrigger").size(), 1u);
  kxStageObjectManager::Destroy();
}

}  // namespace

// The sd06c stage's QZ creature on the generated gimmick file: the spot of
// the triggering side's fighter, the lock protocol with the fighters
// ("LockGimmickQZ", the attack on the tumble, the bind on the down, the
// loop while bound and "UnLockGimmickQZ" when the fighter gets free), and
// the drop's end when the battle stops it.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "battle/player/kxpart6_player/vuj/kxplayer_6_vuj.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/stage/gimmick/kxstagegimmickpivlargion.h"
#include "battle/stage/gimmick/kxstagegimmickqz.h"
#include "battle/ui/kxuibattlemanager.h"
#include "gimmickfixture.h"
#include "hudbattlescene.h"
#include "kxscenemanager.h"

namespace {

using gimmicktest::GimmickFixture;
using Qz = kxStageGimmickQZ;
using QzWithWarnings = gimmicktest::WithEndedWarnings<Qz>;

constexpr int32_t kWetlandIndex = 15;

// The spots lie at x = -600 + 200 i, y = 200.
float QzSpotX(int32_t spot) { return -600.0f + 200.0f * static_cast<float>(spot); }

class QzTest : public GimmickFixture {
 protected:
  void SetUp() override {
    testsupport::GimmickDamageRowDesc row;
    row.key = "STAGE_6_WETLAND";
    row.damage = 30.0f;
    StartDuel(kWetlandIndex, {row});
    LoadFile(Qz::kFile, testsupport::BuildStageContainer(testsupport::QzSpecDesc()));
    kxFramework::Get().eventManager->AddListener(this, &QzTest::Heard);
  }
  void TearDown() override {
    kxFramework::Get().eventManager->RemoveListener(this);
    if (gimmick_ != nullptr) Remove(gimmick_);
    ClearHits();
    for (int32_t side = 0; side < 2; ++side) Act(side, kPlActNut);
    GimmickFixture::TearDown();
  }
  static void Heard(void* self, const kxEventRecord* event) {
    auto* test = static_cast<QzTest*>(self);
    if (event->nameHash == kxEventNameHash(Qz::kLockEvent)) test->heard.push_back("lock");
    if (event->nameHash == kxEventNameHash(Qz::kUnlockEvent)) test->heard.push_back("unlock");
  }
  bool In(const char* state) const { return gimmick_->GetStates().IsState(state); }
  // One frame: the gimmick, then the queued events.
  void Frame() {
    gimmick_->Update();
    kxFramework::Get().eventManager->Update();
  }
  template <class Done>
  int32_t RunUntil(Done done, int32_t limit = 3000) {
    for (int32_t n = 0; n < limit; ++n) {
      if (done()) return n;
      Frame();
    }
    return -1;
  }
  void Act(int32_t side, int32_t action) {
    Fighter(side).GetActionManager().MakeRequestCurrent(kxPlayerActionRequest{action, 0, -1});
  }
  // Booted for `side` (the cut-in already seen) and run into the drop until
  // the creature's box is live.
  void DropFor(int32_t side) {
    gimmick_ = MakeGimmick<QzWithWarnings>();
    gimmick_->firstDemoPending = 0;
    gimmick_->triggerSide = side;
    gimmick_->Boot();
    ASSERT_GE(RunUntil([&] { return In("DangerExecute"); }), 100);
    ASSERT_GE(RunUntil([&] { return gimmick_->GetPart(0)->live != 0; }), 0);
  }
  void Touch(int32_t side) {
    kxCollisionContact c = ContactOf(side, gimmick_->GetPart(0)->position);
    gimmick_->GetPart(0)->collision->DeliverContact(&c);
  }

  Qz* gimmick_ = nullptr;
  std::vector<std::string> heard;
};

TEST_F(QzTest, TheCreatureFallsOnTheSpotNearestTheTriggeringSidesFighter) {
  struct Case {
    const char* name;
    int32_t side;
    float x0, x1;
    int32_t spot;
  } cases[] = {
      {"side 0", 0, QzSpotX(1), QzSpotX(5), 1},
      {"side 1", 1, QzSpotX(1), QzSpotX(5), 5},
      {"no side: fighter 0", -1, QzSpotX(1), QzSpotX(5), 1},
      // Halfway between spots 2 and 3: spot 3 comes first in the free list.
      {"equal distances", 0, (QzSpotX(2) + QzSpotX(3)) / 2.0f, QzSpotX(6), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (gimmick_ != nullptr) Remove(gimmick_);
    gimmick_ = MakeGimmick<QzWithWarnings>();
    Place(0, c.x0, 200.0f);
    Place(1, c.x1, 200.0f);
    gimmick_->firstDemoPending = 0;
    gimmick_->triggerSide = c.side;
    gimmick_->Boot();
    ASSERT_TRUE(In("DangerRequest"));
    const kxStageGimmickCommon::Part* part = gimmick_->GetPart(0);
    EXPECT_EQ(part->spot, c.spot);
    EXPECT_EQ(part->active, 1);
    EXPECT_FLOAT_EQ(part->position.x, QzSpotX(c.spot));
    EXPECT_FLOAT_EQ(part->danger.anm.position.x, QzSpotX(c.spot));
    EXPECT_EQ(gimmick_->GetFreeSpots().size(), 6u);
  }
}

TEST_F(QzTest, ALockedFighterIsAttackedBoundAndReleasedWhenItLeavesTheBind) {
  // The fighter that keeps the creature's lock hears the events too.
  kxPlayer_6_VUJ vuj;
  kxFramework::Get().eventManager->AddListener(&vuj, &kxPlayer::OnEventListener);
  struct Unlisten {
    void* who;
    ~Unlisten() { kxFramework::Get().eventManager->RemoveListener(who); }
  } unlisten{&vuj};
  DropFor(0);
  Touch(0);
  Frame();
  EXPECT_EQ(gimmick_->GetLockedFighter(), &Fighter(0));
  EXPECT_EQ(Hits(0), 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"lock"}));
  EXPECT_EQ(vuj.gimmickLock, 1);

  // The tumble brings the attack onto the fighter, facing it.
  Place(0, 123.0f, 45.0f);
  Fighter(0).SyncModelTransform();
  Act(0, Qz::kActionTumble);
  Frame();
  kxStageGimmickAnm& attack = gimmick_->GetExtra(Qz::kExtraAttack);
  ASSERT_EQ(attack.drawEnabled, 1);
  EXPECT_FLOAT_EQ(attack.position.x, Fighter(0).GetModelMatrix().m[0][3]);
  EXPECT_FLOAT_EQ(attack.position.y, Fighter(0).GetModelMatrix().m[1][3]);
  EXPECT_GE(attack.GetTick(), static_cast<float>(Qz::kAttackStartTick));

  // Down: bound, and the drop is over.
  Act(0, Qz::kActionDown);
  Frame();
  const kxPlayerActionManager& actions = Fighter(0).GetActionManager();
  ASSERT_EQ(actions.IsPendingValid(), 1);
  EXPECT_EQ(actions.GetPending().id, Qz::kActionBindDown);
  EXPECT_EQ(gimmick_->hasHit, 0);
  Act(0, Qz::kActionBindDown);
  Frame();
  EXPECT_TRUE(In("Wait"));

  // The attack ends into the loop, which loops as long as the bind lasts.
  kxStageGimmickAnm& loop = gimmick_->GetExtra(Qz::kExtraLoop);
  ASSERT_GE(RunUntil([&] { return loop.drawEnabled != 0; }), 0);
  EXPECT_EQ(attack.drawEnabled, 0);
  int32_t restarts = 0;
  for (int32_t frame = 0; frame < 300; ++frame) {
    const float before = loop.GetTick();
    Frame();
    if (loop.GetTick() < before) ++restarts;
    ASSERT_EQ(loop.drawEnabled, 1) << frame;
  }
  EXPECT_GE(restarts, 2);
  EXPECT_EQ(heard.size(), 1u);

  // Free again: the first frame ends the loop and releases the lock.
  Act(0, kPlActNut);
  Frame();
  EXPECT_EQ(loop.drawEnabled, 0);
  EXPECT_EQ(gimmick_->GetExtra(Qz::kExtraEnd).drawEnabled, 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"lock", "unlock"}));
  EXPECT_EQ(vuj.gimmickLock, 0);
  for (int32_t frame = 0; frame < 100; ++frame) Frame();
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(QzTest, TheBattleStoppingTheGimmickEndsTheDropWithoutReleasingTheLock) {
  DropFor(1);
  Touch(1);
  Frame();
  ASSERT_EQ(gimmick_->GetLockedFighter(), &Fighter(1));
  gimmick_->finished = 1;
  Frame();
  EXPECT_TRUE(In("Wait"));
  EXPECT_EQ(gimmick_->GetPart(0)->anm.drawEnabled, 0);
  EXPECT_EQ(gimmick_->GetPart(0)->live, 0);
  EXPECT_EQ(gimmick_->GetPart(0)->danger.anm.drawEnabled, 0);
  Act(1, Qz::kActionDown);
  for (int32_t frame = 0; frame < 100; ++frame) Frame();
  gimmick_->finished = 0;
  EXPECT_EQ(heard, (std::vector<std::string>{"lock"}));
  EXPECT_EQ(Fighter(1).GetActionManager().IsPendingValid(), 0) << "no bind";
}

TEST_F(QzTest, TouchingBothFightersInOneFrameLocksNeitherAndReleasesNothing) {
  DropFor(0);
  Touch(0);
  Touch(1);
  Frame();
  EXPECT_EQ(Hits(0), 1);
  EXPECT_EQ(Hits(1), 1);
  EXPECT_EQ(gimmick_->GetLockedFighter(), nullptr);
  EXPECT_EQ(heard, (std::vector<std::string>{"lock"}));
  // Neither fighter's fall brings the creature back.
  for (int32_t side = 0; side < 2; ++side) Act(side, Qz::kActionTumble);
  Frame();
  for (int32_t side = 0; side < 2; ++side) Act(side, Qz::kActionDown);
  for (int32_t frame = 0; frame < 200; ++frame) Frame();
  EXPECT_EQ(gimmick_->GetExtra(Qz::kExtraAttack).drawEnabled, 0);
  EXPECT_EQ(Fighter(0).GetActionManager().IsPendingValid(), 0);
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_TRUE(In("Wait")) << "the fall's end";
}

// ---- the warnings of the letters and the creature on the HUD's banners

class DangerWarningBanners : public GimmickFixture {
 protected:
  void SetUp() override {
    testsupport::GimmickDamageRowDesc pmmk, wetland;
    pmmk.key = "STAGE_4_PMMK";
    wetland.key = "STAGE_6_WETLAND";
    StartDuel(13, {pmmk, wetland});
    LoadFile(kxStageGimmickPivlarGion::kFile, testsupport::BuildStageContainer(testsupport::PivlarGionSpecDesc()));
    LoadFile(Qz::kFile, testsupport::BuildStageContainer(testsupport::QzSpecDesc()));
  }
  // How often the sound system was asked for `call` ("Play 0x2b ").
  int32_t Count(const std::string& call) const {
    int32_t n = 0;
    for (const std::string& c : sound_.calls)
      if (c.rfind(call, 0) == 0) ++n;
    return n;
  }
  std::string SeCall(int32_t index) const {
    char text[32];
    std::snprintf(text, sizeof text, "Play 0x%x ", kxStageGimmickSound::GetSeId(index));
    return text;
  }
  std::string VoiceCall(int32_t index) const {
    return "PlayBgm 2 " + std::to_string(kxStageGimmickSound::GetVoiceCue(index)) + " ";
  }
};

TEST_F(DangerWarningBanners, EachWarningComesWithItsBannerAndTheWarningSoundOncePerSequence) {
  struct Case {
    const char* name;
    int32_t stageIndex, bannerRow;
    std::function<kxStageGimmickCommon*()> make;
    std::vector<int32_t> voices;  // the voices of one sequence
  } cases[] = {
      {"letters", 13, 12, [this] { return MakeGimmick<kxStageGimmickPivlarGion>(); }, {71, 72}},
      {"creature", 15, 15, [this] { return MakeGimmick<Qz>(); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sound_.calls.clear();
    Duel().GetDuelParam().SetStage(0, static_cast<int32_t>(kxStageIdOfIndex(c.stageIndex)), 1);
    kxStageGimmickCommon* g = c.make();
    // Without the HUD no index gives a warning, and nothing is heard.
    for (int32_t index : {-1, 0, 1, 2, 3}) {
      EXPECT_EQ(g->CreateWarning(index), nullptr) << index;
      EXPECT_EQ(kxStageGimmickSound::GetSeEntryCount(), 0);
      EXPECT_EQ(kxStageGimmickSound::GetVoiceEntryCount(), 0);
    }
    if (auto* qz = dynamic_cast<Qz*>(g)) {
      EXPECT_EQ(qz->GetExtra(Qz::kExtraStart).drawEnabled, 0);
    }

    const testsupport::GameDataFile banners = testsupport::BuildGimmickBannerFile(c.bannerRow);
    LoadFile(banners.path.c_str(), banners.bytes);
    testsupport::HudBattleScene* battle = testsupport::PushHudBattleScene();
    ASSERT_NE(battle, nullptr);
    battle->CreateUiManager();
    ASSERT_NE(kxUiBattleManager::GetStageGimmickDisplay(), nullptr);
    g->firstDemoPending = 0;
    for (int32_t sequence = 1; sequence <= 2; ++sequence) {
      SCOPED_TRACE(sequence);
      g->Boot();
      std::vector<int32_t> indexes;
      int32_t startShownAt = -1;
      for (int32_t n = 0; n < 3000 && !g->GetStates().IsState("DangerExecute"); ++n) {
        if (indexes.empty() || indexes.back() != g->GetWarningIndex()) indexes.push_back(g->GetWarningIndex());
        battle->uiManager->Ctrl();
        g->Update();
        if (auto* qz = dynamic_cast<Qz*>(g); qz && startShownAt < 0 && qz->GetExtra(Qz::kExtraStart).drawEnabled)
          startShownAt = g->GetWarningIndex();
      }
      ASSERT_TRUE(g->GetStates().IsState("DangerExecute"));
      EXPECT_EQ(indexes, (std::vector<int32_t>{0, 1, 2, -1}));
      EXPECT_EQ(Count(SeCall(43)), sequence) << "one warning sound per sequence";
      for (int32_t voice : c.voices) EXPECT_EQ(Count(VoiceCall(voice)), sequence) << voice;
      if (dynamic_cast<Qz*>(g) != nullptr) {
        EXPECT_EQ(startShownAt, 2) << "the creature shows with warning 2";
      }
      g->OnRoundEnd();
    }
    Remove(g);
    kxFramework::Get().sceneManager->ScenePopAll();
    kxFramework::Get().sceneManager->Update();
    kxStageGimmickSound::ClearLists();
  }
}

}  // namespace

// The Zembu bridge stage's knife thrower on its generated gimmick file: the
// switch's range, the boot through the cut-in, the throw's wait and its
// hits, the knife's direction without its coordinate, and the round's end.
#include <gtest/gtest.h>

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/stage/gimmick/kxstagegimmickormavelt.h"
#include "effects/zokxparticlerootmanager.h"
#include "animation/zokxanm.h"
#include "gimmickfixture.h"
#include "particlechunkfile.h"
#include "render/zokxparticleemitter.h"
#include "render/zokxparticleroot.h"

namespace {

using gimmicktest::GimmickFixture;
using OrmaVelt = kxStageGimmickOrmaVelt;

class OrmaVeltTest : public GimmickFixture {
 protected:
  void SetUp() override {
    testsupport::GimmickDamageRowDesc row;
    row.key = "STAGE_3_ZEMBU_BRIDGE";
    row.damage = 45.0f;
    StartDuel(kZembuBridgeIndex, {row});
  }
  void TearDown() override {
    if (gimmick_ != nullptr) Remove(gimmick_);
    GimmickFixture::TearDown();
  }
  // The gimmick on the generated file, or on one whose throw lacks the
  // knife's coordinate.
  void Make(bool withKnifeNode = true) {
    testsupport::StageContainerDesc desc = testsupport::OrmaVeltSpecDesc();
    if (!withKnifeNode)
      for (testsupport::StageAnimationDesc& a : desc.animations)
        if (a.nodeName == OrmaVelt::kKnifeNode) a.nodeName = "ecmn_dmy004_other";
    LoadFile(OrmaVelt::kFile, testsupport::BuildStageContainer(desc));
    gimmick_ = MakeGimmick<OrmaVelt>();
  }
  bool In(const char* state) const { return gimmick_->GetStates().IsState(state); }
  template <class Done>
  int32_t RunUntil(Done done, int32_t limit = 3000) {
    for (int32_t n = 0; n < limit; ++n) {
      if (done()) return n;
      gimmick_->Update();
    }
    return -1;
  }
  int32_t RunUntilState(const char* state) {
    return RunUntil([&] { return In(state); });
  }
  void BootToAttack() {
    ASSERT_GE(RunUntilState("NoBoot"), 0);
    const zokxVector3& s = gimmick_->GetSwitchPosition();
    Place(1, s.x, s.y);
    Send("GimmickTrigger", 1);
    ASSERT_GE(RunUntilState("Gimmick"), 0);
  }
  // Updates of the throw with both fighters touching the box on each frame
  // after the first (on which the knife has not moved yet).
  void ThrowWithBothTouching() {
    gimmick_->Update();
    while (gimmick_->GetStep() == OrmaVelt::kThrowing) {
      gimmick_->GetStrike().Collect(ContactOf(0, zokxVector3(1, 2, 3)));
      gimmick_->GetStrike().Collect(ContactOf(1, zokxVector3(4, 5, 6)));
      gimmick_->Update();
    }
  }

  static constexpr int32_t kZembuBridgeIndex = 12;
  OrmaVelt* gimmick_ = nullptr;
};

TEST_F(OrmaVeltTest, OnlyAFighterNearTheSwitchInNoBootSetsItOff) {
  Make();
  // "BootReady" goes on to "NoBoot" at the next update; before, no trigger.
  const zokxVector3& s = gimmick_->GetSwitchPosition();
  Place(1, s.x, s.y);
  Send("GimmickTrigger", 1);
  EXPECT_EQ(gimmick_->triggered, 0);
  ASSERT_GE(RunUntilState("NoBoot"), 0);
  struct Case {
    const char* name;
    float dx, dy;
    int32_t inRange;
  } cases[] = {{"on the switch", 0, 0, 1}, {"699 away", 0, 699, 1}, {"exactly 700 away", 700, 0, 0}};
  for (const Case& c : cases) {
    Fighter(0).SetGroundPosition(zokxVector3(s.x + c.dx, s.y + c.dy, 300.0f));
    EXPECT_EQ(gimmick_->IsInTriggerRange(&Fighter(0)), c.inRange) << c.name;
  }
  Send("GimmickTrigger", 1);
  EXPECT_EQ(gimmick_->triggered, 1);
  EXPECT_EQ(RunUntilState("BootWait"), 2);
  // The cut-in hides the fighters; the danger lane comes after it.
  ASSERT_GT(RunUntilState("FirstBoot"), 20);
  EXPECT_EQ(gimmick_->GetStep(), OrmaVelt::kCutIn);
  EXPECT_EQ(kxStageGimmickManager::IsDirectionActive(), 1);
  ASSERT_GT(RunUntilState("Gimmick"), 0);
  EXPECT_EQ(kxStageGimmickManager::IsDirectionActive(), 0);
  EXPECT_EQ(gimmick_->HasDanger(), 1);
  EXPECT_TRUE(gimmick_->IsInDanger(zokxVector3(0, 0, 0)));
  EXPECT_TRUE(gimmick_->IsInDanger(zokxVector3(-1600, 100, 0)));
  EXPECT_FALSE(gimmick_->IsInDanger(zokxVector3(0, 200, 0)));
  // A second trigger is ignored.
  Send("GimmickTrigger", 1);
  EXPECT_EQ(gimmick_->triggered, 0);
}

TEST_F(OrmaVeltTest, TheKnifeComesAfterMoreThan120FramesAndHitsEachFighterOnce) {
  Make();
  BootToAttack();
  EXPECT_EQ(gimmick_->GetNotices().step, 1);
  // The countdown shows its notices more than 45 frames apart while the
  // thrower waits; the knife's box is off until the throw.
  // The update that started the attack counted its first frame.
  const int32_t waited = RunUntil([&] { return gimmick_->GetStep() == OrmaVelt::kThrowing; });
  EXPECT_EQ(waited + 1, 121);
  EXPECT_EQ(gimmick_->GetNotices().step, 3);
  ThrowWithBothTouching();
  EXPECT_EQ(Hits(0), 1);
  EXPECT_EQ(Hits(1), 1);
  const kxDamageInfo& hit = *Fighter(0).GetDamage()->GetIncomingHit(0);
  EXPECT_EQ(hit.sourceKind, 5);
  EXPECT_EQ(hit.damage, 45.0f);
  EXPECT_EQ(hit.hitPosition.z, 3.0f);
  // The knife sweeps along the lane towards -x.
  EXPECT_NEAR(hit.attackDirection.x, -1.0f, 1e-5f);
  EXPECT_EQ(gimmick_->GetStep(), OrmaVelt::kThrown);
  gimmick_->Update();
  EXPECT_TRUE(In("Ready"));
  EXPECT_EQ(gimmick_->HasDanger(), 0);
}

TEST_F(OrmaVeltTest, ADirectionSwapsTheThrowsEffectsOnceAndTheThrowSwapsThemBack) {
  Make();
  // A running particle root on the thrower's animation: a direction hides
  // it and the throw shows it again; it is never killed.
  zokxParticleRootManager* roots = zokxParticleRootManager::GetInstance();
  ASSERT_NE(roots, nullptr);
  testsupport::ParticlePayload oneEmitter;
  oneEmitter.emitters.emplace_back();
  testsupport::ParticleChunkFile particles(oneEmitter);
  ASSERT_NE(particles.chunk, nullptr);
  zokxAnm* thrower = gimmick_->GetThrow().GetPlayer();
  ASSERT_NE(thrower, nullptr);
  thrower->particleHandle = roots->CreateRoot(particles.chunk, nullptr, nullptr);
  const int32_t root = thrower->particleHandle;
  ASSERT_NE(roots->FindRoot(root), nullptr);
  const zokxParticleEmitter* emitter = roots->FindRoot(root)->GetEmitter(0);
  ASSERT_NE(emitter, nullptr);
  EXPECT_EQ(emitter->hidden, 0);

  EXPECT_EQ(gimmick_->GetEffectsHidden(), 1);
  kxBattleDirectionManager::BeginDirection(-1, 1);
  for (int32_t frame = 0; frame < 3; ++frame) {
    gimmick_->Update();
    EXPECT_EQ(gimmick_->GetEffectsHidden(), 0) << frame;
    ASSERT_EQ(roots->FindRoot(root), roots->FindRoot(thrower->particleHandle)) << frame;
    ASSERT_NE(roots->FindRoot(root), nullptr) << "hidden, not killed: " << frame;
    EXPECT_EQ(emitter->hidden, 1) << frame;
  }
  kxBattleDirectionManager::EndDirection(1);
  BootToAttack();
  ASSERT_GE(RunUntil([&] { return gimmick_->GetStep() == OrmaVelt::kThrowing; }), 0);
  EXPECT_EQ(gimmick_->GetEffectsHidden(), 1);
  ASSERT_NE(roots->FindRoot(root), nullptr);
  EXPECT_EQ(emitter->hidden, 0) << "shown again for the throw";
  thrower->particleHandle = -1;
  roots->KillRoot(root);
  roots->RemoveAll();
}

TEST_F(OrmaVeltTest, WithoutTheKnifeCoordinateTheHitGoesAlongX) {
  Make(false);
  BootToAttack();
  ASSERT_GE(RunUntil([&] { return gimmick_->GetStep() == OrmaVelt::kThrowing; }), 0);
  ThrowWithBothTouching();
  ASSERT_EQ(Hits(0), 1);
  const kxDamageInfo& hit = *Fighter(0).GetDamage()->GetIncomingHit(0);
  EXPECT_EQ(hit.attackDirection.x, 1.0f);
  EXPECT_EQ(hit.attackDirection.y, 0.0f);
  EXPECT_EQ(hit.attackDirection.z, 0.0f);
}

TEST_F(OrmaVeltTest, ARoundEndInBootReadyOnlyDropsTheTriggerButLaterResetsTheThrow) {
  Make();
  gimmick_->Update();
  ASSERT_TRUE(In("BootReady"));
  gimmick_->triggered = 1;
  gimmick_->triggerSide = 0;
  gimmick_->OnRoundEnd();
  EXPECT_EQ(gimmick_->triggered, 0);
  EXPECT_EQ(gimmick_->triggerSide, -1);
  EXPECT_TRUE(In("BootReady"));
  // In the attack a round end brings everything back to "BootReady".
  BootToAttack();
  gimmick_->OnRoundEnd();
  gimmick_->Update();
  EXPECT_TRUE(In("BootReady"));
  EXPECT_EQ(gimmick_->GetStep(), OrmaVelt::kIdle);
  EXPECT_FALSE(gimmick_->IsInDanger(zokxVector3(0, 0, 0)));
  gimmick_->Update();
  EXPECT_TRUE(In("NoBoot"));
}

}  // namespace

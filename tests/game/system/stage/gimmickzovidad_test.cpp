// The Morvanto arena's sleep gimmick on its generated gimmick file: the
// field cleared once, at one second of the cut-in, at both frame rates; the
// overlay's end after 90 duel frames; the knock-down, condition and events
// at its end; the notices without the HUD; the switch's reach and the
// round's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "animation/zokxanm.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "battle/stage/gimmick/kxstagegimmickzovidad.h"
#include "gimmickfixture.h"
#include "kxgameobject.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"

namespace {

using Zovidad = kxStageGimmickZovidad;

constexpr int32_t kMorvantoArenaIndex = 14;

// The harness's fighter with the motions the dead-like fall and the
// knock-down start from: without them both actions refuse to begin.
const testsupport::DuelFighterData& ZovidadFighterData() {
  static const testsupport::DuelFighterData data = [] {
    testsupport::DuelFighterData d = testsupport::DuelHarness::StandardFighterData();
    for (const char* id : {"PL_ANM_DEM_DEAD_DOWN", "PL_ANM_BAS_DOWN", "PL_ANM_DMG_BOUND", "PL_ANM_BAS_DOWN_NUT"})
      d.motions.push_back({id, 1500, false, {}});
    return d;
  }();
  return data;
}

template <class Base>
class ZovidadFixtureOn : public gimmicktest::GimmickFixtureOn<Base> {
 protected:
  using Fixture = gimmicktest::GimmickFixtureOn<Base>;
  explicit ZovidadFixtureOn(uint32_t frameRate) : Fixture(frameRate, &ZovidadFighterData()) {}

  void SetUp() override {
    testsupport::GimmickDamageRowDesc row;
    row.key = "STAGE_5_MORVANTO";
    this->StartDuel(kMorvantoArenaIndex, {row});
    this->LoadFile(Zovidad::kFile, testsupport::BuildStageContainer(testsupport::ZovidadSpecDesc()));
    kxFramework::Get().eventManager->AddListener(this, &ZovidadFixtureOn::Heard);
    // The conditions the sleep's end gives.
    if (kxHealthFactory::Get() == nullptr) {
      kxRegisterHealthConditions(*kxHealthFactory::Create());
      ownFactory_ = true;
    }
    gimmick_ = this->template MakeGimmick<Zovidad>();
    // The set-up's state is entered on the first update.
    Frame();
  }
  void TearDown() override {
    kxFramework::Get().eventManager->RemoveListener(this);
    this->Remove(gimmick_);
    for (int32_t side = 0; side < 2; ++side)
      if (kxHealthManager* health = this->Fighter(side).GetHealthManager()) health->ClearAll();
    if (ownFactory_) kxHealthFactory::Destroy();
    for (int32_t side = 0; side < 2; ++side) this->Fighter(side).UpdateFlags(1, Zovidad::kSleepFlag);
    Fixture::TearDown();
  }
  static void Heard(void* self, const kxEventRecord* event) {
    auto* me = static_cast<ZovidadFixtureOn*>(self);
    if (event->nameHash == kxEventNameHash("StartGimmickZovidad")) ++me->started;
    if (event->nameHash == kxEventNameHash("EndGimmickZovidad")) ++me->ended;
  }
  bool In(const char* state) const { return gimmick_->GetStates().IsState(state); }
  void Frame() {
    gimmick_->Update();
    kxFramework::Get().eventManager->Update();
  }
  int32_t RunUntilState(const char* state, int32_t limit = 3000) {
    for (int32_t n = 0; n < limit; ++n) {
      if (In(state)) return n;
      Frame();
    }
    return -1;
  }
  // Fighter 1 at the switch sets the gimmick off.
  void SetOff() {
    ASSERT_TRUE(In("STANDBY"));
    const zokxVector3 at(testsupport::kZovidadSwitch[0], testsupport::kZovidadSwitch[1], 0.0f);
    this->Place(1, at.x, at.y);
    this->Send("GimmickTrigger", 1);
    ASSERT_GE(RunUntilState("ACTIVE_DEMO"), 0);
  }
  int32_t VoicePlays(int32_t index) {
    const std::string call = "PlayBgm 2 " + std::to_string(kxStageGimmickSound::GetVoiceCue(index)) + " ";
    return static_cast<int32_t>(std::count_if(this->sound_.calls.begin(), this->sound_.calls.end(),
                                              [&](const std::string& c) { return c.rfind(call, 0) == 0; }));
  }

  Zovidad* gimmick_ = nullptr;
  int32_t started = 0;
  int32_t ended = 0;
  bool ownFactory_ = false;
};

class ZovidadTest : public ZovidadFixtureOn<::testing::Test> {
 protected:
  ZovidadTest() : ZovidadFixtureOn(30) {}
};

class ZovidadRateTest : public ZovidadFixtureOn<::testing::TestWithParam<uint32_t>> {
 protected:
  ZovidadRateTest() : ZovidadFixtureOn(GetParam()) {}
};

// The field is cleared on the one update that reads the cut-in at 3000:
// the skill objects go and "StartGimmickZovidad" is posted once.
TEST_P(ZovidadRateTest, TheFieldIsClearedOnceAtOneSecondOfTheCutIn) {
  kxSkillObjectManager skills(kxGameObjectRegistry::Get());
  kxGame::Get().owned.skillObjectManager = &skills;
  for (int32_t side : {0, 1})
    static_cast<kxGameObjectSkill*>(skills.Get(skills.Create<kxGameObjectSkill>()))->side = side;
  SetOff();
  int32_t clearedAt = -1;
  while (In("ACTIVE_DEMO")) {
    const int32_t before = gimmick_->GetMain().GetFrame();
    Frame();
    if (skills.First() == nullptr && clearedAt < 0) {
      clearedAt = before;
      EXPECT_EQ(gimmick_->GetMain().GetFrame(), before + static_cast<int32_t>(3000 / GetParam()))
          << "the field goes on the update that read the time";
    }
  }
  kxGame::Get().owned.skillObjectManager = nullptr;
  EXPECT_EQ(clearedAt, Zovidad::kClearTime);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(skills.First(), nullptr);
  EXPECT_TRUE(In("ACTIVE")) << "the cut-in's end changes the state at once";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, ZovidadRateTest, ::testing::Values(30u, 60u));

TEST_F(ZovidadTest, TheSleepEndsInAKnockDownWithConditionFiftyAndTheGimmickSleeps) {
  SetOff();
  ASSERT_GE(RunUntilState("ACTIVE"), 0);
  EXPECT_EQ(gimmick_->GetOverlay().drawEnabled, 1);
  for (int32_t side = 0; side < 2; ++side) {
    EXPECT_NE(Fighter(side).GetStateFlags() & Zovidad::kSleepFlag, 0u) << side;
  }
  // The fighters' own steps take the dead-like fall.
  harness_.Step();
  for (int32_t side = 0; side < 2; ++side) {
    EXPECT_EQ(Fighter(side).GetActionManager().GetCurrentId(), kPlActDeadDuelDown) << side;
  }
  int32_t frames = 0;
  while (In("ACTIVE") && gimmick_->IsOverlayEnding() == 0) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, kxStageGimmick::TicksToFrames(90) + 1) << "more than 90 duel frames into the state";
  zokxVector<zokxClump*> clumps;
  gimmick_->GetOverlay().GetPlayer()->FindClumps(nullptr, &clumps, false);
  ASSERT_FALSE(clumps.empty());
  EXPECT_EQ(clumps[0]->groups[0].models[0]->drawKind, 13);
  EXPECT_EQ(ended, 0);
  ASSERT_GE(RunUntilState("SLEEP"), 0);
  EXPECT_EQ(gimmick_->GetOverlay().drawEnabled, 0);
  harness_.Step();
  for (int32_t side = 0; side < 2; ++side) {
    SCOPED_TRACE(side);
    EXPECT_EQ(Fighter(side).GetActionManager().GetCurrentId(), kPlActDmgDown) << "knocked down";
    kxHealthManager* health = Fighter(side).GetHealthManager();
    ASSERT_NE(health, nullptr);
    health->Update();
    EXPECT_EQ(health->GetCount(Zovidad::kSleepCondition), 1);
    EXPECT_EQ(health->GetParamProduct(Zovidad::kSleepCondition, 0), 1.5f);
    EXPECT_EQ(Fighter(side).GetStateFlags() & Zovidad::kSleepFlag, 0u);
  }
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(VoicePlays(74), 1);
  // It sleeps for the rest of the battle: no trigger, no new round's reset.
  gimmick_->OnRoundEnd();
  gimmick_->OnRoundBegin();
  Send("GimmickTrigger", 1);
  for (int32_t n = 0; n < 100; ++n) Frame();
  EXPECT_TRUE(In("SLEEP"));
  EXPECT_EQ(started, 1);
  EXPECT_EQ(ended, 1);
}

TEST_F(ZovidadTest, WithoutAFighterTheSleepEndsWithoutKnockDownStillAsleep) {
  SetOff();
  ASSERT_GE(RunUntilState("ACTIVE"), 0);
  kxPlayer* away = &Fighter(1);
  Duel().GetSideSlot(1).RemovePlayer(away);
  const int32_t reached = RunUntilState("SLEEP");
  Duel().GetSideSlot(1).AddPlayer(away);
  ASSERT_GE(reached, 0);
  EXPECT_EQ(Fighter(0).GetHealthManager()->GetCount(Zovidad::kSleepCondition), 0);
  EXPECT_NE(Fighter(0).GetActionManager().GetPending().id, kPlActDmgDown);
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(VoicePlays(74), 0);
}

// The fixture's duel has no HUD display: no notice can be given. Each
// counts as played out, so the voice comes once and the sequence ends.
TEST_F(ZovidadTest, NoticesTheHudCannotGiveEndAtOnceWithOneVoice) {
  SetOff();
  ASSERT_GE(RunUntilState("ACTIVE"), 0);
  EXPECT_EQ(gimmick_->GetNoticeIndex(), -1);
  EXPECT_EQ(VoicePlays(73), 1);
  ASSERT_GE(RunUntilState("SLEEP"), 0);
  EXPECT_EQ(VoicePlays(73), 1);
}

TEST_F(ZovidadTest, TheSwitchReachesSevenHundredAcrossTheFloor) {
  struct Case {
    float dx, height;
    bool sets;
  } cases[] = {{699.0f, 0.0f, true}, {699.0f, 500.0f, true}, {701.0f, 0.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    Fighter(0).SetGroundPosition(
        zokxVector3(testsupport::kZovidadSwitch[0] + c.dx, testsupport::kZovidadSwitch[1], c.height));
    EXPECT_EQ(gimmick_->IsInTriggerRange(&Fighter(0)), c.sets ? 1 : 0);
  }
  // A trigger from side 0 remembers side 1 as the one it credits.
  Place(0, testsupport::kZovidadSwitch[0], testsupport::kZovidadSwitch[1]);
  Send("GimmickTrigger", 0);
  EXPECT_EQ(gimmick_->GetOpponentSide(), 1);
  // A round that ends before the gimmick ran drops the trigger and keeps
  // the switch.
  gimmick_->OnRoundEnd();
  Frame();
  EXPECT_TRUE(In("STANDBY"));
  EXPECT_EQ(gimmick_->triggered, 0);
  EXPECT_EQ(gimmick_->GetSwitch().anm.drawEnabled, 1);
}

}  // namespace

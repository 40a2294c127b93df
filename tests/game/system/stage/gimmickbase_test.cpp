// The gimmick base: the trigger protocol (who may set a gimmick off, when a
// pending trigger fires and whom it credits), the battle tests, the hit
// record of the stage's damage row and the hit credit.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxpart6_player/wek/kxplayer_6_wek.h"
#include "database/kxdatabasestage.h"
#include "gimmickfixture.h"
#include "savedata/kxsaveachievement.h"
#include "system/stage/kxstageeffect.h"
#include "system/stage/kxstageobjectlist.h"
#include "system/stage/kxstageobjectmanager.h"

namespace {

using gimmicktest::GimmickFixture;

// A gimmick whose idle and range answers the test sets; Update fires a
// pending trigger, Boot counts.
class ProbeGimmick : public kxStageGimmick {
 public:
  explicit ProbeGimmick(kxGameObjectContainerInterface& container) : kxStageGimmick(container) {}
  void Setup(const kxStageGimmickSetup&) {}
  void Update() override { ProcessTrigger(); }
  void Draw() override {}
  int32_t IsIdle(int32_t, int32_t) const override { return idle; }
  int32_t IsInTriggerRange(const kxPlayer*) const override { return inRange; }
  void Boot() override { ++boots; }
  int32_t idle = 1;
  int32_t inRange = 1;
  int32_t boots = 0;
};

class GimmickBaseTest : public GimmickFixture {
 protected:
  void SetUp() override {
    StartDuel(kTaveloraIndex, {});
    gimmick_ = MakeGimmick<ProbeGimmick>();
  }
  void TearDown() override {
    Remove(gimmick_);
    GimmickFixture::TearDown();
  }
  ProbeGimmick* gimmick_ = nullptr;
};

TEST_F(GimmickBaseTest, ATriggerBecomesPendingOnlyWhenIdleAndInRange) {
  struct Case {
    const char* name;
    int32_t idle, inRange, side;
    int32_t pending;
  } cases[] = {
      {"idle, in range", 1, 1, 1, 1},
      {"not idle", 0, 1, 1, 0},
      {"out of range", 1, 0, 1, 0},
      {"no fighter on that side", 1, 1, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gimmick_->triggered = 0;
    gimmick_->triggerSide = -1;
    gimmick_->idle = c.idle;
    gimmick_->inRange = c.inRange;
    Send("GimmickTrigger", c.side);
    EXPECT_EQ(gimmick_->triggered, c.pending);
    EXPECT_EQ(gimmick_->triggerSide, c.pending != 0 ? c.side : -1);
  }
}

TEST_F(GimmickBaseTest, AFiredTriggerBootsAndCreditsTheOtherSide) {
  Send("GimmickTrigger", 1);
  gimmick_->Update();
  EXPECT_EQ(gimmick_->boots, 1);
  EXPECT_EQ(gimmick_->triggered, 0);
  EXPECT_EQ(gimmick_->triggerSide, -1);
  EXPECT_EQ(TriggerCount(0), 1);
  EXPECT_EQ(TriggerCount(1), 0);
  // The stage (database row 7, index 7) carries the trigger mark.
  EXPECT_EQ(save_->achievements.stageFlagsW[7], 1);
  EXPECT_EQ(save_->GetAchievementCounter(33), 1);
  // Once fired, Update does nothing more.
  gimmick_->Update();
  EXPECT_EQ(gimmick_->boots, 1);
}

TEST_F(GimmickBaseTest, ADebugTriggerHasNoSideFiresAsSideZeroAndCreditsSideOne) {
  Send("GimmickTriggerDbg", 0);
  EXPECT_EQ(gimmick_->triggered, 1);
  EXPECT_EQ(gimmick_->triggerSide, -1);
  gimmick_->Update();
  EXPECT_EQ(gimmick_->boots, 1);
  EXPECT_EQ(TriggerCount(1), 1);
  EXPECT_EQ(TriggerCount(0), 0);
}

TEST_F(GimmickBaseTest, APendingTriggerWaitsForTheRoundAndARoundEndDropsIt) {
  // Not in play: a decided round, a running direction, gimmicks off.
  Send("GimmickTrigger", 0);
  Duel().GetJudge().SetInactive();
  gimmick_->Update();
  kxBattleDirectionManager::BeginDirection(-1, 4);
  Duel().GetJudge().SetActive();
  gimmick_->Update();
  kxBattleDirectionManager::EndDirection(4);
  Duel().GetDuelParam().stageGimmicks = 0;
  gimmick_->Update();
  EXPECT_EQ(gimmick_->boots, 0);
  EXPECT_EQ(gimmick_->triggered, 1);
  // The round ends: it never fires.
  gimmick_->OnRoundEnd();
  Duel().GetDuelParam().stageGimmicks = 1;
  gimmick_->Update();
  EXPECT_EQ(gimmick_->boots, 0);
  EXPECT_EQ(TriggerCount(1), 0);
}

TEST_F(GimmickBaseTest, TheBattleInPlayAllowsOnlyTheGimmickDirection) {
  EXPECT_TRUE(kxStageGimmick::IsBattleInPlay());
  kxStageGimmickManager::BeginDirection(nullptr);
  EXPECT_TRUE(kxStageGimmick::IsBattleInPlay());
  EXPECT_FALSE(kxStageGimmick::IsTriggerAllowed());
  kxStageGimmickManager::EndDirection();
  kxBattleDirectionManager::BeginDirection(-1, 7);
  EXPECT_FALSE(kxStageGimmick::IsBattleInPlay());
  // A quiet direction stops the presentation and the gimmick's sounds.
  kxStageGimmickSound::PlaySe(43);
  ASSERT_EQ(kxStageGimmickSound::GetSeEntryCount(), 1);
  EXPECT_FALSE(gimmick_->MayAct());
  EXPECT_EQ(kxStageGimmickSound::GetSeEntryCount(), 0);
  kxBattleDirectionManager::EndDirection(7);
  EXPECT_TRUE(gimmick_->MayAct());
  // Fighter 43 in its special mode 2 keeps the gimmicks still.
  kxPlayer_6_WEK wek;
  wek.SetCharaId(43);
  kxPlayer* other = &Fighter(1);
  Duel().GetSideSlot(1).RemovePlayer(other);
  Duel().GetSideSlot(1).AddPlayer(&wek);
  EXPECT_TRUE(gimmick_->MayAct());
  wek.standMode = 2;
  EXPECT_FALSE(gimmick_->MayAct());
  Duel().GetSideSlot(1).RemovePlayer(&wek);
  Duel().GetSideSlot(1).AddPlayer(other);
  gimmick_->OnBattleEnd();
  EXPECT_FALSE(gimmick_->MayAct());
}

TEST_F(GimmickBaseTest, TheHitRecordTakesTheStageRowAndAHitCreditsTheOpponent) {
  testsupport::GimmickDamageRowDesc row;
  row.key = "STAGE_5_TAVELORA";
  row.damageName = "DAMAGE_ID_SMASH_ROLL";
  row.damage = 33.0f;
  row.rate1 = 1.5f;
  row.rate2 = 0.5f;
  row.reactValue = 7;
  row.healthId = 12;
  row.healthArgs[0] = 90;
  row.attributeBits[0] = 3;
  payload_ = testsupport::BuildGimmickDamagePayload({row});
  stages_.CreateGimmickDamageParam()->LoadPayload(payload_.data(), static_cast<int64_t>(payload_.size()));
  kxDamageInfo hit;
  ASSERT_EQ(gimmick_->FillDamageInfo(&hit), 1);
  EXPECT_EQ(hit.sourceKind, 5);
  EXPECT_EQ(hit.attackerObjectId, -1);
  EXPECT_EQ(hit.senderObjectId, static_cast<int32_t>(gimmick_->GetId()));
  EXPECT_EQ(hit.damageId, GetDamageParamIndex("DAMAGE_ID_SMASH_ROLL"));
  EXPECT_EQ(hit.damage, 33.0f);
  EXPECT_EQ(hit.reactionRateXY, 1.5f);
  EXPECT_EQ(hit.reactionRateZ, 0.5f);
  EXPECT_EQ(hit.hitStopFrames, 30);
  EXPECT_TRUE(hit.attributes.Has(3));
  EXPECT_EQ(hit.spec.damageId, hit.damageId);
  EXPECT_EQ(hit.spec.damageLookId, 7);
  EXPECT_EQ(hit.spec.healthRequests[0].conditionId, 12);
  EXPECT_EQ(hit.spec.healthRequests[0].args[0], 90.0f);

  // Another stage has no row: the record stays as it was.
  Duel().GetDuelParam().SetStage(0, static_cast<int32_t>(kxStageIdOfIndex(kYekCastleIndex)), 1);
  kxDamageInfo plain;
  EXPECT_EQ(gimmick_->FillDamageInfo(&plain), 0);
  EXPECT_EQ(plain.sourceKind, 0);
  EXPECT_EQ(plain.damage, 0.0f);

  // The hit reaches side 0: side 1 is credited with the stage's hit mark.
  gimmick_->OnHitApplied(hit, &Fighter(0));
  EXPECT_EQ(save_->GetAchievementCounter(35), 1);
  EXPECT_EQ(save_->achievements.stageFlagsX[1], 1);
}

TEST_F(GimmickBaseTest, AHitCreditsTheStageFlagOfAHumanSideAndTheFullSetOnce) {
  const kxDamageInfo hit;
  int32_t slot = -1;
  for (int32_t i = 0; i < kxDatabaseStage::kRecordCount; ++i)
    if (kxDatabaseStage::GetRecords()[i].id == static_cast<uint32_t>(Duel().GetDuelParam().GetStageId()))
      slot = kxDatabaseStage::GetRecords()[i].index;
  ASSERT_GE(slot, 0);
  const int32_t eligible = CountEligibleStages();
  ASSERT_GT(eligible, 1);
  // A computer-played side earns nothing: side 1 is credited when side 0
  // is hit.
  Duel().GetDuelParam().GetPlayerParam(1)->SetCpuFlag(1);
  gimmick_->OnHitApplied(hit, &Fighter(0));
  EXPECT_EQ(save_->achievements.stageFlagsX[slot], 0);
  EXPECT_EQ(save_->GetAchievementCounter(35), 0);
  Duel().GetDuelParam().GetPlayerParam(1)->SetCpuFlag(0);

  // A human side flags the stage; the set is complete only once every
  // eligible stage carries its flag.
  gimmick_->OnHitApplied(hit, &Fighter(0));
  EXPECT_EQ(save_->achievements.stageFlagsX[slot], 1);
  EXPECT_EQ(save_->GetAchievementCounter(35), 1);
  EXPECT_EQ(save_->GetAchievementCounter(36), 0);
  for (int32_t i = 0; i < 32; ++i) save_->achievements.stageFlagsX[i] = 1;
  gimmick_->OnHitApplied(hit, &Fighter(0));
  EXPECT_EQ(save_->GetAchievementCounter(35), 2);
  EXPECT_EQ(save_->GetAchievementCounter(36), 1);
  // The W flags stay apart.
  EXPECT_EQ(save_->achievements.stageFlagsW[slot], 0);
}

// A gimmick outside every list (one kept only by the character manager,
// such as a part another gimmick made) is found by its object id too.
TEST_F(GimmickBaseTest, AnAppliedStageHitReachesOnlyTheGimmickThatSentIt) {
  kxStageObjectManager* manager = kxStageObjectManager::Create();
  {
    // The sender sits in a list of a slot past the battle's own (slot 0).
    kxStageObjectList list;
    ProbeGimmick* sender = MakeGimmick<ProbeGimmick>();
    list.gimmicks.push_back(sender);
    EXPECT_GE(manager->AddSlot(7, &list), 1);
    struct Case {
      int32_t sourceKind;
      int32_t sender;
      int32_t credits;
    };
    const int32_t id = static_cast<int32_t>(sender->GetId());
    const Case cases[] = {
        {5, static_cast<int32_t>(gimmick_->GetId()), 1},  // not in a list
        {0, id, 0},                                       // a fighter's hit
        {5, id + 1000, 0},                                // an unknown sender
        {5, id, 1},
    };
    for (const Case& c : cases) {
      std::memset(save_->achievements.counters, 0, sizeof save_->achievements.counters);
      kxDamageInfo hit;
      hit.sourceKind = c.sourceKind;
      hit.senderObjectId = c.sender;
      kxStageGimmick::NotifyHitApplied(hit, &Fighter(0));
      EXPECT_EQ(save_->GetAchievementCounter(35), c.credits) << c.sourceKind << " " << c.sender;
    }
  }
  kxStageObjectManager::Destroy();
  // Without the stage object manager the character manager still finds it;
  // an object there that is no gimmick (a fighter) is not one.
  std::memset(save_->achievements.counters, 0, sizeof save_->achievements.counters);
  kxDamageInfo hit;
  hit.sourceKind = 5;
  hit.senderObjectId = static_cast<int32_t>(gimmick_->GetId());
  kxStageGimmick::NotifyHitApplied(hit, &Fighter(0));
  EXPECT_EQ(save_->GetAchievementCounter(35), 1);
  std::memset(save_->achievements.counters, 0, sizeof save_->achievements.counters);
  hit.senderObjectId = static_cast<int32_t>(Fighter(1).GetId());
  kxStageGimmick::NotifyHitApplied(hit, &Fighter(0));
  EXPECT_EQ(save_->GetAchievementCounter(35), 0);
}

}  // namespace

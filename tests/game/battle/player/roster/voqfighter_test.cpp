// The cloud fighter of id 79 (Stand TTT of id 80) as the battle makes it:
// through its factory slot from its generated files, facing the stand-in on
// the duel harness's floor. Its power-up with the opponent's burn and the
// time stop, the cloud chain and the pending cloud through real skill
// objects, its moves' permissions through the action manager, the skill
// limit's live time, the reflected-skill sound, the landing brake, and the
// duel replayed bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxpart6_player/voq/actioncommand/kxplact_x_www_gaugecancel.h"
#include "battle/player/kxpart6_player/voq/actioncommand/kxplact_x_www_powerup.h"
#include "battle/player/kxpart6_player/voq/actioncommand/kxplact_x_www_spm02.h"
#include "battle/player/kxpart6_player/voq/actioncommand/kxplact_x_www_spm04.h"
#include "battle/player/kxpart6_player/voq/actioncommand/kxplact_x_www_spm05.h"
#include "battle/player/kxpart6_player/voq/actioncommand/kxplact_x_www_spmd_skilllimit.h"
#include "battle/player/kxpart6_player/voq/kxplayer_x_www.h"
#include "battle/player/kxpart6_player/voq/kxstand_x_ttt.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/player/roster/rosterduel.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskilldefinition.h"
#include "actionduel.h"
#include "cmn/kxgame.h"
#include "duelframe.h"
#include "duelharness.h"
#include "kxeventmanager.h"
#include "kxkernelmemory.h"
#include "voqfighterbuilder.h"

namespace voqfighter {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
constexpr int32_t kCloud = 67, kShard = 68, kPending = 69, kStandStrike = 70, kStandBlow = 71, kPowerUp = 72;
constexpr int32_t kLight = 5;
constexpr int32_t kGaugeCancelButton = 14, kGaugeCancel = 141;
constexpr int32_t kBurn = 54;

DuelFighterData VoqFighterData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kVoqFighterId};
  data.standInId = kStandIn;
  data.skills = true;
  data.stageWorld = true;
  return data;
}

using rosterduel::HasKey;
using rosterduel::HealthConditions;

void StartDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  rosterduel::StartFacingDuel(h, kVoqFighterId, kStandIn, seed, threaded);
  for (int32_t side = 0; side < 2; ++side) h.Fighter(side).EnterReadyState();
}

kxMotionEventRecord Command(const char* name) {
  kxMotionEventRecord event{};
  std::strncpy(event.text, name, sizeof event.text - 1);
  return event;
}

kxEventRecord TimeStopEvent(const char* name, int32_t side) {
  kxEventRecord event{};
  event.nameHash = kxEventNameHash(name);
  event.argCount = 1;
  event.args[0].value = static_cast<float>(side);
  return event;
}

class CloudFighter : public ::testing::Test {
 protected:
  CloudFighter() : data_(VoqFighterData()), h_(60, &data_) {}
  kxPlayer_X_WWW& Voq() { return static_cast<kxPlayer_X_WWW&>(h_.Fighter(0)); }
  kxStand_X_TTT& Ttt() { return *Voq().GetTtt(); }
  kxPlayer& Enemy() { return h_.Fighter(1); }
  kxHealthManager& EnemyHealth() { return *Enemy().GetHealthManager(); }
  void Start(uint32_t seed) { StartDuel(h_, seed, false); }
  // The fighter's special move with the light button, as a command would
  // order it; true when it became current.
  bool Order(int32_t id) {
    kxPlayerActionManager& actions = Voq().GetActionManager();
    if (!actions.RequestActionEx(id, kLight, true, false, 0, -1)) return false;
    actions.ApplyRequest();
    return actions.GetCurrentId() == id;
  }
  void Neutral() {
    kxPlayerActionManager& actions = Voq().GetActionManager();
    actions.RequestAction(kPlActNut, 0);
    actions.ApplyRequest();
  }
  // One of the fighter's skill objects from its slot, `height` above its
  // feet.
  kxGameObjectSkill* Spawn(const char* slot, float height = 150.0f) {
    kxPlayer_X_WWW& voq = Voq();
    const int32_t skill = kxPlayer::LookupNamedId(voq.GetSkillTable(), kxPlayer::FindNameIndex(slot));
    if (skill < 0) return nullptr;
    zokxVector3 at = voq.GetPositionRef();
    at.z += height;
    if (voq.LaunchSkill(skill, at, zokxVector3(1.0f, 0.0f, 0.0f), zokxVector3(0.0f, 0.0f, 1.0f)) != 0) return nullptr;
    kxGameObjectSkill* made = FindSkillObject(voq.GetLastSkillObjectId());
    // Named as its move's motion names it.
    if (made != nullptr) made->SetName(made->GetSkillName());
    return made;
  }
  void Steps(int32_t n) {
    for (int32_t i = 0; i < n; ++i) h_.Step();
  }

  HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(CloudFighter, TheSlotMakesTheFighterWithItsStandRoutesAndMoves) {
  Start(11);
  kxPlayer_X_WWW& voq = Voq();
  ASSERT_STREQ(voq.GetTypeInfo()->name, "kxPlayer_X_WWW");
  kxStand_X_TTT* ttt = voq.GetTtt();
  ASSERT_NE(ttt, nullptr);
  EXPECT_EQ(ttt->GetCharaId(), kVoqStandId);
  EXPECT_EQ(kxGame::Get().owned.characterManager->Find(ttt->GetId()), ttt);
  EXPECT_EQ(ttt->standOffsetDefault.current.x, 25.0f);
  EXPECT_EQ(ttt->standOffsetDefault.current.y, 50.0f);
  EXPECT_EQ(ttt->standOffsetDefault.current.z, 10.0f);
  EXPECT_NE(voq.FindCoord("t0"), nullptr) << "the glow's coordinate";
  EXPECT_NE(ttt->FindCoord("t0"), nullptr);
  EXPECT_EQ(voq.standRushBlockTable[49], 0);
  EXPECT_EQ(voq.standRushBlockTable[50], 0);
  EXPECT_EQ(voq.standOnSpmEntries[2].actionId, 70);
  EXPECT_EQ(voq.standOnSpmEntries[3].actionId, 70);
  kxPlayerActionManager& actions = voq.GetActionManager();
  EXPECT_NE(IsKindOf<kxPlAct_X_WWW_GaugeCancel>(actions.GetAction(141)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_X_WWW_SPMD_SkillLimit>(actions.GetAction(kShard)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_X_WWW_SPM04>(actions.GetAction(kStandStrike)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_X_WWW_SPM05>(actions.GetAction(kStandBlow)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_X_WWW_PowerUp>(actions.GetAction(kPowerUp)), nullptr);
  auto* limit = IsKindOf<kxPlAct_X_WWW_SPMD_SkillLimit>(actions.GetAction(kShard));
  ASSERT_NE(limit, nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_X_WWW_SPM02>(limit->GetInnermost()), nullptr);
  // Ten 30 Hz frames at 60 frames per second.
  EXPECT_EQ(limit->targetLiveFrame, 2 * kVoqShardLiveFrames);
  // Whole keys only.
  for (const char* key : {"6voq_spm0", "6voq_spm044", "6VOQ_spm04", "6voq_powerup"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(voq.CreateSpecialMove(key, "spm_1", 6), nullptr);
    EXPECT_EQ(voq.CreateSpmDecorator(key, nullptr, "spm_1", 6), nullptr);
  }
}

TEST_F(CloudFighter, ThePowerUpBurnsTheOpponentOnceAndEndsOnlyWithItsOwnMode) {
  struct Case {
    const char* name;
    bool alreadyBurning;
    const char* endingMode;  // the mode name the gauge's end hook reports
    bool stillOn;
  } const cases[] = {
      {"its own mode ends", false, "Dravomi", false},
      {"another mode ends", false, "Other", true},
      {"the opponent already burns", true, "Other", true},
  };
  uint32_t seed = 21;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(seed++);
    kxPlayer_X_WWW& voq = Voq();
    if (c.alreadyBurning) {
      kxHealthRequest burn;
      burn.Fill(kBurn, {50.0f, 600.0f, 1.0f, 0.0f, 0.0f});
      EnemyHealth().Add(burn);
      EnemyHealth().Update();
      ASSERT_TRUE(EnemyHealth().IsAirFrictionActive());
    }
    ASSERT_TRUE(Order(kPowerUp));
    EXPECT_TRUE(voq.IsPoweredUp());
    EXPECT_TRUE(voq.IsInTimeMode());
    EnemyHealth().Update();
    EXPECT_EQ(EnemyHealth().GetCount(kBurn), 1) << "one burn";
    uint32_t flags = 0;
    voq.GetConditionFlags(&flags);
    EXPECT_NE(flags & 0x100u, 0u);
    // A second power-up is refused while the first runs.
    Neutral();
    EXPECT_FALSE(Order(kPowerUp));
    voq.OnTimeModeEnd(const_cast<char*>(c.endingMode));
    EXPECT_EQ(voq.IsPoweredUp(), c.stillOn);
    EnemyHealth().Update();
    EXPECT_EQ(EnemyHealth().IsAirFrictionActive(), c.stillOn);
  }
}

TEST_F(CloudFighter, ItsSidesTimeStopQuenchesTheBurnAndRelightsItOnlyWhenAbsent) {
  struct Case {
    const char* name;
    int32_t side;      // the side the events name
    bool burnAtEnd;    // the opponent burns again on its own before the end
    int32_t expected;  // burns at the end
  } const cases[] = {
      {"its own side", 0, false, 1},
      {"its own side, burning again", 0, true, 1},
      {"the other side", 1, false, 1},
  };
  uint32_t seed = 31;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(seed++);
    kxPlayer_X_WWW& voq = Voq();
    ASSERT_TRUE(Order(kPowerUp));
    EnemyHealth().Update();
    ASSERT_TRUE(EnemyHealth().IsAirFrictionActive());
    const kxEventRecord begin = TimeStopEvent("BeginTimeStopped", c.side);
    voq.OnEvent(&begin);
    EnemyHealth().Update();
    EXPECT_EQ(EnemyHealth().IsAirFrictionActive(), c.side != 0);
    EXPECT_EQ(voq.IsGaugeLocked() != 0, c.side == 0);
    if (c.burnAtEnd) {
      kxHealthRequest burn;
      burn.Fill(kBurn, {50.0f, 600.0f, 1.0f, 0.0f, 0.0f});
      EnemyHealth().Add(burn);
      EnemyHealth().Update();
    }
    const kxEventRecord end = TimeStopEvent("EndTimeStopped", c.side);
    voq.OnEvent(&end);
    EnemyHealth().Update();
    EXPECT_EQ(EnemyHealth().GetCount(kBurn), c.expected);
    EXPECT_EQ(voq.IsGaugeLocked(), 0);
  }
}

TEST_F(CloudFighter, AFinishedCloudSpawnsTheNextUntilThreeWereCounted) {
  Start(41);
  kxPlayer_X_WWW& voq = Voq();
  ASSERT_TRUE(Order(kCloud));
  // The move's motion sets the first cloud.
  for (int32_t i = 0; i < 30 && voq.cloudId == -1; ++i) h_.Step();
  ASSERT_NE(voq.cloudId, -1) << "the move set a cloud";
  EXPECT_EQ(voq.cloudChainCount, 1);
  // Each finished cloud hands over to the next, with the count: 1 and 2
  // spawn, 3 spawns nothing and closes the chain.
  const int32_t counts[] = {2, 3, 0};
  for (int32_t expected : counts) {
    SCOPED_TRACE(expected);
    const int32_t before = voq.cloudId;
    kxGameObjectSkill* cloud = FindSkillObject(before);
    ASSERT_NE(cloud, nullptr);
    const zokxVector3 at = cloud->GetPositionRef();
    for (int32_t i = 0; i < 200 && voq.cloudId == before; ++i) h_.Step();
    EXPECT_EQ(voq.cloudChainCount, expected);
    if (expected == 0) {
      EXPECT_EQ(voq.cloudId, -1);
    } else {
      kxGameObjectSkill* next = FindSkillObject(voq.cloudId);
      ASSERT_NE(next, nullptr);
      EXPECT_EQ(next->GetSkillIdHash(), kxPlayer_X_WWW::kCloudKey);
      const zokxVector3& p = next->GetPositionRef();
      const float dx = p.x - at.x, dy = p.y - at.y, dz = p.z - at.z;
      EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), kVoqCloudDrop, 1e-3f) << "its drop below the finished one";
    }
    kxGameObjectSkill* old = FindSkillObject(before);
    EXPECT_TRUE(old == nullptr || old->removalRequested != 0) << "the finished cloud goes";
  }
  // A cloud that is lost resets the id and the count.
  kxGameObjectSkill* lone = Spawn(kVoqCloudSlot);
  ASSERT_NE(lone, nullptr);
  voq.cloudId = lone->objectId;
  voq.cloudChainCount = 2;
  lone->Vanish();
  Steps(4);
  EXPECT_EQ(voq.cloudId, -1);
  EXPECT_EQ(voq.cloudChainCount, 0);
}

TEST_F(CloudFighter, APendingCloudBurstsAtTheNextDecisionAndHoldsTheSecondMoveBack) {
  Start(51);
  kxPlayer_X_WWW& voq = Voq();
  // Without clouds or shards the second special move may start.
  EXPECT_TRUE(voq.CanUseSpm02());
  kxGameObjectSkill* pending = Spawn(kVoqPendingSlot);
  ASSERT_NE(pending, nullptr);
  const int32_t pendingId = pending->objectId;
  EXPECT_EQ(voq.FindPendingCloud(), pendingId);
  EXPECT_FALSE(voq.CanUseSpm02());
  Neutral();
  EXPECT_FALSE(Order(kShard)) << "refused while the pending cloud waits";
  // The frame's decision turns it into the burst.
  h_.Step();
  EXPECT_EQ(voq.FindPendingCloud(), -1);
  kxGameObjectSkill* burst = FindSkillObject(voq.GetLastSkillObjectId());
  ASSERT_NE(burst, nullptr);
  EXPECT_NE(burst->objectId, pendingId);
  EXPECT_STREQ(burst->GetSkillName(), kVoqBurstSkill);
  kxGameObjectSkill* gone = FindSkillObject(pendingId);
  EXPECT_TRUE(gone == nullptr || gone->removalRequested != 0);
  Steps(2);
  EXPECT_TRUE(voq.CanUseSpm02());
  // A shard of the side holds the move back too, but not a support
  // character's.
  kxGameObjectSkill* shard = Spawn(kVoqShardSlot);
  ASSERT_NE(shard, nullptr);
  EXPECT_FALSE(voq.CanUseSpm02());
  voq.isSupport = 1;
  EXPECT_TRUE(voq.CanUseSpm02());
  voq.isSupport = 0;
}

TEST_F(CloudFighter, TheFifthMoveRunsTwiceUntilANeutralStepOrAGaugeCancel) {
  Start(61);
  kxPlayer_X_WWW& voq = Voq();
  voq.StandOnAtOnce(0);
  struct Step {
    const char* what;  // "spm05", "neutral step", "gauge cancel"
    bool accepted;
    int32_t count;
  } const steps[] = {
      {"spm05", true, 1}, {"spm05", true, 2},  {"spm05", false, 2},       {"neutral step", true, 0}, {"spm05", true, 1},
      {"spm05", true, 2}, {"spm05", false, 2}, {"gauge cancel", true, 0}, {"spm05", true, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    kxPlayerActionManager& actions = voq.GetActionManager();
    bool accepted = true;
    if (std::strcmp(s.what, "spm05") == 0) {
      Neutral();
      accepted = Order(kStandBlow);
    } else if (std::strcmp(s.what, "neutral step") == 0) {
      // The neutral action allows the normal attacks; its frame's step
      // clears the count.
      Neutral();
      h_.Step();
      ASSERT_NE(actions.GetCancelMask() & 7u, 0u);
    } else {
      // The Stand strike cancelled by the gauge-cancel button: the cancel
      // takes its glow away at once.
      voq.SetGauge(voq.GetGaugeMax());
      Neutral();
      ASSERT_TRUE(Order(kStandStrike));
      ASSERT_EQ(voq.dravomiActive, 1);
      const uint32_t button = voq.GetInput().GetButtonMask(kGaugeCancelButton);
      ASSERT_NE(button, 0u);
      const int32_t at = h_.GetFrame() / 2 + 2;
      h_.Pads().SetFrames(0, MakePadFrames({{at, button, {}}, {at + 2, 0u, {}}}, 30));
      for (int32_t i = 0; i < 12 && actions.GetCurrentId() != kGaugeCancel; ++i) h_.Step();
      ASSERT_EQ(actions.GetCurrentId(), kGaugeCancel) << "the gauge cancel started";
      EXPECT_EQ(voq.dravomiActive, 0) << "the glow ends with the cancel";
      EXPECT_EQ(Ttt().qifCloudActive, 0);
      h_.Pads().SetFrames(0, {});
    }
    EXPECT_EQ(accepted, s.accepted);
    EXPECT_EQ(voq.spm05UseCount, s.count);
  }
  // A forced request pending keeps the count.
  voq.spm05UseCount = 2;
  Neutral();
  kxPlayerActionManager& actions = voq.GetActionManager();
  ASSERT_TRUE(actions.RequestAction(kPlActNut, 7));
  voq.CtrlComboWeightStep();
  EXPECT_EQ(voq.spm05UseCount, 2);
}

TEST_F(CloudFighter, TheStandStrikeWearsDravomiAndQifCloudOnTheOutStand) {
  struct Case {
    const char* name;
    bool poweredUp;
    bool standOut;
    bool qifCloud;
  } const cases[] = {
      {"plain", false, true, true},
      {"powered up", true, true, true},
  };
  uint32_t seed = 71;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(seed++);
    kxPlayer_X_WWW& voq = Voq();
    if (c.poweredUp) {
      ASSERT_TRUE(Order(kPowerUp));
      Neutral();
    }
    if (c.standOut) voq.StandOnAtOnce(0);
    // A variation whose cloud has an effect slot of its own.
    voq.SetVariationBits(1);
    ASSERT_TRUE(Order(kStandStrike));
    EXPECT_EQ(voq.dravomiActive, 1);
    EXPECT_EQ(voq.GetEffects()->IsPlaying(kxPlayer_X_WWW::kDravomiEffect), !c.poweredUp)
        << "no glow started while powered up";
    EXPECT_EQ(Ttt().qifCloudActive != 0, c.qifCloud);
    EXPECT_EQ(Ttt().GetEffects()->IsPlaying(kxStand_X_TTT::kQifCloudEffect), c.qifCloud);
    // Its end takes both away.
    Neutral();
    EXPECT_EQ(voq.dravomiActive, 0);
    EXPECT_EQ(Ttt().qifCloudActive, 0);
  }
}

TEST_F(CloudFighter, TheSkillLimitCountsOnlyObjectsOlderThanItsLiveTime) {
  struct Case {
    const char* name;
    int32_t limitEvent;
    int32_t liveFrames;  // 30 Hz frames
    int32_t agedSteps;   // how long the first two shards live before the third
    bool firstEnds;
  } const cases[] = {
      {"old enough, event 0", 0, 10, 30, true},      {"event 10 fires nothing", 10, 10, 30, false},
      {"event -1 fires nothing", -1, 10, 30, false}, {"too young to count", 0, 30, 10, false},
      {"no live time: all count", 0, 0, 1, true},
  };
  uint32_t seed = 81;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(seed++);
    auto* limit = IsKindOf<kxPlAct_X_WWW_SPMD_SkillLimit>(Voq().GetActionManager().GetAction(kShard));
    ASSERT_NE(limit, nullptr);
    limit->limitEvent = c.limitEvent;
    limit->limitCount = 1;
    limit->targetLiveFrame = 2 * c.liveFrames;
    kxGameObjectSkill* first = Spawn(kVoqShardSlot);
    Steps(1);
    kxGameObjectSkill* second = Spawn(kVoqShardSlot, 250.0f);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const int32_t firstId = first->objectId;
    for (kxGameObjectSkill* s : {first, second}) s->velocity = zokxVector3(0.0f, 0.0f, 0.0f);
    Steps(c.agedSteps);
    // Each clear of the others (touching shards end each other).
    kxGameObjectSkill* third = Spawn(kVoqShardSlot, 350.0f);
    ASSERT_NE(third, nullptr);
    limit->OnMotionEvent(18, third->objectId);
    Steps(2);
    kxGameObjectSkill* after = FindSkillObject(firstId);
    const bool ended = after == nullptr || after->removalRequested != 0 || after->endRequested != 0;
    EXPECT_EQ(ended, c.firstEnds);
  }
}

TEST_F(CloudFighter, ThePowerUpsMotionArmsTheReflectBoxesOnBothBodiesWhileItRuns) {
  Start(131);
  kxPlayer_X_WWW& voq = Voq();
  voq.StandOnAtOnce(0);
  Steps(2);
  ASSERT_TRUE(Order(kPowerUp));
  Steps(8);
  ASSERT_TRUE(voq.IsPoweredUp());
  // One box per body box, on its coordinate, for the fighter and its Stand.
  const uint16_t kinds[] = {32, 34, 36};
  for (int32_t i = 0; i < kxPlayer_X_WWW::kReflectShapeCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(voq.reflectShapeRecords[i].kind, kinds[i]);
    EXPECT_NE(voq.reflectShapeRecords[i].text[0], '\0');
    EXPECT_EQ(voq.reflectShapeRecords[i].damage, nullptr);
    EXPECT_EQ(Ttt().reflectShapeRecords[i].kind, kinds[i]);
    EXPECT_EQ(voq.reflectShapes.IsEnabled(i), voq.GetBodyShapes().IsEnabled(i));
    EXPECT_EQ(Ttt().reflectShapes.IsEnabled(i), Ttt().GetBodyShapes().IsEnabled(i));
  }
  EXPECT_TRUE(voq.reflectHitParams.attributes.Has(45)) << "the event's hit sends skill objects back";
  // Out of the power-up they stay off, though placed every frame.
  voq.EndPowerUp(false);
  Steps(2);
  for (int32_t i = 0; i < kxPlayer_X_WWW::kReflectShapeCount; ++i) {
    EXPECT_FALSE(voq.reflectShapes.IsEnabled(i)) << i;
    EXPECT_FALSE(Ttt().reflectShapes.IsEnabled(i)) << i;
  }
}

// A shard of the opponent flying at the fighter's body (or at its Stand's)
// after the power-up's motion armed both bodies' reflect boxes: sent back
// by the boxes while powered up; once the power-up has ended the boxes,
// though placed every frame, let it through and it strikes.
TEST_F(CloudFighter, AnOpponentsShardIsSentBackByEitherBodysBoxesOnlyWhilePoweredUp) {
  struct Case {
    const char* name;
    bool atStand;
    bool poweredUp;
  } const cases[] = {
      {"the fighter, powered up", false, true},
      {"the fighter, after the power-up", false, false},
      {"the Stand, powered up", true, true},
      {"the Stand, after the power-up", true, false},
  };
  uint32_t seed = 141;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(seed++);
    kxPlayer_X_WWW& voq = Voq();
    // Called out, the Stand comes in with its hurt boxes on.
    voq.StandOn();
    Steps(12);
    ASSERT_TRUE(voq.IsStandOut());
    ASSERT_TRUE(Ttt().GetBodyShapes().IsEnabled(0));
    ASSERT_TRUE(Order(kPowerUp));
    Steps(8);
    ASSERT_TRUE(voq.IsPoweredUp());
    ASSERT_TRUE(voq.IsSkillShieldActive());
    if (!c.poweredUp) {
      voq.EndPowerUp(false);
      EXPECT_FALSE(voq.IsSkillShieldActive());
    }
    Steps(2);
    // At the middle of the body's first box, coming from the opponent.
    kxCharacterBase& body = c.atStand ? static_cast<kxCharacterBase&>(Ttt()) : voq;
    const zokxVector3* box = body.GetBodyShapes().GetShapePosition(0);
    ASSERT_NE(box, nullptr);
    const float toward = Enemy().GetPositionRef().x > voq.GetPositionRef().x ? -1.0f : 1.0f;
    const zokxVector3 at(box->x - toward * 60.0f, box->y, box->z);
    const int32_t skill = kxPlayer::LookupNamedId(voq.GetSkillTable(), kxPlayer::FindNameIndex(kVoqShardSlot));
    ASSERT_GE(skill, 0);
    ASSERT_EQ(Enemy().LaunchSkill(skill, at, zokxVector3(toward, 0.0f, 0.0f), zokxVector3(0.0f, 0.0f, 1.0f)), 0);
    const int32_t id = Enemy().GetLastSkillObjectId();
    const float life = voq.GetLife();
    bool reflected = false;
    for (int32_t i = 0; i < 40 && !reflected; ++i) {
      h_.Step();
      const kxGameObjectSkill* shard = FindSkillObject(id);
      reflected = shard != nullptr && shard->reflected != 0;
    }
    EXPECT_EQ(reflected, c.poweredUp);
    if (reflected) {
      const kxGameObjectSkill* shard = FindSkillObject(id);
      EXPECT_EQ(shard->side, voq.GetSide()) << "it now acts for the fighter";
      EXPECT_GT(shard->velocity.x * -toward, 0.0f) << "flying back at the opponent";
      EXPECT_EQ(voq.GetLife(), life);
    } else if (!c.atStand) {
      EXPECT_LT(voq.GetLife(), life) << "it strikes the fighter";
    }
  }
}

// The reflection tells the fighter of the reflecting side. The fighter
// sounds 4159 only when the player opposite to the skill's side after it
// is itself: its own shard sent back at it by a defender, not an
// opponent's shard its boxes send back.
TEST_F(CloudFighter, AReflectionSoundsOnlyWhenTheSkillNowFacesTheFighter) {
  struct Case {
    const char* name;
    bool ownShard;        // the fighter's shard, else the opponent's
    int32_t reflectedBy;  // the side whose hit result reflects it
    bool sounds;
  } const cases[] = {
      {"its shard sent back by the opponent's defence", true, 0, true},
      {"the opponent's shard sent back for the fighter", false, 0, false},
      {"the opponent's shard sent back by its own side", false, 1, false},
  };
  uint32_t seed = 91;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(seed++);
    kxPlayer_X_WWW& voq = Voq();
    kxPlayer& thrower = c.ownShard ? static_cast<kxPlayer&>(voq) : Enemy();
    const int32_t skill = kxPlayer::LookupNamedId(voq.GetSkillTable(), kxPlayer::FindNameIndex(kVoqShardSlot));
    ASSERT_GE(skill, 0);
    zokxVector3 at = thrower.GetPositionRef();
    at.z += 300.0f;  // clear of both bodies
    ASSERT_EQ(thrower.LaunchSkill(skill, at, zokxVector3(1.0f, 0.0f, 0.0f), zokxVector3(0.0f, 0.0f, 1.0f)), 0);
    kxGameObjectSkill* shard = FindSkillObject(thrower.GetLastSkillObjectId());
    ASSERT_NE(shard, nullptr);
    RecordingSound sound;
    kxSndSys* previous = kxSndSys::GetInstance();
    kxSndSys::SetInstance(&sound);
    // The hit's result as the damage resolution hands it back: reflected,
    // with the reflecting side as the hit's side.
    kxDamageInfo hit;
    hit.hitResult = 11;
    hit.attackerSide = c.reflectedBy;
    shard->OnHitResult(hit, nullptr);
    kxSndSys::SetInstance(previous);
    ASSERT_EQ(shard->reflected, 1);
    const std::vector<int32_t> expected =
        c.sounds ? std::vector<int32_t>{kxPlayer_X_WWW::kReflectSound} : std::vector<int32_t>{};
    EXPECT_EQ(sound.played, expected);
  }
}

TEST_F(CloudFighter, TheLandingBrakeWaitsForTheGround) {
  Start(101);
  kxPlayer_X_WWW& voq = Voq();
  const kxMotionEventRecord on = Command("BRAKE_LAND_ON"), off = Command("BRAKE_LAND_OFF");
  voq.ExecMotionCommand(&on, nullptr);
  EXPECT_EQ(voq.brakeLand, 1);
  struct Case {
    const char* name;
    int32_t ground;
    float brake;
  } const cases[] = {{"in the air", kxCharacterBase::kInAir, -1.0f}, {"landed", kxCharacterBase::kLanded, 0.35f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    voq.SetGroundState(c.ground);
    voq.SetFrictionOverride(-1.0f);
    voq.PostCtrlAnmAndMove();
    EXPECT_EQ(voq.GetFrictionOverride(), c.brake);
  }
  voq.ExecMotionCommand(&off, nullptr);
  voq.SetFrictionOverride(-1.0f);
  voq.PostCtrlAnmAndMove();
  EXPECT_EQ(voq.GetFrictionOverride(), -1.0f);
}

TEST_F(CloudFighter, TheComputerKeysComeBeforeTheStyles) {
  Start(111);
  kxPlayer_X_WWW& voq = Voq();
  zokxVector<uint32_t> keys;
  voq.EvalCpuCondition(&keys);
  EXPECT_TRUE(HasKey(keys, "SNAILS_OPP_NOT"));
  EXPECT_TRUE(HasKey(keys, "DRAVOMI_POWER_UP_NOT"));
  ASSERT_TRUE(Order(kPowerUp));
  keys.clear();
  voq.EvalCpuCondition(&keys);
  ASSERT_GE(keys.size(), 2u);
  EXPECT_EQ(keys[1], kxHashedName("DRAVOMI_POWER_UP").hash);
}

// One scripted duel: the power-up, the clouds and the Stand's strike by
// their commands, then the light attack; while powered up an opponent's
// shard flies at the fighter's boxes. The checksum after every frame.
std::vector<uint32_t> RunCloudDuel(DuelHarness& h, uint32_t seed, bool threaded, int32_t* chained, bool* reflected) {
  StartDuel(h, seed, threaded);
  auto& voq = static_cast<kxPlayer_X_WWW&>(h.Fighter(0));
  kxPlayer& enemy = h.Fighter(1);
  const uint32_t light = voq.GetInput().GetButtonMask(kLight);
  const uint32_t medium = voq.GetInput().GetButtonMask(6);
  const uint32_t heavy = voq.GetInput().GetButtonMask(7);
  std::vector<PadRow> script;
  int32_t at = 2;
  for (uint32_t button : {heavy, light, medium}) {
    script.push_back({at, kPadDown, {}});
    script.push_back({at + 1, kPadDown | kPadRight, {}});
    script.push_back({at + 2, kPadRight, {}});
    script.push_back({at + 3, kPadRight | button, {}});
    script.push_back({at + 6, 0, {}});
    at += 50;
  }
  script.push_back({220, light, {}});
  script.push_back({222, 0, {}});
  h.Pads().SetFrames(0, MakePadFrames(script, 40));
  std::vector<uint32_t> sums;
  *chained = 0;
  *reflected = false;
  int32_t shardId = -1, poweredFrames = 0;
  for (int32_t i = 0; i < 320; ++i) {
    if (voq.IsPoweredUp()) ++poweredFrames;
    // Once the boxes are placed, from close by (the burning opponent's
    // shard is slow).
    if (shardId == -1 && poweredFrames == 10 && voq.reflectShapes.IsEnabled(0)) {
      const zokxVector3* box = voq.reflectShapes.GetShapePosition(0);
      const float toward = enemy.GetPositionRef().x > voq.GetPositionRef().x ? -1.0f : 1.0f;
      const int32_t skill = kxPlayer::LookupNamedId(voq.GetSkillTable(), kxPlayer::FindNameIndex(kVoqShardSlot));
      if (box != nullptr && skill >= 0 &&
          enemy.LaunchSkill(skill, zokxVector3(box->x - toward * 50.0f, box->y, box->z), zokxVector3(toward, 0, 0),
                            zokxVector3(0, 0, 1)) == 0)
        shardId = enemy.GetLastSkillObjectId();
    }
    h.Step();
    sums.push_back(h.Checksum());
    *chained = std::max(*chained, voq.cloudChainCount + 10 * voq.poweredUp);
    if (const kxGameObjectSkill* shard = shardId >= 0 ? FindSkillObject(shardId) : nullptr)
      *reflected = *reflected || shard->reflected != 0;
  }
  return sums;
}

TEST(CloudFighterLockstep, TheDuelReplaysBitForBitInlineAndThreaded) {
  const HealthConditions conditions;
  const DuelFighterData data = VoqFighterData();
  DuelHarness h(60, &data);
  int32_t chained[3] = {};
  bool reflected[3] = {};
  const std::vector<uint32_t> inlined = RunCloudDuel(h, 93, false, &chained[0], &reflected[0]);
  const std::vector<uint32_t> threaded = RunCloudDuel(h, 93, true, &chained[1], &reflected[1]);
  const std::vector<uint32_t> again = RunCloudDuel(h, 93, false, &chained[2], &reflected[2]);
  EXPECT_GE(chained[0], 11) << "powered up with a cloud out";
  EXPECT_EQ(chained[0], chained[1]);
  EXPECT_TRUE(reflected[0]) << "the shard was sent back";
  EXPECT_EQ(reflected[0], reflected[1]);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace voqfighter
